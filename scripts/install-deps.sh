#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Tavrin need.
# Installs only what is missing; needs root (or sudo) when something is.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config clang-format
  qt6-base-dev qt6-base-dev-tools qt6-serialport-dev libqt6sql6-sqlite
  libqt6sql6-psql postgresql
  qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
  libgl-dev xvfb xauth socat poppler-utils
  fonts-dejavu-core fonts-wqy-microhei
  clang libclang-rt-14-dev ccache
  dpkg-dev appstream desktop-file-utils
  python3-pyatspi at-spi2-core dbus xdotool python3-xlib imagemagick
)
if [ "${TAVRIN_WITH_OFFICE:-1}" = 1 ]; then
  packages+=(libreoffice-calc libreoffice-dev python3-xlrd cups-daemon cups-client)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
