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

finish() {
  wineserver -k 2>/dev/null || true
  rm -f "${log:-}"
}
trap finish EXIT
source "$root/scripts/wine-prefix.sh"
echo "Wine ready after $((SECONDS - started)) s"

# The cases where Wine itself differs from Windows say so in the test sources, and the test
# binary leaves them out under Wine; the expectations stay as they are for Linux.
# The runner's own report goes through a log as well: with CI=true a test that skipped itself
# fails the step, as it does under ctest.
log="$(mktemp)"
TEGRIX_PROGRAM="$program" TEGRIX_RUNNER=wine "$host_build/tests/tegrix_transcript_tests" | tee "$log"
bash "$root/scripts/fail-on-skips.sh" "$log"
echo "Wine transcripts done after $((SECONDS - started)) s"

# The surveyor's report of random polygons, typed and as files, the same bytes as the Linux
# program's (fuzz/compare-builds.py; the legs' own comparison runs in the other builds' steps).
command -v python3 >/dev/null || bash "$root/scripts/ensure-packages.sh" python3
python3 "$root/fuzz/compare-builds.py" --seed "${TEGRIX_COMPARE_SEED:-1}" --legs 0 \
  --report-polygons "${TEGRIX_COMPARE_REPORTS:-1000}" "$host_build/tegrix" "wine $program"
echo "Windows build, Wine transcripts and report comparison took $((SECONDS - started)) s"
