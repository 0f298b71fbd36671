#!/usr/bin/env bash
# Writes drawn/NAME.png for each metafile here: the picture as LibreOffice
# draws it (Draw's PNG export, headless), cut to what is drawn (the export
# is a whole page with the picture in its middle) and put on white. The
# tests compare our drawing of each metafile with these. Run once by hand
# (LibreOffice is not needed by the tests):
#   apt-get install libreoffice-draw-nogui
#   tests/data/pictures/make_drawn_references.sh
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$here"/*.wmf "$work"/
(cd "$work" && soffice --headless --convert-to png ./*.wmf >/dev/null)
mkdir -p "$here/drawn"
for page in "$work"/*.png; do
  /usr/bin/python3 - "$page" "$here/drawn/$(basename "$page")" <<'PY'
import sys
from PIL import Image, ImageChops
page = Image.open(sys.argv[1]).convert("RGBA")
white = Image.new("RGBA", page.size, (255, 255, 255, 255))
picture = Image.alpha_composite(white, page).convert("RGB")
box = ImageChops.difference(picture, Image.new("RGB", picture.size, (255, 255, 255))).getbbox()
picture.crop(box).save(sys.argv[2], optimize=True)
PY
done
