#!/usr/bin/env bash
# The 64-bit ARM Linux program: cross-built with the GNU aarch64 compiler, linked statically,
# then the end-to-end transcripts run against it under the user-mode emulator qemu-aarch64
# with the same expected bytes and exit statuses as on x86-64, and a slice of the random
# comparison with the x86-64 hardware build.
set -euo pipefail
root="${TEGRIX_ROOT:?}"
host_build="${TEGRIX_HOST_BUILD:-$root/build/test}"
arm_build="${TEGRIX_AARCH64_BUILD:-$root/build/aarch64}"
legs="${TEGRIX_COMPARE_LEGS:-20000}"
seed="${TEGRIX_COMPARE_SEED:-1}"
# Polygons through the surveyor's report, besides the legs.
reports="${TEGRIX_COMPARE_REPORTS:-1000}"
started=$SECONDS

bash "$root/scripts/ensure-packages.sh" g++ cmake make libgtest-dev libgmock-dev \
  g++-aarch64-linux-gnu qemu-user file \
  libedit-dev:arm64 libncurses-dev:arm64 libbsd-dev:arm64 libmd-dev:arm64
command -v python3 >/dev/null || bash "$root/scripts/ensure-packages.sh" python3

cmake -S "$root" -B "$arm_build" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/aarch64-linux-gnu.cmake" >/dev/null
cmake --build "$arm_build" -j2 --target tegrix
program="$arm_build/tegrix"
# One file to ship: no loader, no shared library.
kind="$(file -b "$program")"
if [[ "$kind" != *"ARM aarch64"* || "$kind" != *"statically linked"* ]]; then
  echo "tegrix for aarch64 is not one static ARM program: $kind"
  exit 1
fi

# The transcript runner and the hardware program (no-ops when the release step built them).
cmake -S "$root" -B "$host_build" -DCMAKE_BUILD_TYPE=Release -DTEGRIX_TESTS=ON >/dev/null
cmake --build "$host_build" -j2 --target tegrix tegrix_transcript_tests

# The emulator passes the program's system calls, signals, descriptors (closed ones included),
# file size limit and pseudo-terminal through to the host unchanged, so nearly every transcript
# runs under it. Left out under the emulator only; the expectations stay as they are:
excluded=(
  # A program killed by a signal sent from outside does end by that signal, but the emulator
  # first writes its own line about it ("qemu: uncaught target signal 8 ...") to standard
  # error, which here is the terminal whose screen the test compares.
  EditedTerminal.SigfpeSentByAnotherProcessEndsTheWaitingProgramByThatSignal
)
filter="-$(
  IFS=:
  echo "${excluded[*]}"
)"
bash "$root/scripts/transcripts-against.sh" "$program" qemu-aarch64 "$filter"
echo "aarch64 transcripts done after $((SECONDS - started)) s"

python3 "$root/fuzz/compare-builds.py" --seed "$seed" --legs "$legs" --report-polygons "$reports" \
  "$host_build/tegrix" "qemu-aarch64 $program"
echo "aarch64 build, transcripts and comparison took $((SECONDS - started)) s"
