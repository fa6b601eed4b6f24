#!/usr/bin/env bash
# Start-up speed of a file-mode run. A run on a 256-record coordinate file is nearly all process
# start-up, so tegrix is timed in one hyperfine run against:
#   floor  a static C program that writes one line: the least any program can cost here;
#   awk    a shoelace one-liner printing the same area: what a user might pick instead.
# Beside it, tegrix on a 255-leg traverse file of the same polygon, where the sine and cosine
# of every leg count, and with --report on that file, the surveyor's report's whole cost.
# Targets: tegrix within 1.15x of the floor on either file (fastest runs and medians of the
# same run), --report within 1.05x of the same file without it, and at least 1.7x faster
# than awk.
#
# Environment: BENCH_RUNS (runs per command, default 2000), BENCH_WARMUP (default 200).
# hyperfine gives every command /dev/null as standard input, so the tegrix command line below
# is `tegrix FILE </dev/null`: the final ENTER prompt does not wait.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
runs="${BENCH_RUNS:-2000}"
warmup="${BENCH_WARMUP:-200}"

bash "$root/scripts/ensure-packages.sh" g++ gcc cmake make hyperfine file binutils libc-bin \
  libedit-dev libncurses-dev libbsd-dev libmd-dev
command -v python3 >/dev/null || bash "$root/scripts/ensure-packages.sh" python3

build="$root/build/startup-bench"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DTEGRIX_STATIC=ON -DTEGRIX_TESTS=OFF \
  -DTEGRIX_BENCHMARKS=OFF >/dev/null
cmake --build "$build" -j2 --target tegrix >/dev/null
tegrix="$build/tegrix"

# The release program must be fully static: a dynamic one spends most of its start-up in the
# loader. It must not pull in iostream either, whose static initialisation runs before main.
file_says="$(file -b "$tegrix")"
ldd_says="$(ldd "$tegrix" 2>&1 || true)"
if [[ "$file_says" != *"statically linked"* || "$ldd_says" != *"not a dynamic executable"* ]]; then
  echo "tegrix is not fully static: $file_says / $ldd_says" >&2
  exit 1
fi
if nm -C "$tegrix" | grep -q 'std::ios_base::Init'; then
  echo "warning: tegrix links iostream (std::ios_base::Init is present)" >&2
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"

# A regular 256-gon of radius 1000, one record per line, CR LF line ends.
awk 'BEGIN { for (i = 0; i < 256; i++) { a = 2 * 3.141592653589793 * i / 256
             printf "%.3f %.3f\r\n", 1000 * cos(a), 1000 * sin(a) } }' >polygon.xy

# The same polygon as 255 legs from the origin; the closing edge is the 256th side.
awk 'BEGIN { d = 2000 * sin(3.141592653589793 / 256)
             for (i = 0; i < 255; i++) printf "%.3f %.5f\r\n", d, 90 + i * 360 / 256 }' >polygon.da

cat >floor.c <<'EOF'
#include <unistd.h>
int main(void) {
  static const char line[] = "floor\r\n";
  return write(1, line, sizeof line - 1) < 0;
}
EOF
gcc -static -O2 -o floor floor.c

shoelace='{ x[NR] = $1; y[NR] = $2 }
END { for (i = 1; i <= NR; i++) { j = i % NR + 1; s += x[i] * y[j] - x[j] * y[i] }
      printf "%.3f\n", (s < 0 ? -s : s) / 2 }'
awk_area="$(awk "$shoelace" polygon.xy)"
tegrix_area="$("$tegrix" polygon.xy </dev/null | tr -d '\r' | sed -n 's/.*Area: *//p')"
traverse_area="$("$tegrix" polygon.da </dev/null | tr -d '\r' | sed -n 's/.*Area: *//p')"
echo "traverse file: tegrix $traverse_area"
[ -n "$traverse_area" ] || { echo "tegrix gave no area for the traverse file" >&2; exit 1; }
echo "area: tegrix $tegrix_area, awk $awk_area ($(readlink -f "$(command -v awk)"))"
[ "$tegrix_area" = "$awk_area" ] || echo "warning: the two areas differ" >&2

awk_oneline="$(tr '\n' ' ' <<<"$shoelace")"
hyperfine -N --style basic --warmup "$warmup" --runs "$runs" --export-json times.json \
  -n tegrix "$tegrix polygon.xy" \
  -n tegrix-da "$tegrix polygon.da" \
  -n tegrix-report "$tegrix --report polygon.da" \
  -n floor "$work/floor" \
  -n awk "awk '$awk_oneline' polygon.xy" >/dev/null

python3 - times.json <<'EOF'
import json
import statistics
import sys

results = {r["command"]: r["times"] for r in json.load(open(sys.argv[1]))["results"]}
fastest = {name: min(times) for name, times in results.items()}
median = {name: statistics.median(times) for name, times in results.items()}
print(f"{'':14}{'fastest':>10}{'median':>10}   ({len(results['tegrix'])} runs each)")
for name in ("tegrix", "tegrix-da", "tegrix-report", "floor", "awk"):
    print(f"{name:14}{fastest[name] * 1e3:8.3f}ms{median[name] * 1e3:8.3f}ms")


def verdict(ok):
    return "met" if ok else "MISSED"


floor_fast = fastest["tegrix"] / fastest["floor"]
floor_median = median["tegrix"] / median["floor"]
da_fast = fastest["tegrix-da"] / fastest["floor"]
da_median = median["tegrix-da"] / median["floor"]
awk_fast = fastest["awk"] / fastest["tegrix"]
awk_median = median["awk"] / median["tegrix"]
print(f"{'tegrix/floor':14}{floor_fast:9.3f}x{floor_median:9.3f}x  target <= 1.15: "
      f"{verdict(floor_fast <= 1.15 and floor_median <= 1.15)}")
print(f"{'tegrix-da/floor':14}{da_fast:9.3f}x{da_median:9.3f}x  target <= 1.15: "
      f"{verdict(da_fast <= 1.15 and da_median <= 1.15)}")
report_fast = fastest["tegrix-report"] / fastest["tegrix-da"]
report_median = median["tegrix-report"] / median["tegrix-da"]
print(f"{'report/plain':14}{report_fast:9.3f}x{report_median:9.3f}x  target <= 1.05: "
      f"{verdict(report_fast <= 1.05 and report_median <= 1.05)}")
print(f"{'awk/tegrix':14}{awk_fast:9.3f}x{awk_median:9.3f}x  target >= 1.70: "
      f"{verdict(awk_fast >= 1.7 and awk_median >= 1.7)}")
EOF
