#!/usr/bin/env bash
# With CI=true, fails when a test log shows a test that skipped itself, so that CI cannot pass
# by running less than it seems to:  fail-on-skips.sh LOG...
# It knows the reports of gtest ("[  SKIPPED ]"), ctest ("The following tests did not run:")
# and node's test runner ("# skipped N", "# todo N"). A case a runner leaves out by its
# declared needs ("[ LEFT OUT ]") is no skip: it never starts.
set -euo pipefail
[ "${CI:-}" = true ] || exit 0
skips='^(\[  SKIPPED \]|The following tests did not run:|# (skipped|todo) [1-9])'
if grep -Eh "$skips" "$@"; then
  echo "CI=true: a test that does not run fails the run"
  exit 1
fi
