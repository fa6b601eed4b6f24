#!/usr/bin/env bash
# The Debian package tested the way Debian tests packages, on the source and binary packages
# that scripts/package.sh left in build/package and dist/ (it builds them when they are not
# there): autopkgtest, with the null server, installs the .deb on this machine and runs
# debian/tests (the transcripts against /usr/bin/tegrix); reprotest builds the source package
# twice, varying the time, the build path, the order of the files, the umask, the time zone and
# the locale, and requires identical .debs.
set -euo pipefail
root="${TEGRIX_ROOT:?}"
bash "$root/scripts/ensure-packages.sh" autopkgtest reprotest faketime disorderfs locales-all \
  dpkg-dev debhelper g++ cmake make libgtest-dev libgmock-dev libgmp-dev libedit-dev \
  libncurses-dev libbsd-dev libmd-dev ncurses-base
started=$SECONDS

version="$(bash "$root/scripts/version.sh")"
dsc="$root/build/package/tegrix_$version.dsc"
deb="$root/dist/tegrix_${version}_$(dpkg --print-architecture).deb"
if [ ! -f "$dsc" ] || [ ! -f "$deb" ]; then
  DEB_BUILD_OPTIONS=nocheck bash "$root/scripts/package.sh" --deb-only
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Status 0 is every test passed; 8 would be no test at all, which fails here too.
echo "--- autopkgtest $(basename "$deb") $(basename "$dsc") -- null"
autopkgtest --output-dir "$work/autopkgtest" "$deb" "$dsc" -- null >"$work/autopkgtest.log" 2>&1 || {
  cat "$work/autopkgtest.log"
  echo "autopkgtest failed"
  exit 1
}
grep -E '^(transcripts|\[  PASSED  \])' "$work/autopkgtest.log"
bash "$root/scripts/fail-on-skips.sh" "$work/autopkgtest.log"
echo "autopkgtest done after $((SECONDS - started)) s"

# The source package unpacked is what both builds start from. The package's own tests ran in
# the package build; here the builds are what is compared.
dpkg-source -x "$dsc" "$work/source" >/dev/null
echo "--- reprotest $(basename "$dsc") -- null"
reprotest --variations=-all,+time,+build_path,+fileordering,+umask,+timezone,+locales \
  --build-command 'DEB_BUILD_OPTIONS=nocheck dpkg-buildpackage --no-sign -b' \
  --store-dir "$work/reprotest" "$work/source" '../*.deb' -- null >"$work/reprotest.log" 2>&1 || {
  tail -n 100 "$work/reprotest.log"
  echo "reprotest: the two builds differ, or a build failed"
  exit 1
}
grep -E 'Reproduction successful|\.deb' "$work/reprotest.log" | tail -n 5
echo "autopkgtest and reprotest took $((SECONDS - started)) s"
