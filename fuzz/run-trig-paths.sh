#!/usr/bin/env bash
# The long proof that the quick sine and cosine give the exact path's bits: all 1,440,001
# azimuths, 4,096 × 2 multiples of p/4 with 16 neighbours each, four ranges of seeded random
# radians, and the quick approximation against MPFR. Prints Markdown tables (fuzz/TRIG_PATHS.md)
# and fails if the two paths ever differ or an approximation leaves its error bound.
#   TEGRIX_TRIG_RANDOM  random arguments in each of the four random ranges (default 1000000)
#   TEGRIX_TRIG_SEED    their seed (default 1)
#   TEGRIX_TRIG_BOUND   reduced arguments checked against MPFR (default 200000)
set -euo pipefail
tool="$(bash "$(dirname "$0")/build-trig-tool.sh" tegrix_trig_paths)"
"$tool" "${TEGRIX_TRIG_RANDOM:-1000000}" "${TEGRIX_TRIG_SEED:-1}" 1 \
  "${TEGRIX_TRIG_BOUND:-200000}"
