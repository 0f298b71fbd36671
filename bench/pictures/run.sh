#!/usr/bin/env bash
# The picture road's speed and the cost of hostile pictures.
#   bench/pictures/run.sh [build-dir]
# 1. A 12-megapixel JPEG (MATE's GreenTraditional photograph, enlarged to
#    4000 x 3000 by ImageMagick) to the editor's 256 x 256 picture file,
#    side by side in one hyperfine run with ImageMagick's convert doing the
#    same decode and area-average reduction, and with our decoding alone.
#    The road reduces while it reads (a JPEG at libjpeg's reduced scale);
#    "decode-only" is the full-size decoding of the same file.
# 2. Photos of 48 megapixels (8000 x 6000, what phone cameras take) and
#    about 200 (16320 x 12240), written row by row by bench_picture_road
#    --write-photo: each made into an icon by morvane-cli create (every
#    default size) and into the editor's picture by the import's road,
#    beside ImageMagick's convert reducing the same file to 256 x 256 (told
#    the size it wants, so that it too reads at libjpeg's reduced scale).
#    Seconds and peak resident memory of each (/usr/bin/time -v), and the
#    ratios to convert's.
# 3. Each hostile picture (written by bench_picture_road --write-bad, and an
#    interlaced copy of the 5000 x 5000 PNG by ImageMagick): the time and
#    peak resident memory of the road on it (/usr/bin/time -v). With
#    BEFORE=path/to/an/older/bench_picture_road the same for that one too.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build/dev}
tool=$build/bench/pictures/bench_picture_road
cli=$build/cli/morvane-cli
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

# "seconds MB" of one command.
timed() {
  /usr/bin/time -v -o "$work/time" "$@" >/dev/null 2>"$work/err" || { echo "failed: $(head -c 200 "$work/err")"; return; }
  local kb elapsed
  kb=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$work/time")
  elapsed=$(sed -n 's/.*Elapsed (wall clock) time (h:mm:ss or m:ss): //p' "$work/time" |
    awk -F: '{ s = 0; for (i = 1; i <= NF; ++i) s = s * 60 + $i; printf "%.2f", s }')
  echo "$elapsed $((kb / 1024))"
}

echo
echo "| photo | file (MB) | road | seconds | peak memory (MB) | time / convert's | memory / convert's |"
echo "|---|---|---|---|---|---|---|"
for size in 8000x6000 16320x12240; do
  photo=$work/photo_$size.jpg
  "$tool" --write-photo "${size%x*}" "${size#*x}" "$photo"
  mb=$(( $(stat -c %s "$photo") / 1048576 ))
  read -r their_s their_mb < <(timed /usr/bin/convert -define jpeg:size=512x512 "$photo" -filter Box -resize 256x256! "BMP3:$work/theirs.bmp")
  for road in create import convert; do
    case $road in
      create) result=$(timed "$cli" create --force "$work/photo.ico" "$photo") ;;
      import) result=$(timed "$tool" "$photo" "$work/ours.bmp") ;;
      convert) result="$their_s $their_mb" ;;
    esac
    read -r s m <<<"$result"
    echo "| $size | $mb | $road | $s | $m | $(awk -v a="$s" -v b="$their_s" 'BEGIN { printf "%.2f", a / b }') | $(awk -v a="$m" -v b="$their_mb" 'BEGIN { printf "%.2f", a / b }') |"
  done
  rm -f "$photo"
done

"$tool" --write-bad "$work"
/usr/bin/convert "$work/bomb_in_caps.png" -interlace PNG "$work/bomb_in_caps_interlaced.png"

# "seconds MB outcome" of one road run on a picture.
measure() {
  local road=$1 file=$2 outcome
  if /usr/bin/time -v -o "$work/time" "$road" "$file" "$work/out.bmp" 2>"$work/err"; then
    outcome=converted
  else
    outcome=$(tr '\n' ' ' <"$work/err" | sed 's/|/\\|/g')
  fi
  local kb elapsed
  kb=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$work/time")
  elapsed=$(sed -n 's/.*Elapsed (wall clock) time (h:mm:ss or m:ss): //p' "$work/time" |
    awk -F: '{ s = 0; for (i = 1; i <= NF; ++i) s = s * 60 + $i; printf "%.2f", s }')
  echo "$elapsed | $((kb / 1024)) | $outcome"
}

echo
if [[ -n ${BEFORE:-} ]]; then
  echo "| hostile picture | size (bytes) | seconds | peak memory (MB) | outcome | before: seconds | MB | outcome |"
  echo "|---|---|---|---|---|---|---|---|"
else
  echo "| hostile picture | size (bytes) | seconds | peak memory (MB) | outcome |"
  echo "|---|---|---|---|---|"
fi
for file in "$work"/*.{gif,png,bmp,wmf}; do
  [[ -e $file ]] || continue
  case $(basename "$file") in ours.bmp|theirs.bmp|out.bmp) continue ;; esac
  row="| $(basename "$file") | $(stat -c %s "$file") | $(measure "$tool" "$file") |"
  [[ -n ${BEFORE:-} ]] && row="$row $(measure "$BEFORE" "$file") |"
  echo "$row"
done
