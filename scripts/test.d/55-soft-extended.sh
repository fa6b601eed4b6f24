#!/usr/bin/env bash
# The x86-64 program built with the software extended arithmetic that processors without the
# 80-bit format use: the whole transcript suite against it, with the same expected bytes and
# exit statuses, then a slice of the random comparison with the hardware build
# (fuzz/compare-builds.py; the full run's figures are in fuzz/SOFT_COMPARISON.md).
set -euo pipefail
root="${TEGRIX_ROOT:?}"
host_build="${TEGRIX_HOST_BUILD:-$root/build/test}"
soft_build="${TEGRIX_SOFT_BUILD:-$root/build/soft}"
legs="${TEGRIX_COMPARE_LEGS:-20000}"
seed="${TEGRIX_COMPARE_SEED:-1}"
# Polygons through the surveyor's report, besides the legs.
reports="${TEGRIX_COMPARE_REPORTS:-1000}"
started=$SECONDS

bash "$root/scripts/ensure-packages.sh" g++ cmake make libgtest-dev libgmock-dev
command -v python3 >/dev/null || bash "$root/scripts/ensure-packages.sh" python3

cmake -S "$root" -B "$soft_build" -DCMAKE_BUILD_TYPE=Release -DTEGRIX_TESTS=OFF \
  -DTEGRIX_SOFT_EXTENDED=ON >/dev/null
# An option CMake does not know would be accepted silently and build the hardware program.
grep -q '^TEGRIX_SOFT_EXTENDED:BOOL=ON$' "$soft_build/CMakeCache.txt" || {
  echo "the build has no TEGRIX_SOFT_EXTENDED option"
  exit 1
}
cmake --build "$soft_build" -j2 --target tegrix

# The hardware program and the transcript runner (no-ops when the release step built them).
cmake -S "$root" -B "$host_build" -DCMAKE_BUILD_TYPE=Release -DTEGRIX_TESTS=ON >/dev/null
cmake --build "$host_build" -j2 --target tegrix tegrix_transcript_tests
if cmp -s "$host_build/tegrix" "$soft_build/tegrix"; then
  echo "the software build is the same file as the hardware build"
  exit 1
fi

bash "$root/scripts/transcripts-against.sh" "$soft_build/tegrix"
echo "Software arithmetic transcripts done after $((SECONDS - started)) s"

# The comparison must see a changed byte: the hardware program against itself with every
# digit 5 of its output turned into a 6.
if python3 "$root/fuzz/compare-builds.py" --seed "$seed" --legs 2000 "$host_build/tegrix" \
  "sh -c '\"\$0\" \"\$@\" | tr 5 6' $host_build/tegrix" >/dev/null; then
  echo "compare-builds.py did not notice a changed output"
  exit 1
fi
python3 "$root/fuzz/compare-builds.py" --seed "$seed" --legs "$legs" --report-polygons "$reports" \
  "$host_build/tegrix" "$soft_build/tegrix"
echo "Software arithmetic build, transcripts and comparison took $((SECONDS - started)) s"
