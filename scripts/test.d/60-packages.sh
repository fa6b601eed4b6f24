#!/usr/bin/env bash
# The release packages. Builds both twice with scripts/package.sh, in two scratch directories at
# two times, the second without the package build's tests and under another umask, and requires
# the same bytes from both; lints the source and the binary package; then checks the Debian
# package (fields, file list, the copyright, changelog and README files, the manual page) and
# runs its program unpacked into a scratch root, transcripts included; and checks the Windows zip
# (file list, dates, CR LF text files, the licence and README) and runs its tegrix.exe under Wine.
set -euo pipefail
root="${TEGRIX_ROOT:?}"
bash "$root/scripts/ensure-packages.sh" g++ cmake make dpkg-dev debhelper lintian gzip zip \
  unzip file man-db groff-base libgtest-dev libgmock-dev libgmp-dev wine wine64 \
  g++-mingw-w64-x86-64-win32 binutils-mingw-w64-x86-64 \
  libedit-dev libncurses-dev libbsd-dev libmd-dev ncurses-base
host_build="${TEGRIX_HOST_BUILD:-$root/build/test}"

version="$(bash "$root/scripts/version.sh")"
architecture="$(dpkg --print-architecture)"
work="$(mktemp -d)"
chmod 755 "$work"  # the transcripts run some cases as the user nobody
finish() {
  [ -n "${WINEPREFIX:-}" ] && { wineserver -k 2>/dev/null || true; }
  rm -rf "$work"
}
trap finish EXIT

fail() {
  echo "package check: $*" >&2
  exit 1
}

# The version check fails on each place that names another version than CMakeLists.txt, and
# says which.
declare -A mismatch=(
  [debian/changelog]="1s/^tegrix ($version)/tegrix ($version.1)/"
  [doc/README.txt]="1s/^TEGRIX $version /TEGRIX $version.1 /"
)
for place in "${!mismatch[@]}"; do
  tree="$work/version-$(basename "$place")"
  mkdir -p "$tree/scripts" "$tree/debian" "$tree/doc"
  for file in scripts/check-version.sh scripts/version.sh debian/changelog CMakeLists.txt \
    doc/README.txt; do
    cp "$root/$file" "$tree/$file"
  done
  sed -i "${mismatch[$place]}" "$tree/$place"
  cmp -s "$root/$place" "$tree/$place" && fail "no version found to change in $place"
  bash "$tree/scripts/check-version.sh" 2>"$work/check-version.txt" \
    && fail "check-version.sh passes a $place that names version $version.1"
  [ "$(cat "$work/check-version.txt")" = "check-version: $place does not name version \
$version (CMakeLists.txt's project version)" ] \
    || fail "check-version.sh, on $place naming $version.1: $(cat "$work/check-version.txt")"
done
# CMake itself refuses to configure a tree whose release history names another version.
tree="$work/version-cmake"
mkdir -p "$tree/debian"
cp -r "$root/CMakeLists.txt" "$root/src" "$root/doc" "$root/cmake" "$tree/"
sed "1s/^tegrix ($version)/tegrix ($version.1)/" "$root/debian/changelog" >"$tree/debian/changelog"
cmake -S "$tree" -B "$tree/build" -DTEGRIX_TESTS=OFF >"$work/cmake-version.txt" 2>&1 \
  && fail "CMake configures a tree whose debian/changelog names version $version.1"
grep -q "debian/changelog's first entry is version $version.1" "$work/cmake-version.txt" \
  || fail "CMake, on a debian/changelog naming $version.1: $(cat "$work/cmake-version.txt")"

packages="$root/build/package"
TEGRIX_PACKAGE_BUILD="$packages" bash "$root/scripts/package.sh"
deb="$root/dist/tegrix_${version}_${architecture}.deb"
zip="$root/dist/tegrix-${version}-win64.zip"
web_zip="$root/dist/tegrix-${version}-web.zip"
# The second build: another directory, a later time, group-writable files by default, and
# no tests (the first build ran them).
(
  umask 0002
  DEB_BUILD_OPTIONS=nocheck TEGRIX_PACKAGE_BUILD="$work/second-build" \
    TEGRIX_DIST="$work/second-dist" bash "$root/scripts/package.sh" >/dev/null
)
for package in "$deb" "$zip" "$web_zip"; do
  first="$(sha256sum <"$package")"
  second="$(sha256sum <"$work/second-dist/$(basename "$package")")"
  [ "$first" = "$second" ] || fail "two builds of $(basename "$package") differ"
  echo "reproducible: $(basename "$package") ${first%% *}"
done

# No error and no warning on the source package, the binary package and their .changes; the
# overrides in debian/ say why each stays.
lintian --pedantic --display-info --fail-on error,warning \
  "$packages/tegrix_${version}.dsc" "$packages/tegrix_${version}_source.changes" \
  "$packages/tegrix_${version}_${architecture}.changes" "$deb" 2>/dev/null \
  || fail "lintian reports the above"

# Every line of a text file ends in CR LF, the last one included.
expect_crlf() {
  [ -s "$1" ] || fail "$2 is empty"
  ! LC_ALL=C grep -q -v $'\r$' "$1" || fail "$2 has a line that does not end in CR LF"
  [ "$(tail -c 2 "$1" | od -An -c | tr -d ' ')" = '\r\n' ] || fail "$2 does not end in CR LF"
}

# The transcript of a good file-mode run on the example parcel, spelt out: the packaged
# program's bytes are what is checked, not what the sources say they should be.
parcel_transcript() {
  printf '%s\r\n' \
    "*** TEGRIX v.$(bash "$root/scripts/version.sh" --title) - Polygon Area Calculator" \
    "    Input from file $1" \
    "$(printf '%34s' '')Done. N: 6   Area: 2723.082" \
    '' \
    '    Press ENTER to exit...'
}

# --- The Debian package ---

field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = tegrix ] || fail "Package is $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version is $(field Version), not $version"
[ "$(field Architecture)" = "$architecture" ] || fail "Architecture is $(field Architecture)"
[ "$(field Section)" = math ] || fail "Section is $(field Section)"
[ "$(field Priority)" = optional ] || fail "Priority is $(field Priority)"
[[ "$(field Maintainer)" == *" <"*@*">" ]] || fail "Maintainer is $(field Maintainer)"
[ -n "$(field Description)" ] || fail "no Description"
[ -z "$(field Depends)" ] || fail "a static program depends on nothing: $(field Depends)"
# The sources of the libraries linked in, at the versions installed here: all of them in
# Static-Built-Using, and the C library, whose licence asks for its source, in Built-Using.
source_of() { dpkg-query -W -f '${source:Package} (= ${source:Version})' "$1:$architecture"; }
glibc="$(source_of libc6-dev)"
[ "$(field Built-Using)" = "$glibc" ] || fail "Built-Using is $(field Built-Using), not $glibc"
for library in libc6-dev libedit-dev libncurses-dev libbsd-dev libmd-dev "libstdc++-$(
  g++ -dumpversion)-dev"; do
  [[ ", $(field Static-Built-Using), " == *", $(source_of "$library"), "* ]] \
    || fail "Static-Built-Using lacks $(source_of "$library"): $(field Static-Built-Using)"
done

expected_files="./usr/bin/tegrix
./usr/share/doc/tegrix/README.gz
./usr/share/doc/tegrix/changelog.gz
./usr/share/doc/tegrix/copyright
./usr/share/doc/tegrix/examples/parcel-closed.da
./usr/share/doc/tegrix/examples/parcel.da
./usr/share/doc/tegrix/examples/parcel.xy
./usr/share/doc/tegrix/readme.1st.gz
./usr/share/doc/tegrix/third-party/gcc-$(g++ -dumpversion).copyright.gz
./usr/share/doc/tegrix/third-party/glibc.copyright.gz
./usr/share/doc/tegrix/third-party/libbsd.copyright.gz
./usr/share/doc/tegrix/third-party/libedit.copyright
./usr/share/doc/tegrix/third-party/libmd.copyright.gz
./usr/share/doc/tegrix/third-party/ncurses.copyright.gz
./usr/share/lintian/overrides/tegrix
./usr/share/man/man1/tegrix.1.gz"
files="$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sort)"
[ "$files" = "$expected_files" ] || fail "the package holds:
$files"
[ -z "$(dpkg-deb -c "$deb" | awk '$2 != "root/root"')" ] || fail "files not owned by root"

deb_root="$work/deb"
dpkg-deb -x "$deb" "$deb_root"
doc="$deb_root/usr/share/doc/tegrix"
[ "$(head -n 1 "$doc/copyright")" = \
  "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ] \
  || fail "copyright is not in the machine-readable format"
# TEGRIX's licence text in the copyright file is LICENSE's, word for word, and the C library's
# licence is there with its notice.
diff <(sed -n '/^License: Expat$/,/^$/p' "$doc/copyright" | sed '1d; /^$/d; s/^ //; s/^\.$//') \
  <(sed -n '/^Permission is hereby granted/,$p' "$root/LICENSE") >&2 \
  || fail "copyright's Expat licence text differs from LICENSE"
grep -q '^License: LGPL-2.1+$' "$doc/copyright" && grep -q 'GNU C Library' "$doc/copyright" \
  || fail "copyright has no LGPL-2.1+ paragraph for the C library"
[ "$(gzip -dc "$doc/changelog.gz" | head -n 1)" = "tegrix ($version) unstable; urgency=medium" ] \
  || fail "changelog.gz does not start with version $version"
cmp -s <(gzip -dc "$doc/readme.1st.gz") "$root/readme.1st" \
  || fail "readme.1st differs from the source tree's"
cmp -s <(gzip -dc "$doc/README.gz") "$root/doc/README.txt" \
  || fail "the installed README is not the users' README, doc/README.txt"

page="$deb_root/usr/share/man/man1/tegrix.1.gz"
warnings="$(gzip -dc "$page" | groff -man -ww -z 2>&1)"
[ -z "$warnings" ] || fail "man page warnings: $warnings"
[[ "$(MANWIDTH=80 man -l "$page" 2>/dev/null)" == *"EXIT STATUS"* ]] \
  || fail "the packaged man page does not render"

# The unpacked program: the example parcel in both layouts, a file that cannot be used, and
# then the whole transcript suite.
program="$deb_root/usr/bin/tegrix"
cd "$doc/examples"
status=0
"$program" parcel.xy </dev/null >"$work/parcel.txt" || status=$?
[ "$status" -eq 0 ] || fail "the packaged tegrix ended the parcel with status $status"
cmp -s "$work/parcel.txt" <(parcel_transcript parcel.xy) \
  || fail "the packaged tegrix wrote: $(tr -d '\r' <"$work/parcel.txt")"
"$program" parcel.da </dev/null | grep -q "Done. N: 6   Area: 2723.082" \
  || fail "the packaged tegrix gives another area for parcel.da"
status=0
"$program" missing.xy </dev/null >/dev/null || status=$?
[ "$status" -eq 1 ] || fail "a missing data file ends with status $status, not 1"
cd "$root"

cmake -S "$root" -B "$host_build" -DCMAKE_BUILD_TYPE=Release -DTEGRIX_TESTS=ON >/dev/null
cmake --build "$host_build" -j2 --target tegrix_transcript_tests >/dev/null
# With CI=true a test that skipped itself fails the step, as it does under ctest.
TEGRIX_PROGRAM="$program" "$host_build/tests/tegrix_transcript_tests" \
  >"$work/transcripts.log" || {
  cat "$work/transcripts.log"
  fail "the packaged tegrix fails the transcripts"
}
tail -n 2 "$work/transcripts.log"
bash "$root/scripts/fail-on-skips.sh" "$work/transcripts.log"

# --- The Windows zip ---

name="tegrix-$version-win64"
expected_entries="$name/
$name/LICENSE.txt
$name/README.txt
$name/examples/
$name/examples/parcel-closed.da
$name/examples/parcel.da
$name/examples/parcel.xy
$name/readme.1st
$name/tegrix.exe
$name/third-party/
$name/third-party/gcc-runtime.txt
$name/third-party/mingw-w64.txt"
entries="$(unzip -Z1 "$zip" | sort)"
[ "$entries" = "$expected_entries" ] || fail "the zip holds:
$entries"
unzip -q "$zip" -d "$work/zip"
folder="$work/zip/$name"
for text in LICENSE.txt README.txt readme.1st examples/parcel.xy examples/parcel.da \
  examples/parcel-closed.da \
  third-party/gcc-runtime.txt third-party/mingw-w64.txt; do
  expect_crlf "$folder/$text" "$text"
done
cmp -s <(tr -d '\r' <"$folder/LICENSE.txt") "$root/LICENSE" || fail "LICENSE.txt differs"
grep -q "GCC RUNTIME LIBRARY EXCEPTION" "$folder/third-party/gcc-runtime.txt" \
  || fail "the zip's GCC runtime notice lacks the runtime library exception"
cmp -s <(tr -d '\r' <"$folder/README.txt") "$root/doc/README.txt" \
  || fail "README.txt is not the users' README, doc/README.txt"
# Every entry is dated at the release's time, in the release's first changelog entry.
release="$(date -u -d "@$(dpkg-parsechangelog -l "$root/debian/changelog" -S Timestamp)" \
  +%Y%m%d.%H%M%S)"
[ -z "$(unzip -Z -T "$zip" | awk -v date="$release" '$1 ~ /^[-dl]/ && $7 != date')" ] \
  || fail "zip entries not dated $release: $(unzip -Z -T "$zip")"
[[ "$(file -b "$folder/tegrix.exe")" == "PE32+ executable (console) x86-64"* ]] \
  || fail "tegrix.exe is $(file -b "$folder/tegrix.exe")"

source "$root/scripts/wine-prefix.sh"
# Runs the zipped tegrix.exe with OUTPUT-FILE ARGUMENT... Wine now and then fails to start a
# program at all (about one start in a few thousand): no byte is written where the program
# always writes its title first. Such a start is said and made once more.
zipped_tegrix() {
  local output="$1" status=0
  shift
  wine tegrix.exe "$@" </dev/null >"$output" || status=$?
  if [ ! -s "$output" ]; then
    echo "Wine wrote nothing for tegrix.exe $* (status $status); starting it once more"
    status=0
    wine tegrix.exe "$@" </dev/null >"$output" || status=$?
  fi
  return "$status"
}
cd "$folder"
status=0
zipped_tegrix "$work/parcel-wine.txt" 'examples\parcel.xy' || status=$?
[ "$status" -eq 0 ] || fail "the zipped tegrix.exe ended the parcel with status $status"
cmp -s "$work/parcel-wine.txt" <(parcel_transcript 'examples\parcel.xy') \
  || fail "the zipped tegrix.exe wrote: $(tr -d '\r' <"$work/parcel-wine.txt")"
status=0
zipped_tegrix "$work/missing-wine.txt" missing.xy || status=$?
[ "$status" -eq 1 ] || fail "the zipped tegrix.exe ends a missing file with status $status"
cd "$root"
echo "package check passed"
