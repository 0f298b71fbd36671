#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Photographs the main window under a window manager (openbox) on a virtual
# X screen, its own icon in the title bar, into
# docs/screenshots/main-window-desktop.png, and lays out the program's icon
# at every size it is drawn at into docs/screenshots/app-icon-sizes.png.
#   scripts/screenshot-desktop.sh [build-dir]   (default: build/release)
# Needs openbox (apt-get install openbox), which nothing else needs.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/release}
for tool in xvfb-run openbox /usr/bin/import /usr/bin/convert /usr/bin/python3; do
  command -v "$tool" >/dev/null || { echo "needs $tool (apt-get install xvfb openbox imagemagick python3-pil)" >&2; exit 1; }
done
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DMORVANE_BUILD_TESTS=OFF -DMORVANE_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --target morvane
shots="$root/docs/screenshots"
mkdir -p "$shots"
full=$(mktemp --suffix=.png)
# A private temporary folder, so the shot never touches the user's own one.
temp=$(mktemp -d)
trap 'rm -f "$full"; rm -rf "$temp"' EXIT
TMPDIR=$temp env -u XDG_RUNTIME_DIR -u WAYLAND_DISPLAY xvfb-run -a -s "-screen 0 800x600x24" bash -c '
  openbox & wm=$!
  sleep 1
  "$1" & program=$!
  sleep 3
  /usr/bin/import -window root "$2"
  kill $program $wm
' _ "$build/app/morvane" "$full"
# The window with openbox's frame and title bar is all there is on the
# black screen: trim the black away.
/usr/bin/convert "$full" -trim +repage -strip "$shots/main-window-desktop.png"
/usr/bin/python3 - "$root/resources/app_icon" "$shots/app-icon-sizes.png" <<'PY'
import sys
from PIL import Image, ImageDraw
folder, out = sys.argv[1], sys.argv[2]
sizes = (16, 22, 24, 32, 48, 64, 128, 256)
gap = 16
sheet = Image.new("RGBA", (sum(sizes) + gap * (len(sizes) + 1), 256 + 2 * gap + 14), (236, 239, 243, 255))
draw = ImageDraw.Draw(sheet)
x = gap
for size in sizes:
    with Image.open(f"{folder}/morvane-{size}.png") as icon:
        sheet.alpha_composite(icon.convert("RGBA"), (x, gap + 256 - size))
    draw.text((x, gap + 256 + 4), str(size), fill=(70, 80, 96, 255))
    x += size + gap
sheet.save(out, optimize=True)
PY
echo "wrote $shots/main-window-desktop.png and $shots/app-icon-sizes.png"
