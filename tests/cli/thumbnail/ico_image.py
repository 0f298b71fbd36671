"""Writes, as a PNG, the image of an ICO file that Pillow picks for a size
(the deepest of that size), resized with Pillow's bilinear filter (a
triangle as wide as the shrink, close to an area average) when asked:
    ico_image.py ICON.ico SIDE OUTPUT.png [RESIZED_SIDE]"""
import sys

from PIL import Image

with Image.open(sys.argv[1]) as icon:
    side = int(sys.argv[2])
    icon.size = (side, side)
    icon.load()
    picture = icon.convert("RGBA")
    if len(sys.argv) > 4:
        resized = int(sys.argv[4])
        picture = picture.resize((resized, resized), Image.BILINEAR)
    picture.save(sys.argv[3])
