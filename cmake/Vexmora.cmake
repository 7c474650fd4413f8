# Shared helpers for the project's targets.

# The test programs labelled "threaded": the ThreadSanitizer build makes only these.
add_custom_target(threaded_tests)

# vexmora_test(NAME [QT] SOURCES ... LIBS ... LABELS ... [ENVIRONMENT ...])
# One GoogleTest program; its cases are discovered into CTest with the given labels
# (unit, x11, gui, e2e; "threaded" marks tests that also run under ThreadSanitizer).
# QT: the program's main() makes the Qt application object first.
function(vexmora_test name)
  cmake_parse_arguments(ARG "QT" "" "SOURCES;LIBS;LABELS;ENVIRONMENT" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  if(ARG_QT)
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gmock qt_test_main)
  else()
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gmock GTest::gtest_main)
  endif()
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  # Helpers shared between tests are included by their path under tests/ (support/TempFolder.h).
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  if("threaded" IN_LIST ARG_LABELS)
    add_dependencies(threaded_tests ${name})
  endif()
  target_compile_definitions(${name} PRIVATE
    VEXMORA_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data"
    VEXMORA_BIN_DIR="${CMAKE_BINARY_DIR}/bin"
    VEXMORA_TEST_OUTPUT="${CMAKE_BINARY_DIR}/test-output")
  # Labels and environment are set from a CTest include file rather than through
  # gtest_discover_tests' PROPERTIES, which keeps only the first entry of a list.
  # A cross-built test program runs in an emulator (Wine), which the tests' run sets up; the
  # build lists its cases only then, not while building.
  if(CMAKE_CROSSCOMPILING)
    set(discovery_mode PRE_TEST)
  else()
    set(discovery_mode POST_BUILD)
  endif()
  gtest_discover_tests(${name} TEST_LIST ${name}_TESTS DISCOVERY_TIMEOUT 60 DISCOVERY_MODE ${discovery_mode})
  # The user's data folder and the system's data folders point into the build, so that no test
  # finds an installed copy of the program's data or writes into the real user's folders.
  set(environment "XDG_DATA_HOME=${CMAKE_BINARY_DIR}/test-output/xdg-data-home"
                  "XDG_DATA_DIRS=${CMAKE_BINARY_DIR}/test-output/xdg-data-dirs" ${ARG_ENVIRONMENT})
  set(properties_text "LABELS \"${ARG_LABELS}\" ENVIRONMENT \"${environment}\"")
  set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_properties.cmake)
  file(CONFIGURE OUTPUT ${include_file} CONTENT [=[
if(@name@_TESTS)
  set_tests_properties(${@name@_TESTS} PROPERTIES @properties_text@)
endif()
]=] @ONLY)
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()

# vexmora_bench(AREA SOURCES ... LIBS ...): the benchmark program bin/bench-AREA.
function(vexmora_bench area)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(bench-${area} ${ARG_SOURCES})
  target_link_libraries(bench-${area} PRIVATE ${ARG_LIBS} benchmark::benchmark)
  target_include_directories(bench-${area} PRIVATE ${PROJECT_SOURCE_DIR}/bench)  # BenchReporter.h
  target_compile_definitions(bench-${area} PRIVATE
    VEXMORA_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data"
    VEXMORA_BIN_DIR="${CMAKE_BINARY_DIR}/bin")
endfunction()

# vexmora_fuzzer(NAME SOURCES ... LIBS ...): a libFuzzer target bin/fuzz-NAME (clang only).
function(vexmora_fuzzer name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(fuzz-${name} ${ARG_SOURCES})
  target_compile_options(fuzz-${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(fuzz-${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(fuzz-${name} PRIVATE ${ARG_LIBS})
endfunction()
