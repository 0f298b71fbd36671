#!/bin/bash
# Makes the fuzz seeds that reach the deeper roads of libpng and libjpeg:
# interlaced, 16-bit, low-bit grey and palette files with transparency;
# progressive, arithmetic-coded and restart-marked JPEG files in every
# common sampling. The files are committed, so the fuzz stage needs none of
# this; it is how they were made, with the Debian packages imagemagick
# (convert), libjpeg-turbo-progs (cjpeg, jpegtran) and python3. ImageMagick
# stamps its PNG files with the time, so a new run differs in those bytes.
set -euo pipefail
seeds=$(cd "$(dirname "$0")/../seeds" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A small picture with detail in every channel, the same on every run.
convert -size 13x11 -seed 7 plasma:red-blue -depth 8 "$work/colour.ppm"
convert "$work/colour.ppm" -colorspace Gray "$work/grey.pgm"
png="$seeds/png"
convert "$work/colour.ppm" -depth 16 -interlace PNG "PNG48:$png/rgb16_interlaced.png"
convert "$work/colour.ppm" -alpha set -channel A -fx 'i/w' -depth 16 -interlace PNG \
  "PNG64:$png/rgba16_interlaced.png"
convert "$work/grey.pgm" -depth 1 -interlace PNG "PNG:$png/grey1_interlaced.png"
convert "$work/grey.pgm" -depth 2 -define png:bit-depth=2 -define png:color-type=0 \
  "PNG:$png/grey2.png"
# Interlaced files with tRNS chunks, which ImageMagick does not keep: written
# chunk by chunk.
/usr/bin/python3 - "$png" <<'PY'
import struct, sys, zlib

ADAM7 = [(0, 0, 8, 8), (4, 0, 8, 8), (0, 4, 4, 8), (2, 0, 4, 4), (0, 2, 2, 4), (1, 0, 2, 2), (0, 1, 1, 2)]

def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

def packed(samples, depth):
    if depth == 16:
        return b"".join(struct.pack(">H", s) for s in samples)
    if depth == 8:
        return bytes(samples)
    out, acc, bits = bytearray(), 0, 0
    for s in samples:
        acc, bits = (acc << depth) | s, bits + depth
        if bits == 8:
            out.append(acc); acc, bits = 0, 0
    if bits:
        out.append(acc << (8 - bits))
    return bytes(out)

def write(name, width, height, depth, colour, sample, extra=b""):
    raw = bytearray()
    for x0, y0, dx, dy in ADAM7:
        for y in range(y0, height, dy):
            xs = range(x0, width, dx)
            if len(xs):
                raw += b"\0" + packed([v for x in xs for v in sample(x, y)], depth)
    ihdr = struct.pack(">IIBBBBB", width, height, depth, colour, 0, 0, 1)
    body = chunk(b"IHDR", ihdr) + extra + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")
    open(f"{sys.argv[1]}/{name}", "wb").write(b"\x89PNG\r\n\x1a\n" + body)

plte = chunk(b"PLTE", bytes(v for i in range(16) for v in (i * 16, 255 - i * 16, (i * 53) % 256)))
write("palette4_trns_interlaced.png", 13, 11, 4, 3, lambda x, y: [(x + 3 * y) % 16],
      plte + chunk(b"tRNS", bytes([0, 128, 255, 64])))
write("grey16_trns_interlaced.png", 13, 11, 16, 0, lambda x, y: [(x * 5000 + y * 700) % 65536],
      chunk(b"tRNS", struct.pack(">H", 5000)))
write("rgb16_trns_interlaced.png", 9, 9, 16, 2, lambda x, y: [x * 7000, y * 7000, 30000],
      chunk(b"tRNS", struct.pack(">HHH", 7000, 7000, 30000)))
PY
convert "$work/colour.ppm" -alpha set -channel A -fx '0.5' -colorspace Gray -depth 16 \
  -interlace PNG "PNG:$png/grey_alpha16_interlaced.png"

jpeg="$seeds/jpeg"
cjpeg -progressive "$work/colour.ppm" >"$jpeg/progressive_420.jpg"
cjpeg -arithmetic "$work/colour.ppm" >"$jpeg/arithmetic.jpg"
cjpeg -arithmetic -progressive -sample 2x2 "$work/colour.ppm" >"$jpeg/arithmetic_progressive.jpg"
cjpeg -restart 1 -sample 2x1 "$work/colour.ppm" >"$jpeg/restart_rows_422.jpg"
cjpeg -restart 2B -sample 1x1 -optimize "$work/colour.ppm" >"$jpeg/restart_blocks_444.jpg"
cjpeg -progressive -restart 1B -grayscale "$work/colour.ppm" >"$jpeg/grey_progressive_restart.jpg"
cjpeg -sample 4x1 -dct float "$work/colour.ppm" >"$jpeg/sampled_411.jpg"
cjpeg -rgb "$work/colour.ppm" >"$jpeg/rgb_components.jpg"
convert "$work/colour.ppm" -colorspace CMYK -interlace JPEG "$jpeg/cmyk_progressive.jpg"
cjpeg -baseline -quality 90 "$work/colour.ppm" | jpegtran -arithmetic -restart 1 >"$jpeg/transcoded_arithmetic_restart.jpg"
