#!/usr/bin/env bash
# A slice of each exhaustive sweep (fuzz/run-exhaustive.sh runs them whole): the real writer
# on about nine million bit patterns around its boundaries, the number reader on every token
# of up to six symbols and two blocks of seven-symbol tokens, on the x87 build and again on the
# build with the software extended arithmetic. About a minute and a half with the builds.
set -euo pipefail
root="${TEGRIX_ROOT:?}"
bash "$root/scripts/ensure-packages.sh" g++ cmake make libgmp-dev libmpfr-dev
build="$root/build/exhaustive"
soft_build="$root/build/exhaustive-soft"
cmake -S "$root/fuzz/exhaustive" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j2
cmake -S "$root/fuzz/exhaustive" -B "$soft_build" -DCMAKE_BUILD_TYPE=Release \
  -DTEGRIX_SOFT_EXTENDED=ON >/dev/null
cmake --build "$soft_build" -j2 --target sweep_number_reader

writer_slices=(
  0x00000000 0x00100000  # +0 and the smallest subnormals
  0x3F780000 0x3F880000  # around 1
  0x41180000 0x41280000  # around 10, where the scaling starts
  0x5EF80000 0x5F080000  # around 2^63
  0x7B780000 0x7B880000  # around 2^120, where the exponent form starts
  0x7F700000 0x7F900000  # the largest floats, +Inf and signalling NaNs (left out)
  0x80000000 0x80100000  # -0 and the smallest negative subnormals
  0xB9F80000 0xBA080000  # negatives around -0.0005, rounding to -0.000 and -0.001
  0xFF700000 0xFF900000  # the most negative floats, -Inf and NaNs (left out)
)
reader_slices=(
  0 12204240          # every token of one to six symbols
  31947990 32707365   # "1e" and five more: huge, tiny and subnormal values, overflow
  121554240 122313615 # "99" and five more: long mantissas
)

# Runs each FROM TO pair of the named array through the program `sweep`, one after the other.
run_slices() {
  local sweep="$1"
  local -n slices="$2"
  for ((i = 0; i < ${#slices[@]}; i += 2)); do
    "$sweep" "${slices[i]}" "${slices[i + 1]}" | tail -n 2
  done
}

# The writer on one core; the reader of both builds, one after the other, on the other.
run_slices "$build/sweep_real_writer" writer_slices >"$build/writer-slice.log" 2>&1 &
writer=$!
{
  run_slices "$build/sweep_number_reader" reader_slices
  echo "--- the same slices, software extended arithmetic:"
  run_slices "$soft_build/sweep_number_reader" reader_slices
} >"$build/reader-slice.log" 2>&1 &
reader=$!
failed=0
wait "$writer" || failed=1
wait "$reader" || failed=1
cat "$build/writer-slice.log" "$build/reader-slice.log"
exit "$failed"
