#!/usr/bin/env bash
# Photographs an icon with soft edges (the Adwaita theme's 256 x 256 waste
# basket, from adwaita-icon-theme) in the editor's pixel page, shrunk to
# 48 x 48, and in the main window's preview as create makes it at 64 x 64,
# on a virtual X screen:
#   scripts/screenshot-soft-edges.sh [build-dir] [suffix]
# writes docs/screenshots/editor-soft-edges-SUFFIX.png and
# main-window-soft-edges-SUFFIX.png (SUFFIX defaults to "after"; the
# "before" pictures were taken the same way at the commit before colour and
# alpha were resampled together).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/release}
suffix=${2:-after}
picture=/usr/share/icons/Adwaita/256x256/places/user-trash.png
[ -f "$picture" ] || { echo "no $picture (apt-get install adwaita-icon-theme)" >&2; exit 1; }
command -v xvfb-run >/dev/null || { echo "needs xvfb-run (apt-get install xvfb)" >&2; exit 1; }
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target morvane-soft-edge-shot morvane-cli morvane_import_driver
shots="$root/docs/screenshots"
temp=$(mktemp -d)
trap 'rm -rf "$temp"' EXIT
mkdir -p "$temp/icons" "$temp/saved" "$temp/tmp" "$temp/shots"
env -u XDG_RUNTIME_DIR xvfb-run -a -s "-screen 0 1024x768x24" \
  "$build/editor/morvane-soft-edge-shot" "$picture" "$temp/shots" soft
cp "$temp/shots/soft-pixel.png" "$shots/editor-soft-edges-$suffix.png"
# The third image the import's library window shows is the 64 x 64 one.
"$build/cli/morvane-cli" create "$temp/icons/trash.ico" "$picture" --sizes 256,128,64 --png-from none
cp "$temp/icons/trash.ico" "$temp/icons/large.ico"
TMPDIR=$temp/tmp env -u XDG_RUNTIME_DIR xvfb-run -a -s "-screen 0 1024x768x24" \
  "$build/tests/app/driver/morvane_import_driver" "$temp/icons/trash.ico" "$temp/saved" "$temp/shots" \
  "$temp/icons/large.ico" >/dev/null
cp "$temp/shots/import-step-4-current.png" "$shots/main-window-soft-edges-$suffix.png"
echo "wrote docs/screenshots/{editor,main-window}-soft-edges-$suffix.png"
