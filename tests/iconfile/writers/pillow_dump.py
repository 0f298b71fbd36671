"""Writes what Pillow reads from a picture: "mode width height" on one line,
then the RGBA bytes of every pixel, top row first."""
import sys

from PIL import Image

with Image.open(sys.argv[1]) as picture:
    picture.load()
    rgba = picture.convert("RGBA")
    with open(sys.argv[2], "wb") as out:
        out.write(f"{picture.mode} {rgba.width} {rgba.height}\n".encode())
        out.write(rgba.tobytes())
