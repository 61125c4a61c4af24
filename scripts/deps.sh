#!/usr/bin/env bash
# Installs the Debian 12 packages the build and the tests need; only the
# missing ones, so a second run does nothing.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  qtbase5-dev libqt5svg5-dev qt5-image-formats-plugins qttools5-dev-tools qttools5-dev
  libtsk-dev libssl-dev zlib1g-dev libudev-dev adwaita-icon-theme fonts-dejavu-core
  qttranslations5-l10n
)
# --package: what scripts/package.sh needs to build the Debian package.
if [ "${1:-}" = "--package" ] || [ "${1:-}" = "--tests" ]; then
  packages+=(debhelper dpkg-dev)
fi
if [ "${1:-}" = "--tests" ]; then
  packages+=(dosfstools mtools e2fsprogs sleuthkit libimage-exiftool-perl zip unzip python3
             clang libclang-rt-14-dev
             xvfb xauth openbox x11-utils xdotool openssl exfatprogs exfat-fuse dbus-daemon
             lintian desktop-file-utils appstream man-db)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
