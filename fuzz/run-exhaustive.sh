#!/usr/bin/env bash
# The exhaustive sweeps of the two number conversions against their exact models
# (fuzz/exhaustive): WriteReal on all 2^32 single-precision bit patterns but the NaNs, and
# ReadNumber on all 183,063,615 tokens of one to seven of the symbols 0-9 . e E + -. Each
# sweep is split into two halves run side by side, one process per core, at nice 10 so that
# other work on the machine goes first. Each half logs progress lines and a final line to
# <dir>/<sweep>-<half>.log; the script prints the final lines and fails if a half fails.
#   run-exhaustive.sh [reader|writer|both|soft-reader]
#       default both, the reader first (minutes, against about half an hour for the writer on
#       two free cores); soft-reader sweeps the number reader of the build with the software
#       extended arithmetic (its own build directory, build/exhaustive-soft)
#   TEGRIX_EXHAUSTIVE_DIR   <dir> (default build/exhaustive-run)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
which="${1:-both}"
build="$root/build/exhaustive"
soft=OFF
if [ "$which" = soft-reader ]; then
  build="$root/build/exhaustive-soft"
  soft=ON
fi
cmake -S "$root/fuzz/exhaustive" -B "$build" -DCMAKE_BUILD_TYPE=Release \
  -DTEGRIX_SOFT_EXTENDED="$soft" >/dev/null
cmake --build "$build" -j2

run="${TEGRIX_EXHAUSTIVE_DIR:-$root/build/exhaustive-run}"
mkdir -p "$run/bin"
# Copies, so that a rebuild while the sweeps go on leaves the running ones alone.
cp "$build/sweep_real_writer" "$build/sweep_number_reader" "$run/bin/"

# Runs `sweep` over [0, total) in two halves side by side.
sweep_in_halves() {
  local sweep="$1" total="$2"
  local half=$((total / 2))
  local pids=()
  nice -n 10 "$run/bin/$sweep" 0 "$half" >"$run/$sweep-1.log" 2>&1 &
  pids+=($!)
  nice -n 10 "$run/bin/$sweep" "$half" "$total" >"$run/$sweep-2.log" 2>&1 &
  pids+=($!)
  local failed=0
  for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
  echo "--- $sweep"
  tail -n 2 "$run/$sweep-1.log" "$run/$sweep-2.log"
  grep -h DIFFERENCE "$run/$sweep-1.log" "$run/$sweep-2.log" || true
  return "$failed"
}

failed=0
case "$which" in
  reader | both | soft-reader) sweep_in_halves sweep_number_reader 183063615 || failed=1 ;;&
  writer | both) sweep_in_halves sweep_real_writer 4294967296 || failed=1 ;;
  reader | soft-reader) ;;
  *) echo "usage: $0 [reader|writer|both|soft-reader]" >&2; exit 2 ;;
esac
exit "$failed"
