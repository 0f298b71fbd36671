#!/usr/bin/env bash
# Photographs a scalable icon from Debian's Tango theme on its way through
# the editor into the current icon (drawn at 256 x 256, aspect kept), into
# docs/screenshots/svg-step-*.png, on a virtual X screen. The open dialog's
# preview of an SVG is in scripts/screenshot-dialogs.sh.
#   scripts/screenshot-svg.sh [build-dir] [svg]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/release}
svg=${2:-/usr/share/icons/Tango/scalable/apps/internet-web-browser.svg}
[ -f "$svg" ] || { echo "no picture $svg; pass one" >&2; exit 1; }
command -v xvfb-run >/dev/null || { echo "needs xvfb-run (apt-get install xvfb)" >&2; exit 1; }
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DMORVANE_BUILD_TESTS=ON -DMORVANE_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --target morvane_picture_driver
export TMPDIR=$(mktemp -d)
trap 'rm -rf "$TMPDIR"' EXIT
mkdir -p "$TMPDIR/shots" "$root/docs/screenshots"
xvfb-run -a -s "-screen 0 1024x768x24" "$build/tests/app/driver/morvane_picture_driver" \
  "$svg" "$TMPDIR/shots/"
for shot in "$TMPDIR"/shots/picture-step-*.png; do
  cp "$shot" "$root/docs/screenshots/$(basename "$shot" | sed 's/^picture-step/svg-step/')"
done
