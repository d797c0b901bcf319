#!/usr/bin/env bash
# Installs every Debian package that building, testing and running the demo need.
# Idempotent: quiet and fast when everything is present; `apt-get update` runs only
# when something is missing.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config clang-format
  qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev libqt6svg6 qt6-svg-dev
  qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools qt6-translations-l10n
  qt6-qpa-plugins libgl-dev
  libqcustomplot-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libmodbus-dev
  xvfb xauth x11-utils imagemagick
  fonts-wqy-microhei adwaita-icon-theme
  socat poppler-utils
  dpkg-dev fakeroot file desktop-file-utils appstream lintian shared-mime-info
  libxlsxwriter-dev libreoffice-calc-nogui
  libmosquitto-dev mosquitto mosquitto-clients
  clang libfuzzer-14-dev libclang-rt-14-dev python3-minimal
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
