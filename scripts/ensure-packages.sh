#!/usr/bin/env bash
# Installs the Debian packages named as arguments when any of them is missing. A name may carry
# an architecture (libedit-dev:arm64, for a cross build); that architecture is added to dpkg's
# list first.
set -euo pipefail
missing=()
for package in "$@"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" \
    || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  for package in "${missing[@]}"; do
    architecture="${package#*:}"
    [ "$architecture" != "$package" ] || continue
    [ "$architecture" = "$(dpkg --print-architecture)" ] && continue
    dpkg --print-foreign-architectures | grep -qx "$architecture" \
      || $SUDO dpkg --add-architecture "$architecture"
  done
  # Another installer may hold the package lock for a while; wait for it instead of failing.
  $SUDO apt-get -o DPkg::Lock::Timeout=900 update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get -o DPkg::Lock::Timeout=900 install -y -qq \
    "${missing[@]}" >/dev/null
fi
