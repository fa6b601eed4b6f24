#!/usr/bin/env bash
# Builds the release packages from a copy of the source tree, so that the tree itself stays
# clean and every build starts afresh, and puts them in dist/:
#   tegrix_VERSION_ARCH.deb     dpkg-buildpackage -us -uc -b with debian/; its quick tests run
#                               unless DEB_BUILD_OPTIONS holds nocheck
#   tegrix-VERSION-win64.zip    tegrix.exe with the guides and examples as Windows text files
#   tegrix-VERSION-web.zip      the page for web browsers (scripts/package-web.sh)
# The source package (dpkg-buildpackage -us -uc -S) and the build's .changes and .buildinfo
# files stay in the scratch directory. The version and every date in the packages come from
# the first entry of debian/changelog, and no build path reaches them, so two builds of one
# commit give the same bytes wherever and whenever they run.
#
# TEGRIX_DIST (default dist/) is where the packages go; TEGRIX_PACKAGE_BUILD (default
# build/package/) is the scratch directory, emptied first. With --deb-only, the Debian packages
# alone are built.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
tests=(libgtest-dev libgmock-dev libgmp-dev)
[[ " ${DEB_BUILD_OPTIONS:-} " == *" nocheck "* ]] && tests=()
bash "$root/scripts/ensure-packages.sh" g++ cmake make dpkg-dev debhelper zip \
  g++-mingw-w64-x86-64-win32 binutils-mingw-w64-x86-64 \
  libedit-dev libncurses-dev libbsd-dev libmd-dev "${tests[@]}"

bash "$root/scripts/check-version.sh"
changelog="$root/debian/changelog"
version="$(bash "$root/scripts/version.sh")"
SOURCE_DATE_EPOCH="$(dpkg-parsechangelog -l "$changelog" -S Timestamp)"
export SOURCE_DATE_EPOCH

dist="${TEGRIX_DIST:-$root/dist}"
work="${TEGRIX_PACKAGE_BUILD:-$root/build/package}"
source="$work/tegrix-$version"
mkdir -p "$dist"
dist="$(cd "$dist" && pwd)"
rm -rf "$work"
mkdir -p "$source"
work="$(cd "$work" && pwd)"
source="$work/tegrix-$version"

# The files git tracks, and new ones it does not ignore; everything but the build directories
# when the tree is no git checkout.
copy_source() {
  if git -C "$root" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    (cd "$root" && git ls-files -z --cached --others --exclude-standard |
      xargs -0 cp --parents -t "$source")
  else
    tar -C "$root" --exclude=./build --exclude=./dist --exclude=./.git -cf - . |
      tar -C "$source" -xf -
  fi
}

# Runs a build step with its output kept in a log, shown only when the step fails; says which
# step starts, and how long it took.
logged() {
  local log="$work/$1.log" started=$SECONDS
  echo "package: $1: ${*:2} ..."
  shift
  "$@" >"$log" 2>&1 || {
    cat "$log" >&2
    echo "package: $* failed (log: $log)" >&2
    exit 1
  }
  echo "package:   done in $((SECONDS - started)) s"
}

build_deb() {
  local deb
  deb="tegrix_${version}_$(dpkg --print-architecture).deb"
  (cd "$source" && logged source-package dpkg-buildpackage -us -uc -S)
  (cd "$source" && logged binary-package dpkg-buildpackage -us -uc -b -j2)
  cp "$work/$deb" "$dist/"
  echo "built $dist/$deb"
}

build_windows_zip() {
  local build="$work/windows"
  local name="tegrix-$version-win64"
  local folder="$work/zip/$name"
  # No build path in the program and no time stamp in its PE header.
  CXXFLAGS="-ffile-prefix-map=$source=." LDFLAGS="-Wl,--no-insert-timestamp" \
    logged windows-configure cmake -S "$source" -B "$build" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$source/cmake/mingw-w64-x86_64.cmake"
  logged windows-build cmake --build "$build" -j2 --target tegrix

  mkdir -p "$folder/examples"
  x86_64-w64-mingw32-strip -o "$folder/tegrix.exe" "$build/tegrix.exe"
  # readme.1st and the examples are kept with CR LF line ends; the others get them here.
  cp "$source/readme.1st" "$folder/"
  cp "$source"/examples/*.xy "$source"/examples/*.da "$folder/examples/"
  sed 's/$/\r/' "$source/LICENSE" >"$folder/LICENSE.txt"
  sed 's/$/\r/' "$source/doc/README.txt" >"$folder/README.txt"
  # tegrix.exe has the mingw-w64 runtime and GCC's runtime libraries linked in: their notices
  # go with it, from the packages that built it.
  mkdir -p "$folder/third-party"
  sed 's/$/\r/' /usr/share/doc/mingw-w64-x86-64-dev/copyright >"$folder/third-party/mingw-w64.txt"
  sed 's/$/\r/' /usr/share/doc/g++-mingw-w64-x86-64-win32/copyright \
    >"$folder/third-party/gcc-runtime.txt"
  bash "$root/scripts/reproducible-zip.sh" "$work/zip" "$name" "$dist/$name.zip" tegrix.exe
  echo "built $dist/$name.zip"
}

echo "package: tegrix $version from $root, in $work"
copy_source
build_deb
[ "${1:-}" = --deb-only ] && exit 0
build_windows_zip
echo "package: the web zip ..."
TEGRIX_PACKAGE_BUILD="$work" TEGRIX_DIST="$dist" bash "$source/scripts/package-web.sh"
