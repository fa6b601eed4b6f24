#!/bin/sh
# Starts the Node program (tegrix.js beside this script) with the arguments given. Node puts
# /dev/null in place of a closed standard input or output before any script runs, which would
# hide from the program that it has none; this launcher sees them closed first and says so.
closed=
{ true 9<&0; } 2>/dev/null || closed="${closed}0"
{ true 9>&1; } 2>/dev/null || closed="${closed}1"
here="$(dirname "$(readlink -f "$0")")"
TEGRIX_NODE_CLOSED="$closed" exec node "$here/tegrix.js" "$@"
