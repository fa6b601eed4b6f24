#!/usr/bin/env bash
# What --report costs a file-mode run: `tegrix --report FILE` against `tegrix FILE` on a
# 255-leg traverse file, timed in one hyperfine run. The report reads the same file, computes
# every figure and writes about 20 KB where the plain run writes two lines; the target is a
# ratio of 1.05 or less (fastest runs and medians).
#
# Environment: BENCH_RUNS (runs per command, default 2000), BENCH_WARMUP (default 200).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
runs="${BENCH_RUNS:-2000}"
warmup="${BENCH_WARMUP:-200}"

bash "$root/scripts/ensure-packages.sh" g++ cmake make hyperfine libedit-dev libncurses-dev \
  libbsd-dev libmd-dev
command -v python3 >/dev/null || bash "$root/scripts/ensure-packages.sh" python3

build="$root/build/startup-bench"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DTEGRIX_STATIC=ON -DTEGRIX_TESTS=OFF \
  -DTEGRIX_BENCHMARKS=OFF >/dev/null
cmake --build "$build" -j2 --target tegrix >/dev/null
tegrix="$build/tegrix"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"
# 255 legs round a regular polygon, with a little misclosure for the closure figures.
awk 'BEGIN { for (i = 0; i < 255; i++) printf "%.3f %.4f\r\n", 24.6, i * 360 / 255 + 90 }' \
  >legs.da

hyperfine -N --style basic --warmup "$warmup" --runs "$runs" --export-json times.json \
  -n plain "$tegrix legs.da" \
  -n report "$tegrix --report legs.da" >/dev/null

python3 - times.json <<'PY'
import json
import statistics
import sys

results = {r["command"]: r["times"] for r in json.load(open(sys.argv[1]))["results"]}
fastest = {name: min(times) for name, times in results.items()}
median = {name: statistics.median(times) for name, times in results.items()}
print(f"{'':14}{'fastest':>10}{'median':>10}   ({len(results['plain'])} runs each)")
for name in ("plain", "report"):
    print(f"{name:14}{fastest[name] * 1e3:8.3f}ms{median[name] * 1e3:8.3f}ms")
fast = fastest["report"] / fastest["plain"]
mid = median["report"] / median["plain"]
verdict = "met" if fast <= 1.05 and mid <= 1.05 else "MISSED"
print(f"{'report/plain':14}{fast:9.3f}x{mid:9.3f}x  target <= 1.05: {verdict}")
PY
