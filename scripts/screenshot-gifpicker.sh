#!/usr/bin/env bash
# Photographs the GIF frame picker on an animated GIF made by someone else
# (Qt's documentation spinner, 12 frames, from qt6-base-dev) into
# docs/screenshots/gif-picker.png, on a virtual X screen.
#   scripts/screenshot-gifpicker.sh [build-dir] [file.gif] [frame]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/release}
gif=${2:-/usr/share/qt6/doc/global/template/images/spinner.gif}
frame=${3:-5}
[ -f "$gif" ] || gif=$root/tests/data/pictures/spinner.gif
command -v xvfb-run >/dev/null || { echo "needs xvfb-run (apt-get install xvfb)" >&2; exit 1; }
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DMORVANE_BUILD_TESTS=OFF -DMORVANE_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --target morvane-gifpicker-shot
mkdir -p "$root/docs/screenshots"
out="$root/docs/screenshots/gif-picker.png"
escaped="$root/docs/screenshots/gif-picker-after-escape.png"
xvfb-run -a -s "-screen 0 1024x768x24" "$build/gifpicker/morvane-gifpicker-shot" "$gif" "$frame" \
  "$out" "$escaped"
echo "wrote $out and $escaped from $gif"
