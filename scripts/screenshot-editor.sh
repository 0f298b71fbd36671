#!/usr/bin/env bash
# Photographs the icon editor's four pages, open on a photograph that ships
# with Debian (MATE's ladybird, from mate-backgrounds), into
# docs/screenshots/editor-*.png, on a virtual X screen.
#   scripts/screenshot-editor.sh [build-dir] [picture.jpg]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/release}
picture=${2:-/usr/share/backgrounds/mate/nature/LadyBird.jpg}
[ -f "$picture" ] || { echo "no $picture (apt-get install mate-backgrounds); pass a JPEG" >&2; exit 1; }
command -v xvfb-run >/dev/null || { echo "needs xvfb-run (apt-get install xvfb)" >&2; exit 1; }
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DMORVANE_BUILD_TESTS=OFF -DMORVANE_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --target morvane-editor-shot
mkdir -p "$root/docs/screenshots"
env -u XDG_RUNTIME_DIR xvfb-run -a -s "-screen 0 1024x768x24" \
  "$build/editor/morvane-editor-shot" "$picture" "$root/docs/screenshots"
echo "wrote docs/screenshots/editor-{size,transparency,pixel,depth,depth-alpha}.png from $picture"
