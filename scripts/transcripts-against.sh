#!/usr/bin/env bash
# Runs the end-to-end transcripts of the Linux build against another tegrix program, with the
# Linux expectations as they stand, in two halves side by side.
#   transcripts-against.sh PROGRAM [RUNNER [GTEST_FILTER]]
# RUNNER is a command placed in front of the program (for example an emulator); an empty one
# runs the program itself. The cases a runner cannot run say so in the test sources
# (TEGRIX_CASES_NEED), and the test binary leaves them out by itself. The runner binary comes from $TEGRIX_HOST_BUILD (default
# build/test), which the caller has built. A half that runs no test fails, and with CI=true so
# does a test that skipped itself, as under ctest.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
program="${1:?program}"
runner="${2:-}"
filter="${3:-*}"
tests="${TEGRIX_HOST_BUILD:-$root/build/test}/tests/tegrix_transcript_tests"

logs="$(mktemp -d)"
trap 'rm -rf "$logs"' EXIT
shards=2
pids=()
for ((shard = 0; shard < shards; shard++)); do
  GTEST_TOTAL_SHARDS=$shards GTEST_SHARD_INDEX=$shard TEGRIX_PROGRAM="$program" \
    TEGRIX_RUNNER="$runner" "$tests" --gtest_filter="$filter" >"$logs/$shard.log" 2>&1 &
  pids+=($!)
done
failed=0
for ((shard = 0; shard < shards; shard++)); do
  if wait "${pids[$shard]}"; then
    # What the runner leaves out, and why, as the test binary says (the same in both halves).
    [ "$shard" -gt 0 ] || grep '^\[ LEFT OUT \]' "$logs/$shard.log" || true
    grep -E '^\[  (PASSED|SKIPPED) ' "$logs/$shard.log" | sed "s/^/half $((shard + 1)): /"
  else
    cat "$logs/$shard.log"
    failed=1
  fi
  if grep -q '^\[  PASSED  \] 0 tests' "$logs/$shard.log"; then
    echo "half $((shard + 1)) ran no test"
    failed=1
  fi
  bash "$root/scripts/fail-on-skips.sh" "$logs/$shard.log" || failed=1
done
exit $failed
