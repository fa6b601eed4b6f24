#!/usr/bin/env bash
# Zips the folder NAME under PARENT into OUT so that the same files always give the same bytes:
# directories 755 and files 644 (executables named after OUT keep 755), entries in byte order of
# their names, each dated at SOURCE_DATE_EPOCH (default: the time of debian/changelog's first
# entry), without the owner and time fields that zip otherwise adds.
#   reproducible-zip.sh PARENT NAME OUT [EXECUTABLE...]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
parent="${1:?parent}" name="${2:?name}" out="${3:?out}"
shift 3
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH="$(dpkg-parsechangelog -l "$root/debian/changelog" -S Timestamp)"
fi
find "$parent/$name" -type d -exec chmod 755 {} +
find "$parent/$name" -type f -exec chmod 644 {} +
for executable in "$@"; do chmod 755 "$parent/$name/$executable"; done
find "$parent/$name" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
rm -f "$out"
(cd "$parent" && find "$name" | LC_ALL=C sort | TZ=UTC zip -q -X -@ "$out")
