#!/usr/bin/env bash
# Checks that every file under src/ includes only its own folder and folders on the floors below
# it, as CONTRIBUTING.md lists them (the indented lines "FLOOR  FOLDER..." between its floor
# markers):  check-include-floors.sh [ROOT]
# Each include that looks up, or sideways to another folder on the same floor, is named as
# FILE:LINE with the two folders, and the check fails; so does a folder on no floor.
set -euo pipefail
root="${1:-$(cd "$(dirname "$0")/.." && pwd)}"

declare -A floor_of
while read -r floor folders; do
  for folder in $folders; do floor_of[$folder]=$floor; done
done < <(sed -n '/^<!-- floors -->$/,/^<!-- end of floors -->$/p' "$root/CONTRIBUTING.md" \
  | grep -E '^    [0-9]+ ')
if [ ${#floor_of[@]} -eq 0 ]; then
  echo "CONTRIBUTING.md lists no floors between its markers" >&2
  exit 1
fi

problems=0
for directory in "$root"/src/*/; do
  folder="$(basename "$directory")"
  if [ -z "${floor_of[$folder]:-}" ]; then
    echo "src/$folder: on no floor; add it to CONTRIBUTING.md's floors" >&2
    problems=$((problems + 1))
  fi
done

while IFS=: read -r file line text; do
  from="${file#"$root"/src/}"
  from="${from%%/*}"
  to="$(sed -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^/"]+)\/.*/\1/' <<<"$text")"
  [ "$to" = "$from" ] && continue
  from_floor="${floor_of[$from]:-}"
  to_floor="${floor_of[$to]:-}"
  [ -n "$from_floor" ] || continue  # said above
  if [ -z "$to_floor" ]; then
    echo "${file#"$root"/}:$line: includes $to/, a folder on no floor" >&2
    problems=$((problems + 1))
  elif [ "$to_floor" -ge "$from_floor" ]; then
    echo "${file#"$root"/}:$line: $from (floor $from_floor) includes $to/ (floor $to_floor)" >&2
    problems=$((problems + 1))
  fi
done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^/"]+/' "$root/src" || true)

if [ "$problems" -gt 0 ]; then
  echo "$problems include(s) against the floors" >&2
  exit 1
fi
echo "Includes look down: ${#floor_of[@]} folders on their floors"
