#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# create of real SVG icons into all seven sizes, beside ImageMagick's
# convert making the same sizes and beside rsvg-convert run once per size,
# measured in one run with the three interleaved (median of --runs).
#
#   bench/svg/bench_svg.py [path/to/morvane-cli] [--runs N]
#
# Prints each one's median time, and ours as a ratio of the sum of
# rsvg-convert's seven runs and of ImageMagick's.
import os
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SIDES = [16, 24, 32, 48, 64, 128, 256]
ICONS = [
    os.path.join(ROOT, "resources/app_icon/morvane.svg"),
    "/usr/share/icons/hicolor/scalable/apps/gvim.svg",
    "/usr/share/icons/Tango/scalable/apps/internet-web-browser.svg",
    "/usr/share/icons/Tango/scalable/places/user-home.svg",
]


def timed(command):
    start = time.perf_counter()
    subprocess.run(command, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return time.perf_counter() - start


def main():
    args = [a for a in sys.argv[1:]]
    runs = 10
    if "--runs" in args:
        at = args.index("--runs")
        runs = int(args[at + 1])
        del args[at:at + 2]
    cli = args[0] if args else os.path.join(ROOT, "build/cli/morvane-cli")
    with tempfile.TemporaryDirectory() as work:
        print(f"{'icon':28} {'morvane-cli':>12} {'rsvg-convert x7':>16} {'convert':>10} "
              f"{'ours/rsvg':>10} {'ours/IM':>8}")
        for icon in ICONS:
            ours_cmd = [cli, "create", "--force", f"{work}/ours.ico", icon]
            im_cmd = ["/usr/bin/convert", "-background", "none", icon, "-define",
                      "icon:auto-resize=" + ",".join(map(str, reversed(SIDES))), f"{work}/im.ico"]
            rsvg_cmds = [["rsvg-convert", "-w", str(s), "-h", str(s), "-o", f"{work}/r{s}.png", icon]
                         for s in SIDES]
            ours, rsvg, im = [], [], []
            for _ in range(runs):
                ours.append(timed(ours_cmd))
                rsvg.append(sum(timed(c) for c in rsvg_cmds))
                im.append(timed(im_cmd))
            o, r, m = (statistics.median(x) for x in (ours, rsvg, im))
            print(f"{os.path.basename(icon):28} {o * 1000:10.1f}ms {r * 1000:14.1f}ms "
                  f"{m * 1000:8.1f}ms {o / r:10.2f} {o / m:8.2f}")


if __name__ == "__main__":
    main()
