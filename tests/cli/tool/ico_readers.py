"""Reads an icon or cursor file with a reader we did not write and saves what
it shows as PNG files in a folder:
  ico_readers.py READER FILE FOLDER
READER is pillow (every image, by directory index), gdkpixbuf (the one image
GdkPixbuf picks for the file), magick (every image, ImageMagick's convert) or
icotool (every image, icotool -x). Each PNG is named INDEX.png (gdkpixbuf:
picked.png). Prints "INDEX WIDTH HEIGHT" per image saved; a reader that
fails on an image leaves it out and prints "INDEX failed"."""
import os
import subprocess
import sys


def offsets_of(path):
    with open(path, "rb") as f:
        data = f.read()
    count = data[4] | data[5] << 8
    return [int.from_bytes(data[6 + 16 * k + 12:6 + 16 * k + 16], "little") for k in range(count)]


def pillow(path, folder):
    from PIL import Image
    offsets = offsets_of(path)
    with Image.open(path) as picture:
        if not hasattr(picture, "ico"):
            # A cursor: Pillow's cursor reader has no images by place.
            for index in range(len(offsets)):
                print(index, "failed")
            return
        # Pillow keeps the entries sorted by size; the offset says which
        # directory entry each one is.
        for place, entry in enumerate(picture.ico.entry):
            index = offsets.index(entry["offset"])
            try:
                frame = picture.ico.frame(place).convert("RGBA")
            except Exception:
                print(index, "failed")
                continue
            frame.save(os.path.join(folder, f"{index}.png"))
            print(index, frame.width, frame.height)


def gdkpixbuf(path, folder):
    import gi
    gi.require_version("GdkPixbuf", "2.0")
    from gi.repository import GdkPixbuf
    try:
        pixbuf = GdkPixbuf.Pixbuf.new_from_file(path)
    except Exception:
        print("picked failed")
        return
    if not pixbuf.get_has_alpha():
        pixbuf = pixbuf.add_alpha(False, 0, 0, 0)
    pixbuf.savev(os.path.join(folder, "picked.png"), "png", [], [])
    print("picked", pixbuf.get_width(), pixbuf.get_height())


def count_of(path):
    return len(offsets_of(path))


def magick(path, folder):
    for index in range(count_of(path)):
        out = os.path.join(folder, f"{index}.png")
        done = subprocess.run(["convert", f"ico:{path}[{index}]", "-depth", "8", f"png32:{out}"],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        if done.returncode != 0 or not os.path.exists(out):
            print(index, "failed")
            continue
        from PIL import Image
        with Image.open(out) as seen:
            print(index, seen.width, seen.height)


def icotool(path, folder):
    # Every image at once: icotool 0.32's --index finds the wrong block
    # after a PNG-form one. Its names say the image's number from 1.
    work = os.path.join(folder, "all")
    os.makedirs(work, exist_ok=True)
    subprocess.run(["icotool", "-x", "-o", work, path],
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    stem = os.path.splitext(os.path.basename(path))[0]
    found = {}
    for name in os.listdir(work):
        rest = name[len(stem) + 1:] if name.startswith(stem + "_") else ""
        number = rest.split("_", 1)[0]
        if number.isdigit():
            found[int(number) - 1] = os.path.join(work, name)
    from PIL import Image
    for index in range(count_of(path)):
        if index not in found:
            print(index, "failed")
            continue
        with Image.open(found[index]) as seen:
            rgba = seen.convert("RGBA")
            rgba.save(os.path.join(folder, f"{index}.png"))
            print(index, rgba.width, rgba.height)


READERS = {"pillow": pillow, "gdkpixbuf": gdkpixbuf, "magick": magick, "icotool": icotool}

if __name__ == "__main__":
    READERS[sys.argv[1]](sys.argv[2], sys.argv[3])
