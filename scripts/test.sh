#!/usr/bin/env bash
# Builds tegrix and runs every test: each step in scripts/test.d runs in name order, with its
# time, and the first failing step ends the run. The end is a summary: each step with its
# minutes and outcome, the cases left out and why, and a closing line with the counts. Each
# step's output is kept in build/test-logs/STEP.log as well.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
export TEGRIX_ROOT="$root"
logs="$root/build/test-logs"
rm -rf "$logs" "$root/build/wine"  # a fresh Wine installation for this run, booted once
mkdir -p "$logs"

minutes() { printf '%d:%02d' $(($1 / 60)) $(($1 % 60)); }

steps=("$root"/scripts/test.d/*.sh)
passed=0
failed=0
report=()
started=$SECONDS
for step in "${steps[@]}"; do
  name="$(basename "$step" .sh)"
  echo "=== $name"
  step_started=$SECONDS
  status=0
  bash "$step" 2>&1 | tee "$logs/$name.log" || status=$?
  took=$((SECONDS - step_started))
  if [ "$status" -eq 0 ]; then
    passed=$((passed + 1))
    report+=("  $(minutes "$took")  passed  $name")
  else
    failed=$((failed + 1))
    report+=("  $(minutes "$took")  FAILED  $name (status $status)")
  fi
  echo "=== $name: $([ "$status" -eq 0 ] && echo passed || echo FAILED) in $(minutes "$took")"
  [ "$status" -eq 0 ] || break
done

echo
echo "=== Summary (minutes:seconds)"
printf '%s\n' "${report[@]}"
left_out="$(cat "$logs"/*.log | grep -h '^\[ LEFT OUT \]' | sort -u || true)"
if [ -n "$left_out" ]; then
  echo "Left out by the runners that cannot run them (the reason follows each pattern):"
  sed 's/^\[ LEFT OUT \] /  /' <<<"$left_out"
fi
not_run=$((${#steps[@]} - passed - failed))
echo "Steps: $passed passed, $failed failed, $not_run not run, in $(minutes $((SECONDS - started)))"
[ "$failed" -eq 0 ]
