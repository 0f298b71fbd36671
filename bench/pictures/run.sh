#!/usr/bin/env bash
# The picture road's speed and the cost of hostile pictures.
#   bench/pictures/run.sh [build-dir]
# 1. A 12-megapixel JPEG (MATE's GreenTraditional photograph, enlarged to
#    4000 x 3000 by ImageMagick) to the editor's 256 x 256 picture file,
#    side by side in one hyperfine run with ImageMagick's convert doing the
#    same decode and area-average reduction, and with our decoding alone.
# 2. Each hostile picture (written by bench_picture_road --write-bad): the
#    time and peak memory of the road on it (/usr/bin/time).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build/dev}
tool=$build/bench/pictures/bench_picture_road
[[ -x $tool ]] || { echo "build $tool first" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

photo=/usr/share/backgrounds/mate/desktop/GreenTraditional.jpg
/usr/bin/convert "$photo" -resize 4000x3000! -quality 90 "$work/photo12mp.jpg"
hyperfine --warmup 2 --runs 10 --export-markdown "$work/speed.md" \
  -n morvane "$tool $work/photo12mp.jpg $work/ours.bmp" \
  -n imagemagick "/usr/bin/convert $work/photo12mp.jpg -filter Box -resize 256x256! BMP3:$work/theirs.bmp" \
  -n decode-only "$tool --decode $work/photo12mp.jpg"
cat "$work/speed.md"

"$tool" --write-bad "$work"
echo
echo "| hostile picture | size (bytes) | seconds | peak memory (MB) | outcome |"
echo "|---|---|---|---|---|"
for file in "$work"/*.{gif,png,bmp,wmf}; do
  [[ -e $file ]] || continue
  case $(basename "$file") in ours.bmp|theirs.bmp) continue ;; esac
  if /usr/bin/time -f "%e %M" -o "$work/time" "$tool" "$file" "$work/out.bmp" 2>"$work/err"; then
    outcome=converted
  else
    outcome=$(tr '\n' ' ' <"$work/err" | sed 's/|/\\|/g')
  fi
  read -r seconds kb < <(tail -n 1 "$work/time")
  echo "| $(basename "$file") | $(stat -c %s "$file") | $seconds | $((kb / 1024)) | $outcome |"
done
