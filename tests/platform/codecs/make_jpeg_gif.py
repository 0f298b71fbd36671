"""Writes JPEG files with Pillow (<name>.jpg and Pillow's own RGB reading,
<name>.rgb) and GIF files with the small writer below (<name>.gif and a
description of every frame, <name>.frames)."""
import sys
from pathlib import Path

from PIL import Image

out = Path(sys.argv[1])
W, H = 23, 17


def picture(mode):
    image = Image.new("RGB", (W, H))
    image.putdata([((x * 11) % 256, (y * 15) % 256, ((x + y) * 6) % 256) for y in range(H) for x in range(W)])
    return image.convert(mode)


def save_jpeg(name, mode, **options):
    picture(mode).save(out / f"{name}.jpg", quality=92, **options)
    with Image.open(out / f"{name}.jpg") as back:
        (out / f"{name}.rgb").write_bytes(back.convert("RGB").tobytes())
    # libjpeg's own reading at a quarter of the size (6 x 5), as Pillow's
    # draft mode asks for it: <name>_quarter.rgb.
    with Image.open(out / f"{name}.jpg") as back:
        back.draft(back.mode, (5, 4))  # Pillow takes 1/4 for this request
        assert back.size == (6, 5), back.size
        (out / f"{name}_quarter.rgb").write_bytes(back.convert("RGB").tobytes())


save_jpeg("colour", "RGB")
save_jpeg("grey", "L")
save_jpeg("progressive", "RGB", progressive=True)
save_jpeg("subsampled", "RGB", subsampling=2)
save_jpeg("cmyk", "CMYK")


def lzw(indices, min_code_size=8):
    """Codes of a fixed width: a clear code before the table would grow."""
    clear, end = 1 << min_code_size, (1 << min_code_size) + 1
    width = min_code_size + 1
    codes = []
    for i, index in enumerate(indices):
        if i % ((1 << width) - end - 2) == 0:
            codes.append(clear)
        codes.append(index)
    codes.append(end)
    bits, count, data = 0, 0, bytearray()
    for code in codes:
        bits |= code << count
        count += width
        while count >= 8:
            data.append(bits & 0xFF)
            bits >>= 8
            count -= 8
    if count:
        data.append(bits)
    blocks = bytearray([min_code_size])
    for start in range(0, len(data), 255):
        chunk = data[start:start + 255]
        blocks += bytes([len(chunk)]) + chunk
    return bytes(blocks + b"\x00")


def table(colours):
    return bytes(v for c in colours for v in c)


def write_gif(name, screen, global_colours, frames):
    data = bytearray(b"GIF89a")
    data += screen[0].to_bytes(2, "little") + screen[1].to_bytes(2, "little")
    data += bytes([0xF7, 0, 0]) + table(global_colours)
    lines = []
    for f in frames:
        if f.get("gce"):
            transparent, delay, disposal = f["gce"]
            flags = (disposal << 2) | (1 if transparent >= 0 else 0)
            data += bytes([0x21, 0xF9, 4, flags]) + delay.to_bytes(2, "little") + bytes([max(transparent, 0), 0])
        left, top, w, h = f["rect"]
        local = f.get("local")
        flags = (0x80 | 7 if local else 0) | (0x40 if f.get("interlace") else 0)
        data += b"\x2C" + b"".join(v.to_bytes(2, "little") for v in (left, top, w, h)) + bytes([flags])
        if local:
            data += table(local)
        rows = [f["indices"][y * w:(y + 1) * w] for y in range(h)]
        order = list(range(h))
        if f.get("interlace"):
            order = list(range(0, h, 8)) + list(range(4, h, 8)) + list(range(2, h, 4)) + list(range(1, h, 2))
        data += lzw([i for y in order for i in rows[y]])
        colours = local or global_colours
        transparent = f["gce"][0] if f.get("gce") else -1
        delay = f["gce"][1] if f.get("gce") else 0
        disposal = f["gce"][2] if f.get("gce") else 0
        lines.append(" ".join(str(v) for v in (left, top, w, h, transparent, delay, disposal)) + " " +
                     " ".join("%02x%02x%02x" % colours[i] for i in f["indices"]))
    data += b"\x3B"
    (out / f"{name}.gif").write_bytes(bytes(data))
    (out / f"{name}.frames").write_text(f"{screen[0]} {screen[1]}\n" + "\n".join(lines) + "\n")


grey = [(i, i, i) for i in range(256)]
warm = [(255 - i, i // 2, 40) for i in range(256)]
write_gif("single", (5, 4), grey, [{"rect": (0, 0, 5, 4), "indices": [x * 40 + y for y in range(4) for x in range(5)]}])
write_gif("animated", (30, 20), grey, [
    {"rect": (0, 0, 30, 20), "gce": (-1, 10, 1), "indices": [(x + y) % 256 for y in range(20) for x in range(30)]},
    {"rect": (4, 3, 7, 5), "gce": (9, 20, 2), "local": warm, "indices": [(x * 9 + y) % 256 for y in range(5) for x in range(7)]},
    {"rect": (10, 11, 12, 9), "gce": (0, 5, 3), "interlace": True, "indices": [(x * y) % 256 for y in range(9) for x in range(12)]},
    {"rect": (1, 1, 300, 2), "indices": [x % 256 for y in range(2) for x in range(300)]},  # wider than the screen
])
