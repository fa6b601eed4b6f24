#!/usr/bin/env bash
# The Windows program: tegrix.exe cross-built with mingw-w64, then the end-to-end transcripts
# run against it under Wine, with the same expected bytes and exit statuses as on Linux.
set -euo pipefail
root="${TEGRIX_ROOT:?}"
host_build="${TEGRIX_HOST_BUILD:-$root/build/test}"
windows_build="${TEGRIX_WINDOWS_BUILD:-$root/build/windows}"
started=$SECONDS

bash "$root/scripts/ensure-packages.sh" g++ cmake make libgtest-dev libgmock-dev \
  g++-mingw-w64-x86-64-win32 wine wine64 libedit-dev libncurses-dev libbsd-dev libmd-dev

cmake -S "$root" -B "$windows_build" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" >/dev/null
cmake --build "$windows_build" -j2 --target tegrix
program="$windows_build/tegrix.exe"
bash "$root/scripts/no-hardware-sine.sh" x86_64-w64-mingw32-objdump "$program"

# One file to ship: it may import from the system's own DLLs only.
for dll in $(x86_64-w64-mingw32-objdump -p "$program" | awk '/DLL Name:/ {print tolower($3)}'); do
  case "$dll" in
    kernel32.dll | msvcrt.dll | ucrtbase.dll | api-ms-win-*) ;;
    *)
      echo "tegrix.exe needs $dll beside it"
      exit 1
      ;;
  esac
done

# The transcript runner of the Linux build (a no-op when the release step has built it).
cmake -S "$root" -B "$host_build" -DCMAKE_BUILD_TYPE=Release -DTEGRIX_TESTS=ON >/dev/null
cmake --build "$host_build" -j2 --target tegrix tegrix_transcript_tests

# A throw-away Wine installation, made once and served by one wineserver for the whole run.
# The .NET and HTML add-ons are not wanted, so the first start does not look for them.
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
WINEPREFIX="$(mktemp -d)"
export WINEPREFIX
boot_log="$(mktemp)"
finish() {
  wineserver -k 2>/dev/null || true
  rm -rf "$WINEPREFIX" "$boot_log" "${log:-}"
}
trap finish EXIT
wineserver -p
if ! wine wineboot --init >"$boot_log" 2>&1; then
  cat "$boot_log"
  exit 1
fi
echo "Wine ready after $((SECONDS - started)) s"

# Cases where Wine itself differs from Windows, left out under Wine only; the expectations
# stay as they are for Linux.
excluded=(
  # A standard stream closed before the start: Windows gives the process no handle at all,
  # so the program stops with 103 or 104. Wine instead hands over whatever Unix descriptor
  # its own loader has opened in that slot meanwhile (a pipe or file of Wine's), and writing
  # or reading it fails with 6 or 1.
  DriverTranscript.ClosedStandardOutputStopsAtTheTitleWritingNothing
  DriverTranscript.ClosedStandardInputStopsAfterThePrompt
  DataFile.ClosedStandardInputDoesNotLendItsDescriptorToTheFile
  # A write into a pipe whose reader has gone: Windows reports 232 (ERROR_NO_DATA), Wine
  # reports the Unix EPIPE as 233 (ERROR_PIPE_NOT_CONNECTED).
  HostileOutput.PipeClosedEarlyGivesANumberedStopNotASignal
  # A Unix limit on the size of the files a process writes: Windows has none, and Wine's
  # process is killed by the limit's signal (SIGXFSZ) instead of seeing a failed write.
  HostileOutput.FileSizeLimitStopsWithTheDiskFullNumber
  # A directory as standard input cannot be given to a Windows process at all; Wine's read
  # of one fails with 1 where the Linux program reports 5.
  'Kinds/HostileInput.EndsAsTheReadingRulesSay/Directory'
  # Wine builds the Windows command line from the Unix arguments through Unicode into the
  # ANSI code page, so bytes above 127 reach the program changed (UTF-8 "\xC3\xBD" arrives
  # as "\xFD", and a byte that is not UTF-8 as "?"). On Windows the command line's bytes
  # are the program's as they stand.
  DataFile.NamesWithBytesAbove127AreUsedAndEchoedUnchanged
  # Runs the program as the user nobody, and Wine refuses a prefix that another user owns.
  DataFile.UnreadableFileCannotBeOpened
  # The Linux program's own terminal handling: the screen byte for byte as its line editor or
  # the terminal's line discipline leaves it, the editor's Ctrl-K, Ctrl-U and Ctrl-W, TERM,
  # and the terminal's modes after each way out. A Windows console draws the screen and edits
  # lines in its own way; ConsoleSession and ConsoleKeys run that path on a pseudo-terminal.
  'WithoutEditor/PlainTerminal.*'
  'EditedTerminal.*'
  'Table/Keystrokes.*'
  'WaysOut/TerminalModes.*'
  'Edited/SameScreen.*'
  'Table/TypedBytes.*'
  'StandardInputOnly/OutputToFile.*'
)
filter="-$(
  IFS=:
  echo "${excluded[*]}"
)"

# The runner's own report goes through a log as well: with CI=true a test that skipped itself
# fails the step, as it does under ctest.
log="$(mktemp)"
TEGRIX_PROGRAM="$program" TEGRIX_RUNNER=wine \
  "$host_build/tests/tegrix_transcript_tests" --gtest_filter="$filter" | tee "$log"
if [ "${CI:-}" = true ] && grep -q '^\[  SKIPPED \]' "$log"; then
  echo "CI=true: a test that does not run fails the run"
  exit 1
fi
echo "Wine transcripts done after $((SECONDS - started)) s"

# The surveyor's report of random polygons, typed and as files, the same bytes as the Linux
# program's (fuzz/compare-builds.py; the legs' own comparison runs in the other builds' steps).
command -v python3 >/dev/null || bash "$root/scripts/ensure-packages.sh" python3
python3 "$root/fuzz/compare-builds.py" --seed "${TEGRIX_COMPARE_SEED:-1}" --legs 0 \
  --report-polygons "${TEGRIX_COMPARE_REPORTS:-1000}" "$host_build/tegrix" "wine $program"
echo "Windows build, Wine transcripts and report comparison took $((SECONDS - started)) s"
