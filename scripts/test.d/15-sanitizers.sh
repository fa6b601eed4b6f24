#!/usr/bin/env bash
# The whole test suite once more on a build with AddressSanitizer and UndefinedBehaviorSanitizer:
# the unit tests, and the end-to-end transcripts run against the sanitized tegrix. Any report
# from either sanitizer ends its process with a failure, so a single one fails the step.
set -euo pipefail
root="${TEGRIX_ROOT:?}"
bash "$root/scripts/ensure-packages.sh" g++ cmake make libgtest-dev libgmock-dev libgmp-dev \
  libedit-dev libncurses-dev libbsd-dev libmd-dev ncurses-base
build="$root/build/asan"
started=$SECONDS

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTEGRIX_SANITIZE=ON \
  -DTEGRIX_TESTS=ON >/dev/null
cmake --build "$build" -j2

# Floating-point faults are the program's own business: it unmasks them in the x87 and SSE
# units and turns the SIGFPE into a run-time stop (205 and 207 in the transcripts). The
# sanitizer runtime installs a SIGFPE reporter of its own at start-up; by default the
# program's handler replaces it, but under handle_sigfpe=2 the runtime would refuse that
# handler and report every stop as a crash. handle_sigfpe=0 keeps the runtime away from the
# signal altogether, and coming last it wins over any inherited setting. UBSan reads its own
# variable.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}handle_sigfpe=0"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:+$UBSAN_OPTIONS:}handle_sigfpe=0:print_stacktrace=1"

bash "$root/scripts/run-ctest.sh" "$build" --timeout 600 -j2
echo "sanitizer build and tests took $((SECONDS - started)) s"
