#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Time and peak memory of morvane-cli thumbnail, the desktop's thumbnailer,
# on real programs (wine's) and on inputs made to be costly: a 200 MiB file
# that starts like a program, an ICO file listing 65535 images, and a
# program whose first icon group says it lists 65535 entries. A thumbnailer gets at
# most 1 s and 128 MB; each line shows the worst of three runs.
#   bench/thumbnail/thumbnail_bench.sh [morvane-cli]   (default: build/release/cli/morvane-cli)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cli=${1:-$root/build/release/cli/morvane-cli}
wine=/usr/lib/x86_64-linux-gnu/wine/x86_64-windows
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# 200 MiB of zeros after "MZ": only the first 64 MiB are read.
{ printf 'MZ'; head -c $((200 << 20)) /dev/zero; } >"$scratch/large.exe"
/usr/bin/python3 - "$scratch" <<'PY'
import struct, sys
folder = sys.argv[1]
# 65535 entries, all pointing at one 256 x 256 32-bit BMP-form block.
width = 256
block = struct.pack("<IiiHHIIiiII", 40, width, 2 * width, 1, 32, 0, 0, 0, 0, 0, 0)
block += b"\x80" * (width * width * 4) + b"\0" * (width * width // 8)
count = 65535
offset = 6 + 16 * count
entries = b"".join(struct.pack("<BBBBHHII", 0, 0, 0, 0, 1, 32, len(block), offset)
                   for _ in range(count))
open(f"{folder}/many.ico", "wb").write(struct.pack("<HHH", 0, 1, count) + entries + block)
PY
# notepad.exe with its first icon group's count raised to 65535 (only the
# entries inside the group's own size are read).
group=$(wrestool -l --type=14 "$wine/notepad.exe" | sed -n '1s/.*offset=0x\([0-9a-f]*\).*/\1/p')
cp "$wine/notepad.exe" "$scratch/wide-group.exe"
printf '\xff\xff' | dd of="$scratch/wide-group.exe" bs=1 seek=$((16#$group + 4)) conv=notrunc status=none

measure() {
  local name=$1 input=$2 size=$3 worst_s=0 worst_kb=0 line
  for _ in 1 2 3; do
    /usr/bin/time -o "$scratch/time" -f "%e %M" "$cli" thumbnail -f -s "$size" "$input" \
      "$scratch/out.png" >/dev/null 2>&1 || true
    line=$(tail -1 "$scratch/time")
    read -r seconds kilobytes <<<"$line"
    worst_s=$(awk -v a="$worst_s" -v b="$seconds" 'BEGIN { print (b > a) ? b : a }')
    ((kilobytes > worst_kb)) && worst_kb=$kilobytes
  done
  printf '%-32s -s %-4s %6.2f s  %6d KB\n' "$name" "$size" "$worst_s" "$worst_kb"
}

measure "wine notepad.exe (490 KB)" "$wine/notepad.exe" 256
measure "wine shell32.dll (14.8 MB)" "$wine/shell32.dll" 256
measure "MZ + 200 MiB of zeros" "$scratch/large.exe" 256
measure "ICO listing 65535 images" "$scratch/many.ico" 256
measure "group of 65535 entries" "$scratch/wide-group.exe" 256
