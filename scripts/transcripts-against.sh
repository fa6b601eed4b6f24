#!/usr/bin/env bash
# Runs the end-to-end transcripts of the Linux build against another tegrix program, with the
# Linux expectations as they stand, in two halves side by side.
#   transcripts-against.sh PROGRAM [RUNNER [GTEST_FILTER]]
# RUNNER is a command placed in front of the program (for example an emulator); an empty one
# runs the program itself. The runner binary comes from $TEGRIX_HOST_BUILD (default
# build/test), which the caller has built.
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
    grep -E '^\[  (PASSED|SKIPPED) ' "$logs/$shard.log" | sed "s/^/half $((shard + 1)): /"
  else
    cat "$logs/$shard.log"
    failed=1
  fi
done
exit $failed
