#!/usr/bin/env bash
# The long sine and cosine comparison: the software functions against the x87 instructions
# and against the correctly rounded values, on all 1,440,001 azimuths with up to three
# decimals in [-720, 720] degrees and on seeded random radians. Prints a Markdown table and
# fails if the two are ever more than one unit in the last place apart, or the software is
# ever not correctly rounded.
#   TEGRIX_TRIG_RANDOM  random arguments in each random range (default 1000000)
#   TEGRIX_TRIG_SEED    their seed (default 1)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/ensure-packages.sh" g++ cmake make libgtest-dev libgmock-dev libgmp-dev \
  libmpfr-dev
build="$root/build/test"  # the configuration of the release tests
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DTEGRIX_TESTS=ON >/dev/null
cmake --build "$build" --target tegrix_trig_sweep -j2
"$build/tests/tegrix_trig_sweep" "${TEGRIX_TRIG_RANDOM:-1000000}" "${TEGRIX_TRIG_SEED:-1}"
