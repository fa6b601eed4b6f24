#!/usr/bin/env bash
# Builds one of the long sine and cosine checks (a target of tests/) in the configuration of
# the release tests and prints its path.
#   build-trig-tool.sh TARGET
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/ensure-packages.sh" g++ cmake make libgtest-dev libgmock-dev libgmp-dev \
  libmpfr-dev >&2
build="$root/build/test"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DTEGRIX_TESTS=ON >/dev/null
cmake --build "$build" --target "${1:?target}" -j2 >&2
echo "$build/tests/$1"
