"""Writes what Pillow reads from a picture to standard output: "mode width
height" on one line, then the RGBA bytes of every pixel, top row first."""
import sys

from PIL import Image

with Image.open(sys.argv[1]) as picture:
    picture.load()
    mode = picture.mode
    rgba = picture.convert("RGBA")
    out = sys.stdout.buffer
    out.write(f"{mode} {rgba.width} {rgba.height}\n".encode())
    out.write(rgba.tobytes())
    out.flush()
