#!/usr/bin/python3
# Makes the seeds of fuzz_pack_insert: pairs of small ICO files in the form
# that target reads (one byte giving the first file's length in units of 16,
# the first file padded to it, then the second file). The pairs are built
# from the ICO reader's seeds and from blocks made here: a block shared by
# several entries within and beyond the copy limit, images just inside and
# just past the side limit of icon images, a PNG image that promises far
# more pixels than its file holds, and an entry that points past the end.
# The files are committed; this is how they were made. Needs only Python 3's
# standard library (python3 in Debian).
import os
import struct
import sys
import zlib

here = os.path.dirname(os.path.abspath(__file__))
seeds = os.path.join(here, "..", "seeds")
out_dir = os.path.join(seeds, "pack_insert")


def reader_seed(name):
    with open(os.path.join(seeds, "ico_reader", name), "rb") as f:
        return f.read()


def fields(width, height, bits):
    """The first eight bytes of a directory entry (size and offset follow)."""
    return struct.pack("<BBBBHH", width & 0xFF, height & 0xFF, 0, 0, 1, bits)


def ico(entries, blocks):
    """entries: (fields, block index); the blocks laid out after the directory."""
    offsets, at = [], 6 + 16 * len(entries)
    for block in blocks:
        offsets.append(at)
        at += len(block)
    head = struct.pack("<HHH", 0, 1, len(entries))
    for entry_fields, index in entries:
        head += entry_fields + struct.pack("<II", len(blocks[index]), offsets[index])
    return head + b"".join(blocks)


def mono_block(width, height):
    """A 1-bit bitmap block: header, two-colour palette, colour rows, mask rows."""
    row = (width + 31) // 32 * 4
    header = struct.pack("<IiiHHIIiiII", 40, width, 2 * height, 1, 1, 0, 0, 0, 0, 2, 0)
    palette = bytes([0, 0, 0, 0, 255, 255, 255, 0])
    return header + palette + bytes([0x55]) * (row * height) + bytes(row * height)


def png_block(width, height):
    """A 1-bit grey PNG whose rows are all zero: small for any size."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    raw = (b"\0" + bytes((width + 7) // 8)) * height
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 1, 0, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def pair(first, second):
    padded = first + bytes(-len(first) % 16)
    if len(padded) // 16 > 255:
        sys.exit("first file too long for the split byte")
    return bytes([len(padded) // 16]) + padded + second


alpha, eight, mono, png = (reader_seed(n) for n in ("alpha.ico", "eight.ico", "mono.ico", "png.ico"))
# Each of the reader's seeds holds one image: its entry's fields, its block.
eight_fields, eight_block = eight[6:14], eight[22:]
mono_fields, mono_image = mono[6:14], mono[22:]

shared_over = ico([(eight_fields, 0)] * 8, [eight_block])   # 8 copies of a block: past the limit
shared_within = ico([(eight_fields, 0)] * 2, [eight_block])  # 2 copies: within it
many_entries = ico([(mono_fields, 0)] * 200, [mono_image])  # the directory pays for the copies
widest = ico([(fields(0, 1, 1), 0)], [mono_block(1024, 1)])
too_wide = ico([(fields(1, 1, 1), 0)], [mono_block(1025, 1)])
png_promise = ico([(fields(0, 0, 32), 0)], [png_block(4096, 4096)])
past_end = bytearray(ico([(fields(16, 16, 1), 0)], [mono_block(16, 16)]))
struct.pack_into("<I", past_end, 6 + 8, len(past_end))        # the block's size: the whole file

made = {
    # Pairs of the reader's seeds.
    "alpha_then_eight": pair(alpha, eight),
    "alpha_then_mono": pair(alpha, mono),
    "mono_then_png": pair(mono, png),
    # One block behind several entries.
    "shared_block_then_alpha": pair(shared_over, alpha),
    "shared_block_within_limit_then_mono": pair(shared_within, mono),
    "many_entries_one_block_then_png": pair(many_entries, png),
    # The side limit of icon images, from both sides.
    "widest_then_too_wide": pair(widest, too_wide),
    "png_promising_4096_then_alpha": pair(png_promise, alpha),
    # A directory that does not fit its file.
    "mono_then_entry_past_end": pair(mono, bytes(past_end)),
}
for name, data in made.items():
    with open(os.path.join(out_dir, name + ".bin"), "wb") as f:
        f.write(data)
