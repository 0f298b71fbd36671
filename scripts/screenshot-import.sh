#!/usr/bin/env bash
# Photographs the import road on a virtual X screen: a multi-image ICO file
# made by ImageMagick is loaded through the open dialog, its third icon is
# chosen in the library window and saved under a new name. Writes
# docs/screenshots/import-step-*.png and docs/screenshots/main-window-icon.png.
#   scripts/screenshot-import.sh [build-dir]   (default: build/release)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/release}
for tool in xvfb-run /usr/bin/convert; do
  command -v "$tool" >/dev/null || { echo "needs $tool (apt-get install xvfb imagemagick)" >&2; exit 1; }
done
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target morvane_import_driver
shots="$root/docs/screenshots"
mkdir -p "$shots"
# A folder of its own with a plain name (the dialogs show it), so the run
# never touches the user's own temporary folder.
temp=/tmp/morvane-demo
mkdir "$temp" || { echo "$temp exists: remove it first" >&2; exit 1; }
trap 'rm -rf "$temp"' EXIT
mkdir -p "$temp/icons" "$temp/large" "$temp/saved" "$temp/tmp"
# ImageMagick's own wizard picture, its white made transparent, at six sizes.
/usr/bin/convert wizard: -fuzz 8% -transparent white -trim +repage -resize 256x256 \
  -background none -gravity center -extent 256x256 \
  -define icon:auto-resize=256,128,64,48,32,16 "$temp/icons/wizard.ico"
/usr/bin/convert wizard: -fuzz 8% -transparent white -trim +repage -resize 200x200 \
  -background none -gravity center -extent 200x200 "$temp/large/wizard-200.ico"
TMPDIR=$temp/tmp env -u XDG_RUNTIME_DIR xvfb-run -a -s "-screen 0 1024x768x24" \
  "$build/tests/app/driver/morvane_import_driver" "$temp/icons/wizard.ico" "$temp/saved" "$shots" \
  "$temp/large/wizard-200.ico"
/usr/bin/icotool -l "$temp/saved/third.ico" 2>/dev/null || true
