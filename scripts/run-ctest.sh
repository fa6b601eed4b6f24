#!/usr/bin/env bash
# Runs the tests of one build tree: run-ctest.sh BUILD [ctest options]. A tree with no tests
# fails, and with CI=true so does a test that skipped itself, so that CI cannot pass by
# running less than it seems to.
set -euo pipefail
build="$1"
shift
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
ctest --test-dir "$build" --no-tests=error --output-on-failure "$@" | tee "$log"
bash "$(dirname "$0")/fail-on-skips.sh" "$log"
