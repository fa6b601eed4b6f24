# Sourced by the steps that run tegrix.exe: one throw-away Wine installation for the whole test
# run, booted by the first step that needs it and served by a wineserver that stays up until
# the step ends (`wineserver -k` in its exit trap). scripts/test.sh removes it at the start of
# a run; a step run by itself reuses the one it finds. $TEGRIX_WINE_PREFIX moves it. The .NET
# and HTML add-ons are not wanted, so the first start does not look for them.
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
WINEPREFIX="${TEGRIX_WINE_PREFIX:-${TEGRIX_ROOT:?}/build/wine}"
export WINEPREFIX
mkdir -p "$WINEPREFIX"
wineserver -p
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  wine_boot_log="$(mktemp)"
  if ! wine wineboot --init >"$wine_boot_log" 2>&1; then
    cat "$wine_boot_log"
    rm -rf "$wine_boot_log" "$WINEPREFIX"
    echo "Wine does not start"
    exit 1
  fi
  rm -f "$wine_boot_log"
  echo "Wine booted in $WINEPREFIX"
fi
# The first program started under a new wineserver also starts Wine's own services, which can
# take longer than a test case allows on a busy machine: that start is made here.
wine cmd /c exit >/dev/null 2>&1 || true
