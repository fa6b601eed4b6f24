#!/usr/bin/env bash
# The release history, debian/changelog, names the version; every other place that states it
# must follow its first entry: the CMake project, the manual page's title line and the users'
# README. Prints each place that differs and fails; the package build runs it first.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
version="$(sed -n '1s/^tegrix (\([^)]*\)) .*/\1/p' "$root/debian/changelog")"
[ -n "$version" ] || {
  echo "check-version: debian/changelog does not start with a tegrix entry" >&2
  exit 1
}
status=0
differs() {
  echo "check-version: $1 does not name version $version (the first entry of debian/changelog)" >&2
  status=1
}
grep -qx "project(tegrix VERSION $version .*)" "$root/CMakeLists.txt" || differs CMakeLists.txt
grep -q "^\.TH TEGRIX 1 .* \"tegrix $version\" " "$root/doc/tegrix.1" || differs doc/tegrix.1
[ "$(head -n 1 "$root/doc/README.txt")" = "TEGRIX $version - Polygon Area Calculator" ] \
  || differs doc/README.txt
exit "$status"
