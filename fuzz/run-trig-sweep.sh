#!/usr/bin/env bash
# The long sine and cosine check: the software functions every build uses against the
# correctly rounded values (MPFR), on all 1,440,001 azimuths with up to three decimals in
# [-720, 720] degrees and on seeded random radians. Prints a Markdown table and fails if the
# software is ever not correctly rounded. The columns on the x87 instructions of this machine
# are information only and never fail the run.
#   TEGRIX_TRIG_RANDOM  random arguments in each random range (default 1000000)
#   TEGRIX_TRIG_SEED    their seed (default 1)
set -euo pipefail
tool="$(bash "$(dirname "$0")/build-trig-tool.sh" tegrix_trig_sweep)"
"$tool" "${TEGRIX_TRIG_RANDOM:-1000000}" "${TEGRIX_TRIG_SEED:-1}"
