#!/usr/bin/env bash
# The long fuzz run: the number reader and the real writer for 5.5 million executions each
# and the whole program for an hour, side by side, one process each. The corpora grow in
# <dir>/corpus, found inputs land in <dir>/artifacts, and each target's log (<dir>/<target>.log)
# ends with its final figures.
#   TEGRIX_FUZZ_RUNS            executions for each of the first two (default 5500000)
#   TEGRIX_FUZZ_PROGRAM_SECONDS time for the whole program (default 3600)
#   TEGRIX_FUZZ_LONG_DIR        <dir> (default build/fuzz-long)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
runs="${TEGRIX_FUZZ_RUNS:-5500000}"
seconds="${TEGRIX_FUZZ_PROGRAM_SECONDS:-3600}"
build="$root/build/fuzz"
cmake -S "$root" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTEGRIX_FUZZ=ON -DTEGRIX_TESTS=OFF >/dev/null
cmake --build "$build" -j2

long="${TEGRIX_FUZZ_LONG_DIR:-$root/build/fuzz-long}"
mkdir -p "$long/bin" "$long/artifacts"
# Copies, so that a rebuild while the run goes on leaves the running targets alone.
rm -f "$long"/bin/fuzz_*
cp "$build"/fuzz/fuzz_number_reader "$build"/fuzz/fuzz_real_writer "$build"/fuzz/fuzz_program \
  "$long/bin/"

pids=()
start() {
  local target="$1"
  shift
  mkdir -p "$long/corpus/$target"
  "$long/bin/fuzz_$target" "$@" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$long/artifacts/$target-" "$long/corpus/$target" \
    "$root/fuzz/corpus/$target" >"$long/$target.log" 2>&1 &
  pids+=($!)
}
start number_reader -runs="$runs" -dict="$root/fuzz/number_reader.dict"
start real_writer -runs="$runs" -max_len=11
start program -max_total_time="$seconds" -dict="$root/fuzz/program.dict"

failed=0
for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
for target in number_reader real_writer program; do
  echo "--- fuzz_$target"
  grep -E '^(#[0-9]+[[:space:]]+DONE|stat::number_of_executed_units)' "$long/$target.log" \
    || tail -n 30 "$long/$target.log"
done
exit "$failed"
