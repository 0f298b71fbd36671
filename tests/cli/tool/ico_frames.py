# Every image of an ICO or CUR file as Pillow decodes it, one line each:
# "WIDTHxHEIGHT SHA256-OF-RGBA", sorted, so two files that hold the same
# pictures in any order print the same lines.
import hashlib
import sys

from PIL import IcoImagePlugin

with open(sys.argv[1], "rb") as f:
    ico = IcoImagePlugin.IcoFile(f)
    lines = []
    for index in range(len(ico.entry)):
        frame = ico.frame(index).convert("RGBA")
        lines.append("%dx%d %s" % (frame.size[0], frame.size[1],
                                    hashlib.sha256(frame.tobytes()).hexdigest()))
print("\n".join(sorted(lines)))
