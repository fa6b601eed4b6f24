#!/usr/bin/env bash
# CMakeLists.txt's project(VERSION) is the version; the places that must state it in their own
# words follow it: the first entry of the release history, debian/changelog (which CMake also
# checks when it configures), and the users' README. Prints each place that differs and fails;
# the package build runs it first.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
version="$(bash "$root/scripts/version.sh")"
status=0
differs() {
  echo "check-version: $1 does not name version $version (CMakeLists.txt's project version)" >&2
  status=1
}
[ "$(sed -n '1s/^tegrix (\([^)]*\)) .*/\1/p' "$root/debian/changelog")" = "$version" ] \
  || differs debian/changelog
[ "$(head -n 1 "$root/doc/README.txt")" = "TEGRIX $version - Polygon Area Calculator" ] \
  || differs doc/README.txt
exit "$status"
