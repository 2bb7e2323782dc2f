#!/bin/sh
# Installs the Debian packages that building, running and testing Zolen need,
# and the packages named as arguments (fuzz/run.sh adds its compiler), only
# those that are missing. (libqt6opengl6-dev: Qt Charts' CMake package asks for
# Qt6OpenGL, which Debian's qt6-charts-dev does not bring.)
set -eu
PACKAGES="build-essential cmake pkg-config qt6-base-dev libfreexl-dev \
libgtest-dev libgmock-dev libbenchmark-dev python3-xlrd gnumeric hyperfine gawk mawk time bc \
qt6-svg-dev qt6-charts-dev libqt6opengl6-dev qt6-translations-l10n ccache xvfb xauth xdotool imagemagick openbox \
desktop-file-utils appstream lintian dpkg-dev file \
zlib1g-dev python3-openpyxl $*"

missing=""
for package in $PACKAGES; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" \
        || missing="$missing $package"
done
[ -z "$missing" ] && exit 0

echo "Installing:$missing"
if [ "$(id -u)" -eq 0 ]; then SUDO=""; else SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
# shellcheck disable=SC2086
$SUDO apt-get install -y -qq --no-install-recommends $missing
