# The WebAssembly programs, from the same sources as the others on the web platform
# (src/platform/web/), whose calls reach a JavaScript host:
#   node/tegrix.js  the command-line program for Node, on the real file system;
#   page/tegrix.js  the page's module: a factory, createTegrix, that starts one run;
#   page/constants.js  what the page's scripts share with the program (written below);
#   page/tegrix-code.js  the page module's wasm as a script (TegrixCode, base64), which the
#                  page compiles once and instantiates for each run.
# Nothing is fetched beside the scripts, so that the page also works opened from a folder. A
# read that has to wait suspends the program with Asyncify; the host calls that may do so are listed.
if(NOT TEGRIX_SOFT_EXTENDED)
  message(FATAL_ERROR "WebAssembly has no 80-bit format: configure with "
    "-DCMAKE_TOOLCHAIN_FILE=cmake/wasm32-emscripten.cmake so that the software one is used")
endif()
set(TEGRIX_STATIC OFF CACHE BOOL "" FORCE)
# The top-level list makes `tegrix` after this file: the Node program lands in node/.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/node)

set(tegrix_web_dir ${CMAKE_CURRENT_SOURCE_DIR}/src/platform/web)

# constants.js: the numbers and texts the Node host and the page share with the program, written
# from its C++ definitions by a small program of this build that Node runs (the toolchain's
# emulator for the target). The Node program carries it inside; the page loads it as a script.
add_executable(tegrix_write_constants src/app/write_constants.cpp)
target_include_directories(tegrix_write_constants PRIVATE src)
target_link_libraries(tegrix_write_constants PRIVATE tegrix_version)
target_link_options(tegrix_write_constants PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sSINGLE_FILE=1)
set_target_properties(tegrix_write_constants PROPERTIES
  RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
set(tegrix_web_constants ${CMAKE_BINARY_DIR}/page/constants.js)
add_custom_command(OUTPUT ${tegrix_web_constants}
  COMMAND tegrix_write_constants ${tegrix_web_constants}
  DEPENDS tegrix_write_constants
  COMMENT "Writing constants.js from the program's definitions"
  VERBATIM)
add_custom_target(tegrix_web_constants DEPENDS ${tegrix_web_constants})
add_library(tegrix_platform_web STATIC
  ${tegrix_web_dir}/fault_delivery.cpp
  ${tegrix_web_dir}/web_platform.cpp
)
target_include_directories(tegrix_platform_web PUBLIC src)
target_link_options(tegrix_platform_web INTERFACE
  "SHELL:--js-library ${tegrix_web_dir}/host_library.js"
  -sASYNCIFY=1
  "-sASYNCIFY_IMPORTS=['tegrix_host_read_later','tegrix_host_end']"
  -sFILESYSTEM=0
  -sEXIT_RUNTIME=0
  -sINITIAL_MEMORY=4MB
  -sTOTAL_STACK=1MB
)
set_property(TARGET tegrix_platform_web APPEND PROPERTY
  INTERFACE_LINK_DEPENDS ${tegrix_web_dir}/host_library.js)

# What the Node program adds: its host (the process's streams and files) and Node as the one
# place it runs. `tegrix` itself is made by the top-level list with this as its platform.
add_library(tegrix_platform_node INTERFACE)
target_link_libraries(tegrix_platform_node INTERFACE tegrix_platform_web)
target_link_options(tegrix_platform_node INTERFACE
  "SHELL:--pre-js ${tegrix_web_constants}"
  "SHELL:--pre-js ${tegrix_web_dir}/node_host.js"
  -sSINGLE_FILE=1
  -sENVIRONMENT=node
  -sNODEJS_CATCH_EXIT=0
  -sNODEJS_CATCH_REJECTION=0
)
set_property(TARGET tegrix_platform_node APPEND PROPERTY
  INTERFACE_LINK_DEPENDS ${tegrix_web_constants} ${tegrix_web_dir}/node_host.js)
set(tegrix_platform tegrix_platform_node)
# `tegrix` does not exist yet: the file it carries is made before it once it does.
cmake_language(DEFER CALL add_dependencies tegrix tegrix_web_constants)

# The page's module: its host comes with each call of the factory.
# Its exported functions are marked where they are defined (platform/web/export.h).
add_executable(tegrix_page src/app/page_main.cpp src/app/run_export.cpp src/app/report_export.cpp)
target_link_libraries(tegrix_page PRIVATE tegrix_core tegrix_platform_web)
target_link_options(tegrix_page PRIVATE
  -sENVIRONMENT=web
  -sMODULARIZE=1
  -sEXPORT_NAME=createTegrix
  "-sEXPORTED_RUNTIME_METHODS=['UTF8ToString']"
)
set_target_properties(tegrix_page PROPERTIES
  OUTPUT_NAME tegrix RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/page)
add_custom_command(TARGET tegrix_page POST_BUILD
  COMMAND sh -c "{ printf 'var TegrixCode = \\042'; base64 -w0 tegrix.wasm; printf '\\042;\\n'; } >tegrix-code.js"
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/page
  COMMENT "Writing the page's wasm as a script"
  VERBATIM)
# The page's folder takes constants.js from beside its tegrix.js.
add_dependencies(tegrix_page tegrix_web_constants)
