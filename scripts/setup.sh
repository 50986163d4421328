#!/usr/bin/env bash
# Installs the Debian packages Azimara needs to build, test and run, when any is missing.
# Quiet when everything is there.
set -euo pipefail

PACKAGES=(
  cmake ninja-build g++ pkg-config make
  qt6-base-dev qt6-svg-dev libgl-dev
  libboost-math-dev
  libfreexl-dev libxlsxwriter-dev libzip-dev libshp-dev libwps-dev librevenge-dev pxlib-dev
  libgif-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang-format ccache clang libclang-rt-14-dev
  xvfb xauth
  desktop-file-utils appstream dpkg-dev
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
