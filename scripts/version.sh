#!/usr/bin/env bash
# Prints the release's version as CMakeLists.txt's project(VERSION) names it, the one place it
# is written; with --title, the major and minor numbers the program's title line shows.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
version="$(sed -n 's/^project(tegrix VERSION \([0-9][0-9.]*\) .*/\1/p' "$root/CMakeLists.txt")"
[ -n "$version" ] || {
  echo "version: CMakeLists.txt has no project(tegrix VERSION ...)" >&2
  exit 1
}
case "${1:-}" in
  --title) cut -d. -f1-2 <<<"$version" ;;
  "") echo "$version" ;;
  *)
    echo "usage: version.sh [--title]" >&2
    exit 2
    ;;
esac
