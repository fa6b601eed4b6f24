#!/usr/bin/env bash
# Packs the page into dist/tegrix-VERSION-web.zip: one folder holding index.html, page.css,
# tegrix-page.js (the page's scripts, the program and its wasm), with the licence, a short
# guide and the example data files. Unpacked, index.html opens in a browser by itself or from any
# static web server. VERSION is the project's (scripts/version.sh).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/ensure-packages.sh" zip dpkg-dev
dist="${TEGRIX_DIST:-$root/dist}"

version="$(bash "$root/scripts/version.sh")"
name="tegrix-$version-web"
# Under scripts/package.sh the page is built in that run's own directory, so that two runs
# show whether the zip comes out the same.
work="${TEGRIX_PACKAGE_BUILD:+$TEGRIX_PACKAGE_BUILD/web}"
stage="${work:-$root/build/package-web}/stage"
folder="$stage/$name"
rm -rf "$stage"
TEGRIX_WEB_BUILD="${work:+$work/build}" TEGRIX_WEB_DIST="$folder" \
  bash "$root/scripts/build-web.sh" >/dev/null

mkdir -p "$folder/examples"
cp "$root"/examples/*.xy "$root"/examples/*.da "$folder/examples/"
cp "$root/LICENSE" "$folder/LICENSE.txt"
cat >"$folder/README.txt" <<EOF
TEGRIX $version in a web browser

Open index.html in a browser (double-click it), or serve this folder from any static web
server, for example:  python3 -m http.server -d $name
The program runs inside the page; nothing you type or open leaves the computer, and the page
fetches nothing from the network.

Type a line into Input and press ENTER, as at a console (V x y, D distance azimuth, C, B, Q);
Up and Down recall earlier lines, and several pasted lines go in one by one. "Open a data
file" (or dropping one file onto the page) runs the program on a .XY or .DA file, such as
those in examples/; in the middle of a typed polygon the page asks first. The drawing shows
the polygon as the program holds it, with a scale bar, a north arrow and edge lengths (a
switch turns them off); each vertex's tooltip gives its coordinates as entered. When a run
ends, its exit status is shown and Restart takes the focus; a line typed then starts the
next run. Restart also ends a run at any moment. "Save data file" keeps the polygon as a
file the program reads back (.XY, or .DA for a traverse typed from the origin), "Save SVG"
and "Save PNG" keep the drawing, and "Print" prints the drawing and the area on one page.
EOF

mkdir -p "$dist"
bash "$root/scripts/reproducible-zip.sh" "$stage" "$name" "$dist/$name.zip"
echo "built $dist/$name.zip"
