#!/usr/bin/env bash
# Photographs the capture dialog and the screen overlay with its dotted
# frame (whole screen and up close), and the main window with the captured
# area as its current icon, into docs/screenshots/, from the real capture
# tests on a virtual X screen of their own.
#   scripts/screenshot-capture.sh [build-dir]   (default: build/release)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/release}
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "needs $tool (apt-get install xvfb xdotool)" >&2; exit 1; }
done
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target test_capture_real test_main_capture_real
mkdir -p "$root/docs/screenshots"
MORVANE_SCREENSHOT_DIR="$root/docs/screenshots" "$build/tests/capture/test_capture_real"
MORVANE_SCREENSHOT_DIR="$root/docs/screenshots" "$build/tests/app/capture/test_main_capture_real"
echo "wrote $root/docs/screenshots/capture-dialog.png, capture-overlay.png, capture-overlay-frame.png, capture-current.png"
