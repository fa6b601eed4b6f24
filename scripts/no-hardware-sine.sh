#!/usr/bin/env bash
# Fails if a program holds one of the x87 sine or cosine instructions: every build takes its
# sine and cosine from the correctly rounded software functions, since processors of different
# makers round those instructions differently and would print different bytes.
#   no-hardware-sine.sh OBJDUMP PROGRAM
set -euo pipefail
objdump="${1:?objdump}"
program="${2:?program}"
found="$("$objdump" -d --no-show-raw-insn "$program" | grep -E $'\t(fsin|fcos|fsincos)( |$)' || true)"
if [ -n "$found" ]; then
  echo "$program holds x87 sine or cosine instructions:"
  echo "$found" | head -n 5
  exit 1
fi
echo "$program: no x87 sine or cosine instruction"
