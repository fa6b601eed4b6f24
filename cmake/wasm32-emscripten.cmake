# WebAssembly build with Debian's Emscripten:
#   emcmake is not needed; cmake -S . -B build/web -DCMAKE_TOOLCHAIN_FILE=cmake/wasm32-emscripten.cmake
# Emscripten's own toolchain file calls the processor "x86" unless told otherwise, which would
# count as having the x87 unit; WebAssembly has no 80-bit format (its long double is 128 bits
# wide), so the processor is named for what it is and the build takes the software extended
# arithmetic.
set(EMSCRIPTEN_SYSTEM_PROCESSOR wasm32)
find_file(TEGRIX_EMSCRIPTEN_TOOLCHAIN Emscripten.cmake
  PATHS /usr/share/emscripten/cmake/Modules/Platform
        "$ENV{EMSDK}/upstream/emscripten/cmake/Modules/Platform"
  NO_DEFAULT_PATH REQUIRED)
include(${TEGRIX_EMSCRIPTEN_TOOLCHAIN})

# Every source sees what the toolchain's C++ library still lacks filled in.
get_filename_component(tegrix_source_root "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
set(CMAKE_CXX_FLAGS_INIT "-include ${tegrix_source_root}/src/platform/web/library_gaps.h")
