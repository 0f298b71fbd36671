#!/usr/bin/env bash
# Photographs a photograph made by someone else (MATE's FreshFlower, from
# mate-backgrounds) on its way through the editor into the current icon,
# into docs/screenshots/picture-step-*.png, on a virtual X screen; and the
# GIF frame picker (scripts/screenshot-gifpicker.sh).
#   scripts/screenshot-pictures.sh [build-dir] [picture]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/release}
picture=${2:-/usr/share/backgrounds/mate/nature/FreshFlower.jpg}
[ -f "$picture" ] || { echo "no picture $picture; pass one" >&2; exit 1; }
command -v xvfb-run >/dev/null || { echo "needs xvfb-run (apt-get install xvfb)" >&2; exit 1; }
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DMORVANE_BUILD_TESTS=ON -DMORVANE_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --target morvane_picture_driver
mkdir -p "$root/docs/screenshots"
# A private temporary folder, so the working folder is our own.
export TMPDIR=$(mktemp -d)
trap 'rm -rf "$TMPDIR"' EXIT
xvfb-run -a -s "-screen 0 1024x768x24" "$build/tests/app/driver/morvane_picture_driver" \
  "$picture" "$root/docs/screenshots"
"$root/scripts/screenshot-gifpicker.sh" "$build"
