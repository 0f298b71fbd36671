"""Pillow's own premultiplied area average of a picture, as a reference for
resampling with alpha: box_average.py PICTURE SIDE OUT.png writes the
picture reduced to SIDE x SIDE by convert("RGBa").resize(BOX), made
straight again (RGBA).

Pillow's box filter takes a source pixel whole or not at all (by its
centre), which is the area average only when the sides divide evenly. So
the picture is first repeated k times each way (nearest), k the smallest
factor that makes its sides multiples of SIDE; the box then covers whole
pixels and gives the exact area average of the picture."""
import math
import sys

from PIL import Image

side = int(sys.argv[2])
with Image.open(sys.argv[1]) as picture:
    premultiplied = picture.convert("RGBA").convert("RGBa")
    kx = side // math.gcd(premultiplied.width, side)
    ky = side // math.gcd(premultiplied.height, side)
    if kx > 1 or ky > 1:
        premultiplied = premultiplied.resize(
            (premultiplied.width * kx, premultiplied.height * ky), Image.NEAREST)
    reduced = premultiplied.resize((side, side), Image.BOX)
    reduced.convert("RGBA").save(sys.argv[3])
