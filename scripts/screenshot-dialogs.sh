#!/usr/bin/env bash
# Photographs the main window's dialogs through the real host on a virtual
# X screen, the whole screen at a time so drop-down lists are in the
# pictures: the open dialog's preview of wine's notepad.exe, of an icon
# file with a PNG-form image, of a clip-art metafile, of a Tango SVG and of
# a damaged file,
# its filter list, the
# insert-or-overwrite question, the save-each message after taken names and
# the BMP colour list.
#   scripts/screenshot-dialogs.sh [build-dir]   (default: build/release)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/release}
notepad=/usr/lib/x86_64-linux-gnu/wine/x86_64-windows/notepad.exe
for tool in xvfb-run /usr/bin/convert import; do
  command -v "$tool" >/dev/null || { echo "needs $tool (apt-get install xvfb imagemagick)" >&2; exit 1; }
done
[ -f "$notepad" ] || { echo "needs $notepad (apt-get install libwine)" >&2; exit 1; }
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target morvane_dialogs_driver
shots="$root/docs/screenshots"
mkdir -p "$shots"
temp=$(mktemp -d /tmp/morvane-dialogs.XXXXXX)
trap 'rm -rf "$temp"' EXIT
files=$temp/files
mkdir -p "$files" "$temp/tmp"
cp "$notepad" "$files/notepad.exe"
cp "$root/tests/data/pictures/fish.wmf" "$files/clip-art.wmf"
cp /usr/share/icons/Tango/scalable/apps/internet-web-browser.svg "$files/scalable.svg"
# ImageMagick writes the 256-pixel image of an icon in PNG form.
/usr/bin/convert wizard: -resize 256x256 -background none -gravity center -extent 256x256 \
  -define icon:auto-resize=256 "$files/png-form.ico"
/usr/bin/convert wizard: -resize 48x48 -background none -gravity center -extent 48x48 \
  "$files/current.ico"
head -c 60 "$files/png-form.ico" > "$files/damaged.ico"
/usr/bin/convert wizard: -resize 64x64 -background none -gravity center -extent 64x64 \
  -define icon:auto-resize=64,48,32,16 "$files/multi.ico"
mkdir -p "$files/taken"
for n in 0 1 2 3 4 5; do cp "$files/current.ico" "$files/taken/app_$n.ico"; done
TMPDIR=$temp/tmp env -u XDG_RUNTIME_DIR xvfb-run -a -s "-screen 0 1024x768x24" \
  "$build/tests/app/driver/morvane_dialogs_driver" "$files" "$shots"
