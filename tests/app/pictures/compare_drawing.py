"""Compares our drawing of a picture with another program's drawing of it:
each is cut to what is drawn on it (what is not white), the other's is
brought to the size of ours by an area average, and the two are compared
pixel by pixel. Prints three numbers: the share of our picture that is
drawn (not white), the mean difference per channel (0 to 255), and the
share of pixels that differ by more than 96 in some channel.
usage: compare_drawing.py OURS THEIRS"""
import sys

from PIL import Image, ImageChops


def on_white(path):
    with Image.open(path) as image:
        picture = image.convert("RGBA")
    white = Image.new("RGBA", picture.size, (255, 255, 255, 255))
    return Image.alpha_composite(white, picture).convert("RGB")


def drawn_part(picture):
    box = ImageChops.difference(picture, Image.new("RGB", picture.size, (255, 255, 255))).getbbox()
    return picture.crop(box) if box else None


ours_whole = on_white(sys.argv[1])
ours, theirs = drawn_part(ours_whole), drawn_part(on_white(sys.argv[2]))
if ours is None or theirs is None:
    print("0 255 1")
    sys.exit(0)
theirs = theirs.resize(ours.size, Image.BOX)
a, b = list(ours.getdata()), list(theirs.getdata())
drawn = sum(1 for p in ours_whole.getdata() if p != (255, 255, 255)) / (ours_whole.width * ours_whole.height)
total = sum(abs(x - y) for p, q in zip(a, b) for x, y in zip(p, q))
far = sum(1 for p, q in zip(a, b) if max(abs(x - y) for x, y in zip(p, q)) > 96)
print(f"{drawn:.4f} {total / (3 * len(a)):.2f} {far / len(a):.4f}")
