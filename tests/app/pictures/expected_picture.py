"""Writes what a picture should look like once it reaches the editor: the
picture as Pillow reads it, flattened onto (254, 255, 255) when asked, and
reduced by an area average in which partly covered pixels count by the part
covered (written out here, independent of our stretch; Pillow's own BOX
filter counts a pixel wholly or not at all), saved as PNG.
usage: expected_picture.py SOURCE WIDTH HEIGHT FLATTEN OUT"""
import math
import sys

from PIL import Image


def weights(source, target):
    """For each target index, the (source index, weight) pairs covering it."""
    scale = source / target
    result = []
    for t in range(target):
        start, end = t * scale, (t + 1) * scale
        pairs = []
        s = math.floor(start)
        while s < end:
            w = min(end, s + 1) - max(start, s)
            if w > 0:
                pairs.append((min(s, source - 1), w))
            s += 1
        result.append(pairs)
    return result


def reduce(picture, width, height):
    w0, h0 = picture.size
    pixels = list(picture.getdata())
    rows = [pixels[y * w0:(y + 1) * w0] for y in range(h0)]
    columns = weights(w0, width)
    wide = [[tuple(sum(row[s][c] * w for s, w in pairs) / sum(w for _, w in pairs) for c in range(3))
             for pairs in columns] for row in rows]
    out = []
    for pairs in weights(h0, height):
        total = sum(w for _, w in pairs)
        for x in range(width):
            out.append(tuple(int(sum(wide[s][x][c] * w for s, w in pairs) / total + 0.5) for c in range(3)))
    result = Image.new("RGB", (width, height))
    result.putdata(out)
    return result


source, width, height, flatten, out = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), sys.argv[4] == "1", sys.argv[5]
with Image.open(source) as image:
    image.seek(0)
    picture = image.convert("RGBA")
if flatten:
    background = Image.new("RGBA", picture.size, (254, 255, 255, 255))
    picture = Image.alpha_composite(background, picture)
picture = picture.convert("RGB")
if picture.size != (width, height):
    picture = reduce(picture, width, height)
picture.save(out)
