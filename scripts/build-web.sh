#!/usr/bin/env bash
# Builds TEGRIX for Node and for a web browser from the same sources, with Debian's Emscripten:
#   build/web/node/tegrix     the command-line program: build/web/node/tegrix [FILE], a shell
#                             launcher and the program for Node (tegrix.js) in one file;
#   dist/web/                 the page: index.html, page.css, its scripts, constants.js (what
#                             they share with the program, written by the build), tegrix.js
#                             and tegrix-code.js (the program's wasm, compiled once by the
#                             page), to open from a folder or serve from any static server.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${TEGRIX_WEB_BUILD:-$root/build/web}"
dist="${TEGRIX_WEB_DIST:-$root/dist/web}"

bash "$root/scripts/ensure-packages.sh" emscripten cmake make
# Emscripten's JavaScript tools take their modules from Debian's Node module tree, which a
# node that is not Debian's does not search by itself.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/wasm32-emscripten.cmake" >/dev/null
cmake --build "$build" -j2 --target tegrix tegrix_page

cat "$root/src/platform/web/node_launcher.sh" "$build/node/tegrix.js" >"$build/node/tegrix"
chmod 755 "$build/node/tegrix"

rm -rf "$dist"
mkdir -p "$dist"
cp "$root"/web/index.html "$root"/web/*.js "$root"/web/page.css "$build/page/tegrix.js" \
  "$build/page/constants.js" "$build/page/tegrix-code.js" "$dist/"
echo "Built $build/node/tegrix and $dist/"
