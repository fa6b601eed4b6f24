#!/usr/bin/env bash
# Builds the number and geometry benchmarks and runs each one for a moment, as a check that
# they build and run; their timings are not judged here. A measurement wants a quiet machine:
#   build/bench/bench/tegrix_numbers_bench
#   build/bench/bench/tegrix_geometry_bench
set -euo pipefail
root="${TEGRIX_ROOT:?}"
bash "$root/scripts/ensure-packages.sh" g++ cmake make libbenchmark-dev
cmake -S "$root" -B "$root/build/bench" -DCMAKE_BUILD_TYPE=Release -DTEGRIX_TESTS=OFF \
  -DTEGRIX_BENCHMARKS=ON >/dev/null
cmake --build "$root/build/bench" -j"$(nproc)" --target tegrix_numbers_bench tegrix_geometry_bench \
  tegrix_survey_bench
"$root/build/bench/bench/tegrix_numbers_bench" --benchmark_min_time=0.01
"$root/build/bench/bench/tegrix_geometry_bench" --benchmark_min_time=0.01
"$root/build/bench/bench/tegrix_survey_bench" --benchmark_min_time=0.01
