#!/usr/bin/env bash
# Builds tegrix and runs every test: each step in scripts/test.d runs in name order, and the
# first failing step fails the whole run.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
export TEGRIX_ROOT="$root"
for step in "$root"/scripts/test.d/*.sh; do
  echo "=== $(basename "$step")"
  bash "$step"
done
echo "=== all test steps passed"
