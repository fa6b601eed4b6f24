#!/bin/sh
":" //; # The Node program as one file: these lines are a shell script to the system and do
":" //; # nothing to Node. Node puts /dev/null in place of a closed standard input or output
":" //; # before any script runs, which would hide from the program that it has none: the
":" //; # shell sees them closed first and says so.
":" //; closed=; { true 9<&0; } 2>/dev/null || closed=0; { true 9>&1; } 2>/dev/null || closed="${closed}1"
":" //; TEGRIX_NODE_CLOSED="$closed" exec node "$0" "$@"
