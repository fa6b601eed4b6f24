#!/usr/bin/env bash
# Builds TEGRIX for Node and for a web browser from the same sources, with Debian's Emscripten:
#   build/web/node/tegrix     the command-line program: build/web/node/tegrix [FILE], a shell
#                             launcher and the program for Node (tegrix.js) in one file;
#   dist/web/                 the page: index.html, page.css and tegrix-page.js, which holds
#                             the page's scripts (web/*.js), the program's module, its wasm
#                             (tegrix-code.js, compiled once by the page) and constants.js
#                             (what they share with the program, written by the build); to
#                             open from a folder or serve from any static server.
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
cp "$root/web/index.html" "$root/web/page.css" "$dist/"
# One script for the page, in the order its parts need each other: a page that loads one script
# shows its first prompt sooner than one that loads eight.
for part in "$build/page/tegrix-code.js" "$root/web/program.js" "$build/page/tegrix.js" \
  "$build/page/constants.js" "$root/web/drawing.js" "$root/web/keeping.js" \
  "$root/web/report.js" "$root/web/page.js"; do
  cat "$part"
  echo
done >"$dist/tegrix-page.js"
echo "Built $build/node/tegrix and $dist/"
