#!/usr/bin/env bash
# Builds the number, traverse, geometry and survey benchmarks and runs each one for a moment, as
# a check that they build and run; their timings are not judged here. A measurement wants a
# quiet machine: build/bench/bench/tegrix_numbers_bench, tegrix_traverse_bench,
# tegrix_geometry_bench, tegrix_survey_bench.
set -euo pipefail
root="${TEGRIX_ROOT:?}"
bash "$root/scripts/ensure-packages.sh" g++ cmake make libbenchmark-dev
cmake -S "$root" -B "$root/build/bench" -DCMAKE_BUILD_TYPE=Release -DTEGRIX_TESTS=OFF \
  -DTEGRIX_BENCHMARKS=ON >/dev/null
benches=(tegrix_numbers_bench tegrix_traverse_bench tegrix_geometry_bench tegrix_survey_bench)
cmake --build "$root/build/bench" -j"$(nproc)" --target "${benches[@]}"
for bench in "${benches[@]}"; do
  "$root/build/bench/bench/$bench" --benchmark_min_time=0.01
done
