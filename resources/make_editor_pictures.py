#!/usr/bin/python3
"""Draws the icon editor's pictures (ours): the six background patterns, the
two monochrome cursors, the eyedropper and the tool glyphs.

Run with Debian's python3 (it has Pillow):  /usr/bin/python3 make_editor_pictures.py
Writes editor/*.png. The patterns and cursors are drawn pixel by pixel at
their own size; the eyedropper and the glyphs are drawn at eight times their
size and shrunk with a box filter, like the main window's glyphs.
"""

import math
import os
import random

from PIL import Image, ImageDraw, ImageFilter

from make_glyphs import Pen as GlyphPen

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "editor")

PEACH = (255, 222, 196)
CYAN = (206, 240, 242)
WHITE = (255, 255, 255)
LIGHT_GREY = (204, 204, 204)


# ---------------------------------------------------------------- patterns

def lattice_noise(size, cells, seed):
    """Smooth noise in [0, 1] over a size x size tile that wraps at its
    edges: random values on a cells x cells lattice, blended by a cosine."""
    rng = random.Random(seed)
    grid = [[rng.random() for _ in range(cells)] for _ in range(cells)]

    def ease(t):
        return (1 - math.cos(t * math.pi)) / 2

    out = [[0.0] * size for _ in range(size)]
    for y in range(size):
        v = y * cells / size
        y0 = int(v) % cells
        y1 = (y0 + 1) % cells
        ty = ease(v - int(v))
        for x in range(size):
            u = x * cells / size
            x0 = int(u) % cells
            x1 = (x0 + 1) % cells
            tx = ease(u - int(u))
            top = grid[y0][x0] * (1 - tx) + grid[y0][x1] * tx
            bottom = grid[y1][x0] * (1 - tx) + grid[y1][x1] * tx
            out[y][x] = top * (1 - ty) + bottom * ty
    return out


def texture(size, base, light, dark, seed, grain):
    """A tileable mottled texture between dark and light around base."""
    octaves = [(3, 0.45), (6, 0.28), (12, 0.17), (24, 0.10)]
    layers = [lattice_noise(size, cells, seed + i) for i, (cells, _) in enumerate(octaves)]
    rng = random.Random(seed * 7 + 1)
    image = Image.new("RGB", (size, size))
    pixels = image.load()
    for y in range(size):
        for x in range(size):
            n = sum(layer[y][x] * weight for layer, (_, weight) in zip(layers, octaves))
            n += (rng.random() - 0.5) * grain
            n = min(1.0, max(0.0, n))
            if n < 0.5:
                t = n / 0.5
                colour = [d + (b - d) * t for d, b in zip(dark, base)]
            else:
                t = (n - 0.5) / 0.5
                colour = [b + (l - b) * t for b, l in zip(base, light)]
            pixels[x, y] = tuple(int(round(c)) for c in colour)
    return image


def checker(size, square, first, second, soft):
    """size x size checker of square-pixel squares, first colour at the top
    left. Soft edges: each pixel averages the checker over a two-pixel box
    centred on it (wrapping), so the rows and columns along a border mix a
    quarter of the neighbouring colour in."""
    image = Image.new("RGB", (size, size))
    pixels = image.load()
    steps = 8

    def cell(fx, fy):
        return (int(fx // square) + int(fy // square)) % 2

    for y in range(size):
        for x in range(size):
            if not soft:
                pixels[x, y] = second if cell(x, y) else first
                continue
            total = 0
            for sy in range(2 * steps):
                for sx in range(2 * steps):
                    fx = (x - 0.5 + (sx + 0.5) / steps) % size
                    fy = (y - 0.5 + (sy + 0.5) / steps) % size
                    total += cell(fx, fy)
            t = total / (4 * steps * steps)
            pixels[x, y] = tuple(int(round(a + (b - a) * t)) for a, b in zip(first, second))
    return image


PATTERNS = {
    # Image5 and Image9: the two textures, tiled every 79 pixels.
    "pattern_blue": lambda: texture(79, (74, 118, 196), (150, 190, 238), (30, 62, 128), 11, 0.10),
    "pattern_tan": lambda: texture(79, (206, 176, 132), (240, 220, 184), (150, 118, 78), 23, 0.16),
    # ImageTrans1, Image10, Image12, Image11.
    "pattern_peach8": lambda: checker(32, 8, PEACH, CYAN, soft=False),
    "pattern_peach4": lambda: checker(16, 4, PEACH, CYAN, soft=True),
    "pattern_grey4": lambda: checker(16, 4, WHITE, LIGHT_GREY, soft=True),
    "pattern_grey8": lambda: checker(32, 8, WHITE, LIGHT_GREY, soft=False),
}


# ---------------------------------------------------------------- cursors

def monochrome_cursor(draw_shape, hot_spot):
    """A 32 x 32 cursor in black and white: the shape white, a one-pixel
    black outline around it, the rest transparent; the hot spot black."""
    shape = Image.new("L", (32, 32), 0)
    draw_shape(ImageDraw.Draw(shape))
    grown = shape.filter(ImageFilter.MaxFilter(3))
    cursor = Image.new("RGBA", (32, 32), (0, 0, 0, 0))
    pixels = cursor.load()
    inside = shape.load()
    outline = grown.load()
    for y in range(32):
        for x in range(32):
            if inside[x, y] == 255:
                pixels[x, y] = (255, 255, 255, 255)
            elif inside[x, y] == 128 or outline[x, y] == 255:
                pixels[x, y] = (0, 0, 0, 255)
    pixels[hot_spot] = (0, 0, 0, 255)
    return cursor


def along(tip, start, end, half_width):
    """The corners of a band along the cursor's diagonal (up and to the
    right of the tip), from start to end units from the tip."""
    ux, uy = 1 / math.sqrt(2), -1 / math.sqrt(2)
    nx, ny = -uy, ux
    x0, y0 = tip[0] + ux * start, tip[1] + uy * start
    x1, y1 = tip[0] + ux * end, tip[1] + uy * end
    return [(x0 + nx * half_width, y0 + ny * half_width), (x1 + nx * half_width, y1 + ny * half_width),
            (x1 - nx * half_width, y1 - ny * half_width), (x0 - nx * half_width, y0 - ny * half_width)]


def getc_shape(draw):
    # An eyedropper whose tip is the hot spot (8, 23): a glass tube, a
    # collar and a rubber bulb. The silhouette is white; the liquid, the
    # collar and the bulb are black inside a white rim.
    tip = (8.5, 22.5)
    draw.polygon(along(tip, 1.0, 13.0, 2.0), fill=255)       # the glass tube
    draw.polygon(along(tip, 12.0, 15.5, 4.6), fill=255)      # the collar
    draw.polygon(along(tip, 15.0, 23.0, 3.4), fill=255)      # the bulb
    draw.ellipse((20, 1, 29, 10), fill=255)
    draw.polygon(along(tip, 2.5, 12.0, 0.8), fill=128)       # the liquid
    draw.polygon(along(tip, 13.0, 14.5, 3.4), fill=128)
    draw.polygon(along(tip, 16.0, 22.5, 2.2), fill=128)
    draw.ellipse((21.5, 2.5, 27.5, 8.5), fill=128)


def fillc_shape(draw):
    # A tipped paint bucket pouring a drop whose end is the hot spot (8, 22).
    draw.polygon([(13, 9), (22, 4), (28, 14), (19, 19)], fill=255)  # the bucket
    draw.line([(15, 10), (22, 6)], fill=128, width=1)  # the paint's surface
    draw.arc((17, 1, 29, 13), 200, 340, fill=255, width=1)  # the handle
    draw.line([(12, 10), (9, 14), (9, 20)], fill=255, width=2)  # the pouring paint
    draw.ellipse((8, 17, 11, 21), fill=255)


CURSORS = {
    "cursor_getc": (getc_shape, (8, 23)),
    "cursor_fillc": (fillc_shape, (8, 22)),
}


# ---------------------------------------------------------------- glyphs

SLATE = (60, 70, 86, 255)
GLASS = (214, 232, 246, 255)
GLASS_EDGE = (96, 128, 160, 255)
BULB = (206, 62, 58, 255)
BULB_DARK = (150, 40, 38, 255)
PAINT = (47, 125, 225, 255)
PAINT_DARK = (30, 78, 140, 255)
METAL = (190, 198, 210, 255)
METAL_DARK = (110, 120, 136, 255)
WOOD = (246, 196, 96, 255)
WOOD_DARK = (196, 140, 48, 255)
GREEN = (52, 150, 80, 255)


class Pen(GlyphPen):
    """The main window's glyph pen on a width x height picture (the 96-unit
    grid follows the width), with outlined polygons and arcs."""

    def __init__(self, width, height):
        super().__init__(width)
        self.size = (width, height)
        self.image = Image.new("RGBA", (width * 8, height * 8), (0, 0, 0, 0))
        self.draw = ImageDraw.Draw(self.image)

    def poly(self, points, fill, outline=None, width=0):
        super().poly(points, fill)
        if outline:
            self.line(points + [points[0]], outline, width)

    def arc(self, box, start, end, fill, width):
        self.draw.arc(self.p(*box), start, end, fill=fill, width=int(width * self.s))

    def done(self):
        return self.image.resize(self.size, Image.Resampling.BOX)


def eyedropper(pen):
    # Tip at the lower left, bulb at the upper right, on a 96-unit square
    # (the picture is a little taller than wide; the grid follows the width).
    pen.line([(14, 92), (30, 76)], GLASS_EDGE, 6)
    pen.line([(26, 80), (58, 48)], GLASS_EDGE, 17)
    pen.line([(26, 80), (58, 48)], GLASS, 11)
    pen.line([(24, 82), (44, 62)], PAINT, 6)
    pen.poly([(52, 34), (74, 56), (66, 64), (44, 42)], METAL, METAL_DARK, 3)
    pen.circle(76, 30, 17, fill=BULB)
    pen.circle(76, 30, 17, outline=BULB_DARK, width=3)
    pen.circle(70, 24, 5, fill=(240, 140, 130, 255))


def bucket(pen):
    # A tipped bucket pouring paint onto the lower left.
    pen.poly([(26, 34), (62, 14), (86, 56), (50, 76)], METAL, METAL_DARK, 5)
    pen.poly([(30, 36), (60, 20), (66, 30), (36, 46)], PAINT)
    pen.arc((40, 0, 92, 52), 200, 340, SLATE, 5)
    pen.line([(26, 40), (14, 56), (14, 80)], PAINT, 10)
    pen.circle(14, 84, 8, fill=PAINT_DARK)


def pencil(pen):
    pen.poly([(66, 10), (86, 30), (36, 80), (16, 60)], WOOD, WOOD_DARK, 4)
    pen.poly([(66, 10), (86, 30), (78, 38), (58, 18)], BULB, BULB_DARK, 4)
    pen.poly([(16, 60), (36, 80), (8, 88)], (250, 226, 190, 255), WOOD_DARK, 4)
    pen.poly([(10, 78), (18, 86), (8, 88)], SLATE)


def curved_arrow(pen, mirrored):
    # An arc over the top from the right, its head pointing down at the left.
    def m(x):
        return 96 - x if mirrored else x

    points = []
    for i in range(0, 19):
        a = math.radians(i * 10)
        points.append((m(52 + 30 * math.cos(a)), 60 - 30 * math.sin(a)))
    pen.line(points[:-2], GREEN, 12)
    pen.poly([(m(6), 54), (m(38), 54), (m(22), 82)], GREEN)


GLYPHS = {
    "tool_fill": (bucket, 20, 20),
    "tool_pen": (pencil, 20, 20),
    "undo": (lambda pen: curved_arrow(pen, False), 20, 20),
    "redo": (lambda pen: curved_arrow(pen, True), 20, 20),
}


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, make in PATTERNS.items():
        make().save(os.path.join(OUT, name + ".png"), optimize=True)
    for name, (shape, hot_spot) in CURSORS.items():
        monochrome_cursor(shape, hot_spot).save(os.path.join(OUT, name + ".png"), optimize=True)
    pen = Pen(26, 29)
    eyedropper(pen)
    pen.done().save(os.path.join(OUT, "eyedropper.png"), optimize=True)
    for name, (draw, width, height) in GLYPHS.items():
        for scale, suffix in ((1, ""), (2, "@2x")):
            pen = Pen(width * scale, height * scale)
            draw(pen)
            pen.done().save(os.path.join(OUT, name + suffix + ".png"), optimize=True)


if __name__ == "__main__":
    main()
