#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Draws Morvane's own icon: a blue tile holding a four-by-four mosaic of
icon pixels, one of them picked up by a square cursor.

Run with Debian's python3 (it has Pillow):  /usr/bin/python3 make_app_icon.py
Writes app_icon/morvane-<size>.png at the freedesktop hicolor sizes and
app_icon/morvane.svg, both from one list of shapes on a 256-unit grid. Each
PNG is drawn at eight times its size and shrunk with a box filter.
"""

import os

from PIL import Image, ImageDraw

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "app_icon")
SIZES = (16, 22, 24, 32, 48, 64, 128, 256)
GRID = 256

BLUE = (47, 125, 225)
BLUE_DARK = (30, 78, 140)
BLUE_LIGHT = (120, 180, 245)
AMBER = (245, 178, 60)
RED = (222, 76, 70)
GREEN = (52, 168, 90)
PAPER = (246, 248, 251)
SLATE = (70, 80, 96)

# The mosaic, row by row: a small sun over green hills on white.
P, A, R, G = PAPER, AMBER, RED, GREEN
MOSAIC = (
    (P, P, A, P),
    (P, A, R, A),
    (G, P, A, P),
    (G, G, G, G),
)
CELL = 40
GAP = 6
ORIGIN = (GRID - (4 * CELL + 3 * GAP)) // 2


def shapes():
    """(kind, box or points, colour, radius) on the 256-unit grid."""
    items = [
        ("rect", (12, 12, 244, 244), BLUE_DARK, 48),
        ("rect", (20, 20, 236, 236), BLUE, 42),
        ("rect", (20, 20, 236, 72), BLUE_LIGHT, 42),
        ("rect", (20, 46, 236, 90), BLUE, 0),
    ]
    for row, colours in enumerate(MOSAIC):
        for column, colour in enumerate(colours):
            x = ORIGIN + column * (CELL + GAP)
            y = ORIGIN + row * (CELL + GAP)
            items.append(("rect", (x, y, x + CELL, y + CELL), colour, 6))
    # The picked cell (row 1, column 2) framed, and the arrow that picked it.
    x = ORIGIN + 2 * (CELL + GAP)
    y = ORIGIN + 1 * (CELL + GAP)
    items.append(("frame", (x - 7, y - 7, x + CELL + 7, y + CELL + 7), SLATE, 10))
    tip = (x + CELL - 4, y + CELL - 4)
    items.append(("poly", [tip, (tip[0] + 58, tip[1] + 22), (tip[0] + 34, tip[1] + 30),
                           (tip[0] + 22, tip[1] + 58)], SLATE))
    items.append(("poly", [(tip[0] + 10, tip[1] + 10), (tip[0] + 42, tip[1] + 23),
                           (tip[0] + 28, tip[1] + 28), (tip[0] + 23, tip[1] + 42)], PAPER))
    return items


def draw_png(size):
    scale = size * 8 / GRID
    image = Image.new("RGBA", (size * 8, size * 8), (0, 0, 0, 0))
    draw = ImageDraw.Draw(image)

    def box(b):
        return [v * scale for v in b]

    for kind, where, colour, *rest in shapes():
        fill = colour + (255,)
        if kind == "rect":
            draw.rounded_rectangle(box(where), radius=rest[0] * scale, fill=fill)
        elif kind == "frame":
            draw.rounded_rectangle(box(where), radius=rest[0] * scale, outline=fill,
                                   width=max(1, round(8 * scale)))
        else:
            draw.polygon([(px * scale, py * scale) for px, py in where], fill=fill)
    return image.resize((size, size), Image.BOX)


def hex_colour(colour):
    return "#%02x%02x%02x" % colour


def write_svg(path):
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" '
             'viewBox="0 0 %d %d">' % (GRID, GRID, GRID, GRID)]
    for kind, where, colour, *rest in shapes():
        if kind in ("rect", "frame"):
            x0, y0, x1, y1 = where
            paint = ('fill="%s"' % hex_colour(colour) if kind == "rect" else
                     'fill="none" stroke="%s" stroke-width="8"' % hex_colour(colour))
            inset = 4 if kind == "frame" else 0
            lines.append('  <rect x="%g" y="%g" width="%g" height="%g" rx="%g" %s/>' %
                         (x0 + inset, y0 + inset, x1 - x0 - 2 * inset, y1 - y0 - 2 * inset,
                          max(0, rest[0] - inset), paint))
        else:
            points = " ".join("%g,%g" % point for point in where)
            lines.append('  <polygon points="%s" fill="%s"/>' % (points, hex_colour(colour)))
    lines.append("</svg>")
    with open(path, "w", encoding="utf-8") as out:
        out.write("\n".join(lines) + "\n")


def main():
    os.makedirs(OUT, exist_ok=True)
    for size in SIZES:
        draw_png(size).save(os.path.join(OUT, "morvane-%d.png" % size), optimize=True)
    write_svg(os.path.join(OUT, "morvane.svg"))


if __name__ == "__main__":
    main()
