#!/usr/bin/env bash
# The transcript and terminal tests started as nohup or a script's background job starts them:
# once with SIGHUP, SIGINT, SIGQUIT, SIGTERM and SIGPIPE ignored, once with them blocked. The
# runner starts the program as a shell starts a foreground job whatever it inherited, so every
# test passes as under ctest (which resets them). The test binary runs directly, not through
# ctest, so that what it inherited stays.
set -euo pipefail
root="${TEGRIX_ROOT:?}"
build="${TEGRIX_HOST_BUILD:-$root/build/test}"
bash "$root/scripts/ensure-packages.sh" g++ cmake make libgtest-dev libgmock-dev libgmp-dev \
  libedit-dev libncurses-dev libbsd-dev libmd-dev ncurses-base perl

# No-ops when the release step built them.
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DTEGRIX_TESTS=ON >/dev/null
cmake --build "$build" -j2 --target tegrix tegrix_transcript_tests

for how in ignored blocked; do
  echo "--- SIGHUP SIGINT SIGQUIT SIGTERM SIGPIPE $how"
  perl "$root/scripts/with-signals.pl" "$how" HUP INT QUIT TERM PIPE -- \
    "$build/tests/tegrix_transcript_tests" --gtest_brief=1
done
