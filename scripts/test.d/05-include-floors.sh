#!/usr/bin/env bash
# The folders of src/ include only those on the floors below them (CONTRIBUTING.md). The check
# runs on this tree, then on a copy given one upward include, which it must name.
set -euo pipefail
root="${TEGRIX_ROOT:?}"
bash "$root/scripts/check-include-floors.sh" "$root"

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/src"
cp "$root/CONTRIBUTING.md" "$scratch/"
cp -r "$root/src/console" "$root/src/app" "$scratch/src/"
for folder in "$root"/src/*/; do mkdir -p "$scratch/src/$(basename "$folder")"; done
printf '#include "console/io_error.h"\n#include "app/driver.h"\n' >"$scratch/src/console/upward.cpp"
if output="$(bash "$root/scripts/check-include-floors.sh" "$scratch" 2>&1)"; then
  echo "the check passed a console file that includes app/" >&2
  exit 1
fi
grep -qx 'src/console/upward.cpp:2: console (floor 3) includes app/ (floor 6)' <<<"$output" || {
  echo "the check did not name the upward include:" >&2
  echo "$output" >&2
  exit 1
}
echo "An upward include is named: src/console/upward.cpp:2"
