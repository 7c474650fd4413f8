# Cross build for 64-bit Windows with Debian's mingw-w64 (package g++-mingw-w64-x86-64-posix).
# The posix flavour of the compiler is the one whose standard library has std::thread.
#   cmake -S . -B build-win32 -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/x86_64-w64-mingw32.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(VEXMORA_MINGW_TRIPLE x86_64-w64-mingw32)

set(CMAKE_C_COMPILER ${VEXMORA_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VEXMORA_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${VEXMORA_MINGW_TRIPLE}-windres)

# Libraries and headers come from the cross sysroot only; build tools from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${VEXMORA_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# One self-contained .exe per program: the mingw runtime (libstdc++, libgcc, winpthread) is linked
# in, so nothing beside the program has to be shipped.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# Tests and build steps that run a Windows program run it under Wine.
set(CMAKE_CROSSCOMPILING_EMULATOR wine)


# Static libraries only, for the same reason (FindZLIB would pick the DLL's import library).
set(ZLIB_USE_STATIC_LIBS ON)
