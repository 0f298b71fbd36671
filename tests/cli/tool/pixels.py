# Prints the size and the RGBA bytes (hex) of a picture as Pillow reads it:
# "WIDTH HEIGHT" on the first line, the pixels on the second.
import sys
from PIL import Image

image = Image.open(sys.argv[1])
image.load()
rgba = image.convert("RGBA")
print(rgba.width, rgba.height)
print(rgba.tobytes().hex())
