# Runs COMMAND (a list) and fails unless its standard output equals the file EXPECTED byte for
# byte; says how to bring the file up to date when it does not.
execute_process(COMMAND ${COMMAND} OUTPUT_VARIABLE output RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${COMMAND} failed with ${status}")
endif()
file(READ "${EXPECTED}" expected)
if(NOT output STREQUAL expected)
  string(REPLACE ";" " " shown "${COMMAND}")
  message(FATAL_ERROR "${EXPECTED} differs from the output of `${shown}`; run `${shown} > ${EXPECTED}`")
endif()
