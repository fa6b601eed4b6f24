# Cross build of the Windows console program with the mingw-w64 compiler for x86-64:
#   cmake -S . -B build/windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
# The program is linked statically, runtime libraries included, so tegrix.exe needs no DLL
# beyond those of the system.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TEGRIX_MINGW_PREFIX x86_64-w64-mingw32)
# Either thread model of the compiler will do; the win32 one needs no thread library.
find_program(CMAKE_CXX_COMPILER NAMES ${TEGRIX_MINGW_PREFIX}-g++-win32
             ${TEGRIX_MINGW_PREFIX}-g++-posix ${TEGRIX_MINGW_PREFIX}-g++ REQUIRED)
find_program(CMAKE_RC_COMPILER NAMES ${TEGRIX_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${TEGRIX_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
