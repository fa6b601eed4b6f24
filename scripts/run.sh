#!/usr/bin/env bash
# Builds tegrix and starts it; any arguments go to the program (a data file's name).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/ensure-packages.sh" g++ cmake make \
  libedit-dev libncurses-dev libbsd-dev libmd-dev
cmake -S "$root" -B "$root/build/release" -DCMAKE_BUILD_TYPE=Release -DTEGRIX_TESTS=OFF >/dev/null
cmake --build "$root/build/release" -j"$(nproc)" --target tegrix >/dev/null
exec "$root/build/release/tegrix" "$@"
