#!/usr/bin/env bash
# Makes sure the Debian packages Morvane builds and tests with are present.
# As root, missing packages are installed with apt-get; otherwise the exact
# apt-get line is printed and the script fails.
#   scripts/deps.sh build   packages to build and run the program
#   scripts/deps.sh test    those plus the test and benchmark tools
set -euo pipefail

build_packages=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev libgl-dev qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools
  libpng-dev zlib1g-dev libjpeg62-turbo-dev libgif-dev librsvg2-dev
  fonts-arphic-uming qt6-translations-l10n qt6-wayland
)
test_packages=(
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  xvfb xauth xdotool x11-apps weston dbus-daemon
  dbus-user-session at-spi2-core xdg-desktop-portal libxcb1-dev
  icoutils python3 python3-pil imagemagick python3-gi gir1.2-gdkpixbuf-2.0 adwaita-icon-theme
  libwine wine64 gcc-mingw-w64-x86-64 mingw-w64-x86-64-dev strace time hyperfine
  mate-backgrounds librsvg2-bin hicolor-icon-theme tango-icon-theme
  desktop-file-utils appstream lintian man-db dpkg-dev file
  devscripts xdg-utils python3-gi gir1.2-gnomedesktop-3.0 gir1.2-gnomedesktop-4.0 bubblewrap
)

wanted=("${build_packages[@]}")
if [[ "${1:-build}" == test ]]; then
  wanted+=("${test_packages[@]}")
fi

missing=()
for package in "${wanted[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done

if ((${#missing[@]} == 0)); then
  exit 0
fi

if [[ $(id -u) -eq 0 ]]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "Morvane needs these Debian packages. Install them with:" >&2
  echo "  sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi
