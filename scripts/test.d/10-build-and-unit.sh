#!/usr/bin/env bash
# The release build with its unit and end-to-end tests.
set -euo pipefail
root="${TEGRIX_ROOT:?}"
bash "$root/scripts/ensure-packages.sh" g++ cmake make libgtest-dev libgmock-dev libgmp-dev libmpfr-dev \
  libedit-dev libncurses-dev libbsd-dev libmd-dev ncurses-base
cmake -S "$root" -B "$root/build/test" -DCMAKE_BUILD_TYPE=Release -DTEGRIX_TESTS=ON >/dev/null
cmake --build "$root/build/test" -j"$(nproc)"
bash "$root/scripts/no-hardware-sine.sh" objdump "$root/build/test/tegrix"
bash "$root/scripts/run-ctest.sh" "$root/build/test" --timeout 300 -j"$(nproc)"
