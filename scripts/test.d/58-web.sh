#!/usr/bin/env bash
# TEGRIX for Node and the browser (scripts/build-web.sh): the whole transcript suite against
# the Node program with the Linux expectations, a slice of the random comparison with the
# hardware program (the full run's figures are in fuzz/WEB_COMPARISON.md), and the page's
# tests in headless Chromium, served over HTTP and opened from file://, with node's own test
# runner, with axe-core and Lighthouse, and the Node program at a pseudo-terminal. Screenshots
# of the page are kept in build/web/artefacts/.
set -euo pipefail
root="${TEGRIX_ROOT:?}"
host_build="${TEGRIX_HOST_BUILD:-$root/build/test}"
legs="${TEGRIX_COMPARE_LEGS:-20000}"
seed="${TEGRIX_COMPARE_SEED:-1}"
# Polygons through the surveyor's report, besides the legs.
reports="${TEGRIX_COMPARE_REPORTS:-1000}"
started=$SECONDS

bash "$root/scripts/ensure-packages.sh" g++ cmake make libgtest-dev libgmock-dev \
  libedit-dev libncurses-dev libbsd-dev libmd-dev emscripten chromium
command -v python3 >/dev/null || bash "$root/scripts/ensure-packages.sh" python3
command -v npm >/dev/null || bash "$root/scripts/ensure-packages.sh" npm
command -v unzip >/dev/null || bash "$root/scripts/ensure-packages.sh" unzip

bash "$root/scripts/build-web.sh"
# The launcher, which tells the program which standard streams it was started without.
program="$root/build/web/node/tegrix"
echo "Web build done after $((SECONDS - started)) s"

# The hardware program and the transcript runner (no-ops when the release step built them).
cmake -S "$root" -B "$host_build" -DCMAKE_BUILD_TYPE=Release -DTEGRIX_TESTS=ON >/dev/null
cmake --build "$host_build" -j2 --target tegrix tegrix_transcript_tests

# The cases the Node program cannot run say so in the test sources; the expectations stay. The
# launcher starts node itself, so the tests are told what runs the program.
TEGRIX_RUNS_UNDER=node bash "$root/scripts/transcripts-against.sh" "$program"
echo "Node transcripts done after $((SECONDS - started)) s"

python3 "$root/fuzz/compare-builds.py" --seed "$seed" --legs "$legs" --report-polygons "$reports" \
  "$host_build/tegrix" "$program"
echo "Node comparison done after $((SECONDS - started)) s"

# The page's tests, with the npm packages the lock file names and Debian's Chromium, on the
# page's folder given.
(cd "$root/tests/web" && npm ci --no-audit --no-fund --loglevel=error)
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
page_tests() {
  local folder="$1" artefacts="$2"
  shift 2
  TEGRIX_WEB_DIST="$folder" TEGRIX_WEB_ARTEFACTS="$artefacts" \
    TEGRIX_LINUX_PROGRAM="$host_build/tegrix" node --test "$@" 2>&1 | tee "$work/log"
  bash "$root/scripts/fail-on-skips.sh" "$work/log"
}
page_tests "$root/dist/web" "$root/build/web/artefacts" "$root/tests/web/"
echo "Page, Lighthouse and Node terminal tests done after $((SECONDS - started)) s"

bash "$root/scripts/package-web.sh"
version="$(bash "$root/scripts/version.sh")"
unzip -q "$root/dist/tegrix-$version-web.zip" -d "$work"
# The shipped zip: the page's first tests, from both origins, on its unpacked folder (the others
# test the same files, already run above).
page_tests "$work/tegrix-$version-web" "$root/build/web/artefacts/zip" "$root/tests/web/page.test.mjs"
echo "Web build, transcripts, comparison, page and zip tests took $((SECONDS - started)) s"
