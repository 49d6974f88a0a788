# Cross build for 64-bit Windows with Debian's MinGW-w64 (g++-mingw-w64-x86-64-posix):
#   cmake -S . -B build-win --toolchain cmake/mingw-w64.cmake
# scripts/build-windows builds SDL2, libpng, zlib and GoogleTest for Windows first and points
# BRICKFALL_WINDOWS_DEPS at them; Wine, when installed, runs the programs for the tests.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(mingw_triple x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${mingw_triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${mingw_triple}-g++-posix)
set(CMAKE_RC_COMPILER ${mingw_triple}-windres)

set(BRICKFALL_WINDOWS_DEPS "" CACHE PATH "Where the Windows builds of the libraries are installed")
set(CMAKE_FIND_ROOT_PATH /usr/${mingw_triple} ${BRICKFALL_WINDOWS_DEPS})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Programs that stand alone: the C and C++ runtimes and the threads linked in, no DLL to ship.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# Wine runs them in a prefix of the build tree's own, quietly, without asking to install Mono or
# Gecko.
find_program(BRICKFALL_WINE NAMES wine wine64)
if(BRICKFALL_WINE)
  set(BRICKFALL_WINEPREFIX ${CMAKE_BINARY_DIR}/wine)
  set(CMAKE_CROSSCOMPILING_EMULATOR env WINEPREFIX=${BRICKFALL_WINEPREFIX} WINEDEBUG=-all
      WINEDLLOVERRIDES=mscoree,mshtml= ${BRICKFALL_WINE})
endif()
