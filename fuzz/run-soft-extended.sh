#!/usr/bin/env bash
# The long comparison of the software extended arithmetic with the x87 unit: a release build
# of fuzz/soft_extended_sweep.cpp run on 10^8 operand pairs for each seed given (default: one
# run, seed 1), at low priority. Each run's figures go to <dir>/sweep-<seed>.log.
#   TEGRIX_SWEEP_PAIRS  operand pairs per run (default 100000000)
#   TEGRIX_SWEEP_DIR    <dir> (default build/soft-extended-sweep)
# Only on x86-64: the reference is the hardware.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
pairs="${TEGRIX_SWEEP_PAIRS:-100000000}"
build="${TEGRIX_SWEEP_DIR:-$root/build/soft-extended-sweep}"
bash "$root/scripts/ensure-packages.sh" g++ cmake make libgtest-dev libgmock-dev
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DTEGRIX_TESTS=ON >/dev/null
cmake --build "$build" --target soft_extended_sweep -j2
status=0
for seed in "${@:-1}"; do
  echo "seed $seed, $pairs pairs, started $(date -u +%H:%M:%S)" | tee "$build/sweep-$seed.log"
  start=$(date +%s)
  nice -n 10 "$build/tests/soft_extended_sweep" "$pairs" "$seed" | tee -a "$build/sweep-$seed.log" ||
    status=1
  echo "seed $seed took $(($(date +%s) - start)) s" | tee -a "$build/sweep-$seed.log"
done
exit $status
