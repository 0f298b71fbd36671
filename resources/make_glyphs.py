#!/usr/bin/python3
"""Draws the main window's button glyphs (ours, flat, one style for all).

Run with Debian's python3 (it has Pillow):  /usr/bin/python3 make_glyphs.py
Writes glyphs/<name>.png at 48 x 48 and glyphs/<name>@2x.png at 96 x 96.
Every glyph is drawn on a 96-unit grid at eight times the output size and
shrunk with a box filter, which gives clean anti-aliased edges.
"""

import os

from PIL import Image, ImageDraw, ImageFilter, ImageFont

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "glyphs")
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"

BLUE = (47, 125, 225, 255)
BLUE_DARK = (30, 78, 140, 255)
BLUE_LIGHT = (120, 180, 245, 255)
AMBER = (245, 178, 60, 255)
AMBER_LIGHT = (255, 211, 110, 255)
AMBER_DARK = (200, 132, 30, 255)
GREEN = (52, 168, 90, 255)
RED = (222, 76, 70, 255)
RED_DARK = (170, 50, 46, 255)
SLATE = (70, 80, 96, 255)
SLATE_LIGHT = (150, 160, 175, 255)
WHITE = (255, 255, 255, 255)
PAPER = (246, 248, 251, 255)
PINK = (240, 140, 150, 255)
WOOD = (250, 222, 170, 255)


class Pen:
    """Drawing on the 96-unit grid at scale s."""

    def __init__(self, size):
        self.s = size * 8 / 96.0
        self.image = Image.new("RGBA", (size * 8, size * 8), (0, 0, 0, 0))
        self.draw = ImageDraw.Draw(self.image)

    def p(self, *xy):
        return [v * self.s for v in xy]

    def rect(self, x0, y0, x1, y1, fill, radius=0, outline=None, width=0):
        self.draw.rounded_rectangle(self.p(x0, y0, x1, y1), radius=radius * self.s, fill=fill,
                                    outline=outline, width=int(width * self.s))

    def poly(self, points, fill):
        self.draw.polygon([tuple(self.p(x, y)) for x, y in points], fill=fill)

    def circle(self, cx, cy, r, fill=None, outline=None, width=0):
        self.draw.ellipse(self.p(cx - r, cy - r, cx + r, cy + r), fill=fill, outline=outline,
                          width=int(width * self.s))

    def line(self, points, fill, width, round_ends=True):
        pts = [tuple(self.p(x, y)) for x, y in points]
        w = max(1, int(width * self.s))
        self.draw.line(pts, fill=fill, width=w, joint="curve")
        if round_ends:
            for x, y in (pts[0], pts[-1]):
                r = w / 2
                self.draw.ellipse((x - r, y - r, x + r, y + r), fill=fill)

    def text(self, cx, cy, text, height, fill):
        font = ImageFont.truetype(FONT, int(height * self.s))
        self.draw.text((cx * self.s, cy * self.s), text, font=font, fill=fill, anchor="mm")


def load(pen):
    # A folder with an arrow dropping into it.
    pen.rect(8, 26, 46, 40, AMBER_DARK, radius=6)
    pen.rect(8, 32, 88, 84, AMBER, radius=8)
    pen.poly([(8, 46), (88, 46), (88, 76), (8, 76)], AMBER)
    pen.rect(8, 44, 88, 84, AMBER_LIGHT, radius=8)
    pen.rect(40, 6, 56, 40, BLUE, radius=3)
    pen.poly([(28, 36), (68, 36), (48, 60)], BLUE)


def capture(pen):
    # Corner marks of a selection around a target.
    for (x, y, dx, dy) in ((10, 10, 1, 1), (86, 10, -1, 1), (10, 86, 1, -1), (86, 86, -1, -1)):
        pen.line([(x, y + 22 * dy), (x, y), (x + 22 * dx, y)], SLATE, 8)
    pen.circle(48, 48, 22, fill=WHITE, outline=RED, width=7)
    pen.circle(48, 48, 8, fill=RED)
    pen.line([(48, 18), (48, 30)], RED, 6)
    pen.line([(48, 66), (48, 78)], RED, 6)
    pen.line([(18, 48), (30, 48)], RED, 6)
    pen.line([(66, 48), (78, 48)], RED, 6)


def modify(pen):
    # A picture card with a pencil across it.
    pen.rect(8, 14, 70, 82, PAPER, radius=8, outline=SLATE_LIGHT, width=4)
    pen.poly([(16, 72), (34, 46), (48, 64), (56, 54), (64, 72)], GREEN)
    pen.circle(52, 32, 7, fill=AMBER)
    # Pencil from top right to bottom left.
    body = [(80, 6), (92, 18), (52, 58), (40, 46)]
    pen.poly(body, AMBER)
    pen.poly([(80, 6), (86, 12), (46, 52), (40, 46)], AMBER_LIGHT)
    pen.poly([(80, 6), (92, 18), (86, 24), (74, 12)], PINK)
    pen.poly([(40, 46), (52, 58), (34, 66)], WOOD)
    pen.poly([(37, 59), (41, 63), (34, 66)], SLATE)


def save(pen):
    # A floppy disk.
    pen.poly([(10, 14), (72, 10), (86, 24), (86, 86), (10, 86)], BLUE_DARK)
    pen.rect(10, 10, 86, 86, BLUE, radius=8)
    pen.poly([(70, 10), (86, 26), (86, 10)], (0, 0, 0, 0))
    pen.rect(26, 10, 66, 36, BLUE_LIGHT, radius=3)
    pen.rect(52, 15, 60, 31, BLUE_DARK, radius=2)
    pen.rect(20, 50, 76, 86, PAPER, radius=5)
    pen.line([(30, 62), (66, 62)], SLATE_LIGHT, 4)
    pen.line([(30, 73), (58, 73)], SLATE_LIGHT, 4)


def help_(pen):
    pen.circle(48, 48, 40, fill=BLUE)
    pen.circle(48, 48, 40, outline=BLUE_DARK, width=3)
    pen.text(49, 50, "?", 58, WHITE)


def about(pen):
    pen.circle(48, 48, 40, fill=GREEN)
    pen.circle(48, 48, 40, outline=(32, 120, 62, 255), width=3)
    pen.circle(48, 28, 7, fill=WHITE)
    pen.rect(41, 41, 55, 74, WHITE, radius=4)


def home(pen):
    # A house: roof, walls, door and window.
    pen.rect(64, 14, 76, 40, RED_DARK, radius=2)
    pen.rect(20, 44, 76, 86, PAPER, radius=4, outline=SLATE_LIGHT, width=3)
    pen.line([(8, 50), (48, 12), (88, 50)], RED, 12)
    pen.rect(40, 58, 56, 86, BLUE, radius=3)
    pen.circle(52, 73, 2, fill=WHITE)
    pen.rect(60, 56, 70, 66, BLUE_LIGHT, radius=2)


GLYPHS = {
    "load": load,
    "capture": capture,
    "modify": modify,
    "save": save,
    "help": help_,
    "about": about,
    "home": home,
}


def render(draw_glyph, size):
    pen = Pen(size)
    draw_glyph(pen)
    art = pen.image
    # A soft shadow under every glyph, the same for all.
    alpha = art.getchannel("A")
    shadow = Image.new("RGBA", art.size, (20, 30, 50, 0))
    shadow.putalpha(alpha.point(lambda a: a * 60 // 255))
    shadow = shadow.filter(ImageFilter.GaussianBlur(2.0 * pen.s))
    canvas = Image.new("RGBA", art.size, (0, 0, 0, 0))
    canvas.alpha_composite(shadow, (0, int(2 * pen.s)))
    canvas.alpha_composite(art)
    return canvas.resize((size, size), Image.Resampling.BOX)


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, draw_glyph in GLYPHS.items():
        render(draw_glyph, 48).save(os.path.join(OUT, name + ".png"), optimize=True)
        render(draw_glyph, 96).save(os.path.join(OUT, name + "@2x.png"), optimize=True)


if __name__ == "__main__":
    main()
