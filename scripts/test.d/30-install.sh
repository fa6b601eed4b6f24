#!/usr/bin/env bash
# Installs a release build into a temporary prefix and runs the installed program: the files
# land where a user looks for them, the man page renders cleanly, and the installed tegrix
# computes an area from a data file.
set -euo pipefail
root="${TEGRIX_ROOT:?}"
bash "$root/scripts/ensure-packages.sh" g++ cmake make man-db groff-base \
  libedit-dev libncurses-dev libbsd-dev libmd-dev

build="$root/build/install-check"
prefix="$(mktemp -d)"
work="$(mktemp -d)"
moved="$(mktemp -d)"
trap 'rm -rf "$prefix" "$work" "$moved"' EXIT

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DTEGRIX_TESTS=OFF >/dev/null
cmake --build "$build" -j2 --target tegrix >/dev/null
cmake --install "$build" --prefix "$prefix" >/dev/null

fail() {
  echo "install check: $*" >&2
  exit 1
}

for file in bin/tegrix share/man/man1/tegrix.1 share/doc/tegrix/readme.1st \
  share/doc/tegrix/LICENSE share/doc/tegrix/README; do
  [ -f "$prefix/$file" ] || fail "$file is not installed"
done
[ -x "$prefix/bin/tegrix" ] || fail "bin/tegrix is not executable"

# The usual install variables move the files; the build directory gets its defaults back.
cmake -S "$root" -B "$build" -DCMAKE_INSTALL_MANDIR=manual -DCMAKE_INSTALL_DOCDIR=notes >/dev/null
cmake --install "$build" --prefix "$moved" >/dev/null
cmake -S "$root" -B "$build" -UCMAKE_INSTALL_MANDIR -UCMAKE_INSTALL_DOCDIR >/dev/null
for file in manual/man1/tegrix.1 notes/readme.1st notes/examples/parcel.xy; do
  [ -f "$moved/$file" ] || fail "with the install variables set, $file is not installed"
done

# The page must render without a single warning ("w" is every category, undefined macros
# included), and man must find it under the prefix.
page="$prefix/share/man/man1/tegrix.1"
warnings="$(groff -man -Tutf8 -ww "$page" 2>&1 >/dev/null)"
warnings+="$(MANWIDTH=80 man --warnings=w -l "$page" 2>&1 >/dev/null)"
[ -z "$warnings" ] || fail "man page warnings: $warnings"
rendered="$(MANWIDTH=80 man -l "$page" 2>/dev/null)"
[[ "$rendered" == *"EXIT STATUS"* ]] || fail "the rendered man page has no EXIT STATUS section"
[ "$(MANPATH="$prefix/share/man" man -w tegrix)" = "$page" ] \
  || fail "man does not find tegrix(1) under the prefix"

# A right triangle with legs 4 and 3; the whole transcript is compared byte for byte. The bytes
# an installed program writes are what this check is about, so its lines are spelt out here
# rather than taken from the sources that made it (only the release's version is looked up).
cd "$work"
printf '0 0\r\n4 0\r\n4 3\r\n' >triangle.xy
blanks34="$(printf '%34s' '')"
printf '%s\r\n' \
  "*** TEGRIX v.$(bash "$root/scripts/version.sh" --title) - Polygon Area Calculator" \
  '    Input from file triangle.xy' \
  "${blanks34}Done. N: 3   Area:  6.000" \
  '' \
  '    Press ENTER to exit...' >expected.txt
status=0
"$prefix/bin/tegrix" triangle.xy </dev/null >actual.txt || status=$?
[ "$status" -eq 0 ] || fail "installed tegrix ended with status $status"
if ! cmp -s expected.txt actual.txt; then
  diff <(od -c expected.txt) <(od -c actual.txt) >&2 || true
  fail "installed tegrix wrote a different transcript"
fi

# Every installed example is a valid polygon file.
examples=("$prefix"/share/doc/tegrix/examples/*.xy "$prefix"/share/doc/tegrix/examples/*.da)
[ -e "${examples[0]}" ] || fail "no example is installed in share/doc/tegrix/examples"
for example in "${examples[@]}"; do
  [ -e "$example" ] || continue
  status=0
  "$prefix/bin/tegrix" "$example" </dev/null >example.txt || status=$?
  [ "$status" -eq 0 ] || fail "$(basename "$example"): status $status"
  grep -q "^${blanks34}Done\. N: [0-9]*   Area: " example.txt \
    || fail "$(basename "$example") gives no area: $(tr -d '\r' <example.txt)"
done
echo "install check passed"
