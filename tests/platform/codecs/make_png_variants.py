"""Writes PNG files of every colour type, depth and transparency form, each
with the RGBA pixels a correct reader must give (<name>.png, <name>.rgba)
and a line "width height depth channels colour_type" (<name>.txt).

Files come from Pillow where it can write the form, otherwise from the
small chunk writer below; the expected pixels are computed from the source
samples, not read back."""
import struct
import sys
import zlib
from pathlib import Path

from PIL import Image

W, H = 7, 5
out = Path(sys.argv[1])


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def write_raw(path, depth, colour_type, rows, plte=None, trns=None):
    """rows: lists of samples per row (channels interleaved)."""
    raw = bytearray()
    for row in rows:
        raw.append(0)  # filter: none
        if depth >= 8:
            for sample in row:
                raw += sample.to_bytes(depth // 8, "big")
        else:
            bits, count = 0, 0
            for sample in row:
                bits = (bits << depth) | sample
                count += depth
                if count == 8:
                    raw.append(bits)
                    bits, count = 0, 0
            if count:
                raw.append(bits << (8 - count))
    data = b"\x89PNG\r\n\x1a\n"
    data += chunk(b"IHDR", struct.pack(">IIBBBBB", W, H, depth, colour_type, 0, 0, 0))
    if plte:
        data += chunk(b"PLTE", bytes(v for rgb in plte for v in rgb))
    if trns is not None:
        data += chunk(b"tRNS", trns)
    data += chunk(b"IDAT", zlib.compress(bytes(raw)))
    data += chunk(b"IEND", b"")
    path.write_bytes(data)


def save(name, expected, header):
    (out / f"{name}.rgba").write_bytes(bytes(v for px in expected for v in px))
    (out / f"{name}.txt").write_text(" ".join(str(v) for v in header) + "\n")


def scale(sample, depth):
    return sample >> 8 if depth == 16 else sample * 255 // ((1 << depth) - 1)


def pixels():
    return [(x, y) for y in range(H) for x in range(W)]


def colour(x, y):
    return ((x * 37 + y * 11) % 256, (y * 53 + 7) % 256, (x * y * 29 + 90) % 256)


# Pillow: 8-bit RGB, RGBA, L, LA, P with and without transparency, 16-bit grey.
rgb = Image.new("RGB", (W, H))
rgb.putdata([colour(x, y) for x, y in pixels()])
rgb.save(out / "rgb8.png")
save("rgb8", [colour(x, y) + (255,) for x, y in pixels()], (W, H, 8, 3, 2))

rgba_data = [colour(x, y) + ((x * 41 + y * 13) % 256,) for x, y in pixels()]
rgba = Image.new("RGBA", (W, H))
rgba.putdata(rgba_data)
rgba.save(out / "rgba8.png")
save("rgba8", rgba_data, (W, H, 8, 4, 6))

grey = [(x * 31 + y * 17) % 256 for x, y in pixels()]
l_image = Image.new("L", (W, H))
l_image.putdata(grey)
l_image.save(out / "grey8.png")
save("grey8", [(g, g, g, 255) for g in grey], (W, H, 8, 1, 0))

la = Image.new("LA", (W, H))
la.putdata([(g, (g * 7) % 256) for g in grey])
la.save(out / "grey_alpha8.png")
save("grey_alpha8", [(g, g, g, (g * 7) % 256) for g in grey], (W, H, 8, 2, 4))

palette = [((i * 40) % 256, (i * 90) % 256, (255 - i * 20) % 256) for i in range(40)]
indices = [(x * 5 + y * 7) % 40 for x, y in pixels()]
p_image = Image.new("P", (W, H))
p_image.putpalette([v for rgb_ in palette for v in rgb_])
p_image.putdata(indices)
p_image.save(out / "palette8.png")
save("palette8", [palette[i] + (255,) for i in indices], (W, H, 8, 1, 3))
alphas = [0, 60, 120, 180, 240]  # entries 5.. stay opaque
p_image.save(out / "palette8_trns.png", transparency=bytes(alphas))
save("palette8_trns", [palette[i] + (alphas[i] if i < len(alphas) else 255,) for i in indices],
     (W, H, 8, 1, 3))

grey16 = [(x * 9000 + y * 3001) % 65536 for x, y in pixels()]
i16 = Image.new("I;16", (W, H))
i16.putdata(grey16)
i16.save(out / "grey16.png")
save("grey16", [(g >> 8,) * 3 + (255,) for g in grey16], (W, H, 16, 1, 0))

# Chunk writer: small grey depths, tRNS on grey and RGB, 16-bit colour,
# small palette depths.
for depth in (1, 2, 4):
    samples = [(x + 2 * y) % (1 << depth) for x, y in pixels()]
    write_raw(out / f"grey{depth}.png", depth, 0, [samples[r * W:(r + 1) * W] for r in range(H)])
    save(f"grey{depth}", [(scale(s, depth),) * 3 + (255,) for s in samples], (W, H, depth, 1, 0))

samples = [(x * 3 + y) % 16 for x, y in pixels()]
write_raw(out / "grey4_trns.png", 4, 0, [samples[r * W:(r + 1) * W] for r in range(H)],
          trns=struct.pack(">H", 5))
save("grey4_trns", [(scale(s, 4),) * 3 + (0 if s == 5 else 255,) for s in samples], (W, H, 4, 1, 0))

colours = [colour(x, y) if (x + y) % 3 else (10, 20, 30) for x, y in pixels()]
write_raw(out / "rgb8_trns.png", 8, 2, [[v for px in colours[r * W:(r + 1) * W] for v in px] for r in range(H)],
          trns=struct.pack(">HHH", 10, 20, 30))
save("rgb8_trns", [c + (0 if c == (10, 20, 30) else 255,) for c in colours], (W, H, 8, 3, 2))

colours16 = [((x * 9001) % 65536, (y * 13007) % 65536, ((x + y) * 4099) % 65536) for x, y in pixels()]
write_raw(out / "rgb16.png", 16, 2, [[v for px in colours16[r * W:(r + 1) * W] for v in px] for r in range(H)])
save("rgb16", [tuple(v >> 8 for v in c) + (255,) for c in colours16], (W, H, 16, 3, 2))

rgba16 = [c + ((x * 7777 + y * 555) % 65536,) for c, (x, y) in zip(colours16, pixels())]
write_raw(out / "rgba16.png", 16, 6, [[v for px in rgba16[r * W:(r + 1) * W] for v in px] for r in range(H)])
save("rgba16", [tuple(v >> 8 for v in c) for c in rgba16], (W, H, 16, 4, 6))

la16 = [((x * 5000 + y) % 65536, (y * 20000 + x) % 65536) for x, y in pixels()]
write_raw(out / "grey_alpha16.png", 16, 4, [[v for px in la16[r * W:(r + 1) * W] for v in px] for r in range(H)])
save("grey_alpha16", [(g >> 8,) * 3 + (a >> 8,) for g, a in la16], (W, H, 16, 2, 4))

small_palette = [(200, 10, 10), (10, 200, 10), (10, 10, 200), (250, 250, 0)]
p2 = [(x * y + x) % 4 for x, y in pixels()]
write_raw(out / "palette2_trns.png", 2, 3, [p2[r * W:(r + 1) * W] for r in range(H)], plte=small_palette,
          trns=bytes([255, 0]))
save("palette2_trns", [small_palette[i] + ((255, 0)[i] if i < 2 else 255,) for i in p2], (W, H, 2, 1, 3))
