#!/usr/bin/env bash
# Builds the two release packages into dist/, each from a build directory of its own made anew:
#   tegrix_VERSION_amd64.deb    the Linux program, its manual page and documentation
#   tegrix-VERSION-win64.zip    tegrix.exe with the guides and examples as Windows text files
# VERSION is the one in CMakeLists.txt; packaging/changelog must start with its entry.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/ensure-packages.sh" g++ cmake make dpkg gzip zip \
  g++-mingw-w64-x86-64-win32 binutils-mingw-w64-x86-64 \
  libedit-dev libncurses-dev libbsd-dev libmd-dev

maintainer="The TEGRIX developers <tegrix@tegrix.example>"
# The libraries the Linux program links in statically, by their packages' names (the -dev
# packages above bring them).
linked_library_packages="libedit2 libtinfo6 libbsd0 libmd0"
version="$(sed -n 's/^project(tegrix VERSION \([0-9.]*\) .*/\1/p' "$root/CMakeLists.txt")"
[ -n "$version" ] || {
  echo "package: no project VERSION in CMakeLists.txt" >&2
  exit 1
}
# The release notes and the manual page name the version too; they must agree with it.
changelog_head="$(head -n 1 "$root/packaging/changelog")"
[[ "$changelog_head" == "tegrix ($version) "* ]] || {
  echo "package: packaging/changelog starts with \"$changelog_head\", not version $version" >&2
  exit 1
}
grep -q "^\.TH TEGRIX 1 .* \"tegrix $version\" " "$root/doc/tegrix.1" || {
  echo "package: the .TH line of doc/tegrix.1 does not name tegrix $version" >&2
  exit 1
}

dist="$root/dist"
mkdir -p "$dist"

# Files get the usual modes whatever the umask: directories and the program 755, the rest 644.
normalise_modes() {
  find "$1" -type d -exec chmod 755 {} +
  find "$1" -type f -exec chmod 644 {} +
}

# Debian's machine-readable copyright file, its licence text taken from LICENSE.
write_copyright() {
  cat <<EOF
Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: tegrix
Upstream-Contact: $maintainer
Comment: /usr/bin/tegrix is one static program. Besides the C library it carries, linked in,
 the line editor libedit (BSD-3-clause), the terminal database library of ncurses (X11/MIT),
 libbsd (BSD-style) and libmd (BSD-style and public domain). Their own copyright files are in
 this folder as third-party/<package>.copyright.

Files: *
Copyright: 2026 the TEGRIX developers
License: Expat
EOF
  # The licence text without its title and copyright lines, indented, with empty lines as " .".
  sed -n '/^Permission is hereby granted/,$p' "$root/LICENSE" | sed 's/^$/./; s/^/ /'
}

build_deb() {
  local build="$root/build/package-linux"
  local stage="$build/stage"
  rm -rf "$build"
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DTEGRIX_TESTS=OFF -DTEGRIX_STATIC=ON \
    -DCMAKE_INSTALL_PREFIX=/usr >/dev/null
  cmake --build "$build" -j2 --target tegrix >/dev/null
  DESTDIR="$stage" cmake --install "$build" --strip >/dev/null
  # The compiler's notes and version comment are of no use in the installed program either.
  strip --remove-section=.comment --remove-section=.note "$stage/usr/bin/tegrix"

  local doc="$stage/usr/share/doc/tegrix"
  rm "$doc/LICENSE"  # the copyright file carries it
  write_copyright >"$doc/copyright"
  # The notices of the libraries linked into the program travel with it, as their packages on
  # the build machine state them.
  local library
  for library in $linked_library_packages; do
    install -D -m 644 "/usr/share/doc/$library/copyright" "$doc/third-party/$library.copyright"
  done
  gzip -9n -c "$root/packaging/changelog" >"$doc/changelog.gz"
  gzip -9n "$stage/usr/share/man/man1/tegrix.1"
  install -D -m 644 "$root/packaging/lintian-overrides" "$stage/usr/share/lintian/overrides/tegrix"
  normalise_modes "$stage"
  chmod 755 "$stage/usr/bin/tegrix"

  local installed_size
  installed_size="$(du -sk --apparent-size "$stage/usr" | cut -f1)"
  mkdir -p "$stage/DEBIAN"
  (cd "$stage" && find usr -type f -print0 | sort -z | xargs -0 md5sum) >"$stage/DEBIAN/md5sums"
  # No Depends: the program is linked statically and needs no other package.
  cat >"$stage/DEBIAN/control" <<EOF
Package: tegrix
Version: $version
Architecture: amd64
Maintainer: $maintainer
Installed-Size: $installed_size
Section: math
Priority: optional
Description: polygon area calculator for the console
 TEGRIX computes the area of a plane polygon from its vertices. The vertices
 are typed one per line, as absolute coordinates or as traverse legs (a
 distance and an azimuth from the previous vertex), or read from a coordinate
 file (.XY) or a traverse file (.DA). The result is the number of vertices and
 the area, in the square of the input's length unit, with three decimals.
 .
 Every output line ends in CR LF, and the exit status tells a good run (0)
 from a data file that could not be used (1) and from a run-time error.
EOF
  chmod 644 "$stage/DEBIAN/control" "$stage/DEBIAN/md5sums"
  dpkg-deb --root-owner-group -Zxz --build "$stage" "$dist/tegrix_${version}_amd64.deb" >/dev/null
  echo "built dist/tegrix_${version}_amd64.deb"
}

build_zip() {
  local build="$root/build/package-windows"
  local name="tegrix-$version-win64"
  local folder="$build/$name"
  rm -rf "$build"
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" >/dev/null
  cmake --build "$build" -j2 --target tegrix >/dev/null

  mkdir -p "$folder/examples"
  x86_64-w64-mingw32-strip -o "$folder/tegrix.exe" "$build/tegrix.exe"
  # readme.1st and the examples are kept with CR LF line ends; the others get them here.
  cp "$root/readme.1st" "$folder/"
  cp "$root"/examples/*.xy "$root"/examples/*.da "$folder/examples/"
  sed 's/$/\r/' "$root/LICENSE" >"$folder/LICENSE.txt"
  sed 's/$/\r/' "$root/packaging/windows-README.txt" >"$folder/README.txt"
  normalise_modes "$folder"
  chmod 755 "$folder/tegrix.exe"

  rm -f "$dist/$name.zip"
  (cd "$build" && zip -q -X -r "$dist/$name.zip" "$name")
  echo "built dist/$name.zip"
}

build_deb
build_zip
# The page for web browsers: dist/tegrix-VERSION-web.zip.
bash "$root/scripts/package-web.sh"
