#!/usr/bin/env bash
# A short run of each libFuzzer target (fuzz/): builds them with clang in build/fuzz, then
# fuzzes each for 20 seconds from its seeds. A found input stops the step and is left in
# build/fuzz/artifacts. About two minutes in all on two cores.
set -euo pipefail
root="${TEGRIX_ROOT:?}"
bash "$root/scripts/ensure-packages.sh" clang libclang-rt-dev cmake make libgmp-dev libmpfr-dev
build="$root/build/fuzz"
cmake -S "$root" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTEGRIX_FUZZ=ON -DTEGRIX_TESTS=OFF >/dev/null
cmake --build "$build" -j2

seconds="${TEGRIX_FUZZ_SECONDS:-20}"
mkdir -p "$build/artifacts"
for target in number_reader real_writer program sine_cosine; do
  # New inputs go to a scratch corpus; the committed seeds are only read.
  corpus="$build/corpus/$target"
  mkdir -p "$corpus"
  options=()
  [ -f "$root/fuzz/$target.dict" ] && options+=(-dict="$root/fuzz/$target.dict")
  [ "$target" = real_writer ] && options+=(-max_len=11)  # a double, a width, the decimals
  [ "$target" = sine_cosine ] && options+=(-max_len=10)  # one extended value
  echo "--- fuzz_$target for ${seconds}s"
  if ! "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$build/artifacts/$target-" "${options[@]}" \
      "$corpus" "$root/fuzz/corpus/$target" >"$build/$target.log" 2>&1; then
    tail -n 60 "$build/$target.log"
    echo "fuzz_$target found a failing input: see $build/artifacts"
    exit 1
  fi
  grep -E '^(#[0-9]+[[:space:]]+DONE|stat::number_of_executed_units)' "$build/$target.log"
done
