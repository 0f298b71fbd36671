#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# How sharp the small sizes of real SVG icons come out, side by side in one
# run: create (each size drawn from the vector), ImageMagick's convert with
# icon:auto-resize, and librsvg's 256 drawing shrunk by an area average
# (premultiplied box filter). Measures, over white:
#   edge   the mean edge contrast: the mean absolute difference of
#          luminance between neighbouring pixels (right and down), 0 to 255;
#   diff   the mean absolute difference per channel from rsvg-convert's
#          own drawing at that size.
# Also writes the 8x zoomed pictures (convert | area average | create) of
# each size of the first icon to OUT (default docs/screenshots).
#
#   bench/svg/sharpness.py [path/to/morvane-cli] [OUT]
import os
import subprocess
import sys
import tempfile

from PIL import Image

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SIDES = [16, 24, 32]
ICONS = [
    "/usr/share/icons/Tango/scalable/places/user-home.svg",
    os.path.join(ROOT, "resources/app_icon/morvane.svg"),
    "/usr/share/icons/hicolor/scalable/apps/gvim.svg",
    "/usr/share/icons/Tango/scalable/apps/internet-web-browser.svg",
    "/usr/share/icons/Tango/scalable/devices/computer.svg",
]


def over_white(picture):
    ground = Image.new("RGBA", picture.size, (255, 255, 255, 255))
    return Image.alpha_composite(ground, picture.convert("RGBA")).convert("RGB")


def edge(picture):
    grey = over_white(picture).convert("L")
    w, h = grey.size
    p = grey.load()
    total, count = 0, 0
    for y in range(h):
        for x in range(w):
            if x + 1 < w:
                total += abs(p[x, y] - p[x + 1, y])
                count += 1
            if y + 1 < h:
                total += abs(p[x, y] - p[x, y + 1])
                count += 1
    return total / count


def diff(a, b):
    a, b = over_white(a).tobytes(), over_white(b).tobytes()
    return sum(abs(x - y) for x, y in zip(a, b)) / len(a)


def rsvg(icon, side, path):
    subprocess.run(["rsvg-convert", "-w", str(side), "-h", str(side), "-o", path, icon], check=True)
    return Image.open(path).convert("RGBA")


def main():
    cli = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build/cli/morvane-cli")
    out = sys.argv[2] if len(sys.argv) > 2 else os.path.join(ROOT, "docs/screenshots")
    sizes = ",".join(map(str, SIDES))
    totals = {k: {s: [0.0, 0.0] for s in SIDES} for k in ("convert", "area", "create", "rsvg")}
    with tempfile.TemporaryDirectory() as work:
        for number, icon in enumerate(ICONS):
            subprocess.run([cli, "create", "--force", "--png-from", "none", "--sizes", sizes,
                            f"{work}/ours.ico", icon], check=True)
            subprocess.run(["/usr/bin/convert", "-background", "none", icon, "-define",
                            "icon:auto-resize=" + sizes, f"{work}/im.ico"], check=True)
            big = rsvg(icon, 256, f"{work}/256.png")
            ours_ico, im_ico = Image.open(f"{work}/ours.ico"), Image.open(f"{work}/im.ico")
            for side in SIDES:
                pictures = {
                    "convert": im_ico.ico.getimage((side, side)).convert("RGBA"),
                    "area": big.convert("RGBa").resize((side, side), Image.BOX).convert("RGBA"),
                    "create": ours_ico.ico.getimage((side, side)).convert("RGBA"),
                    "rsvg": rsvg(icon, side, f"{work}/{side}.png"),
                }
                for name, picture in pictures.items():
                    totals[name][side][0] += edge(picture) / len(ICONS)
                    totals[name][side][1] += diff(picture, pictures["rsvg"]) / len(ICONS)
                if number == 0:
                    zoom = Image.new("RGB", (3 * side * 8 + 16, side * 8), (128, 128, 128))
                    for i, name in enumerate(("convert", "area", "create")):
                        panel = over_white(pictures[name]).resize((side * 8, side * 8), Image.NEAREST)
                        zoom.paste(panel, (i * (side * 8 + 8), 0))
                    zoom.save(os.path.join(out, f"svg-sharpness-{side}.png"))
    print(f"mean over {len(ICONS)} icons; edge = mean edge contrast, diff = mean difference "
          "from rsvg-convert at that size (0 to 255)")
    print(f"{'size':>4} " + " ".join(f"{n + ' edge':>13} {n + ' diff':>13}"
                                    for n in ("convert", "area", "create", "rsvg")))
    for side in SIDES:
        print(f"{side:>4} " + " ".join(f"{totals[n][side][0]:13.2f} {totals[n][side][1]:13.2f}"
                                        for n in ("convert", "area", "create", "rsvg")))


if __name__ == "__main__":
    main()
