#!/usr/bin/env bash
# Photographs every window and editor page in English into docs/screenshots/
# (english-*.png), on Qt's offscreen platform: no display needed.
#   scripts/screenshot-english.sh [build-dir]   (default: build/test)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/test}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target morvane-english-shots
mkdir -p "$root/docs/screenshots"
temp=$(mktemp -d)
trap 'rm -rf "$temp"' EXIT
TMPDIR=$temp QT_QPA_PLATFORM=offscreen "$build/tests/app/language/morvane-english-shots" \
  "$root/docs/screenshots"
ls "$root"/docs/screenshots/english-*.png
