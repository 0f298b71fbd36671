#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# create of a 12-megapixel photograph into 16, 32, 48 and 256 pixels, beside
# ImageMagick making the same sizes, in one hyperfine run. The photograph is
# a Debian background (mate-backgrounds) enlarged to 4000 x 3000.
#
#   bench/create/bench_create.sh [path/to/morvane-cli]
#
# hyperfine prints each command's time and how many times faster the first
# one is; the images are checked to be there first.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cli=${1:-$root/build/release/cli/morvane-cli}
convert=${CONVERT:-/usr/bin/convert}
photo=/usr/share/backgrounds/mate/nature/LadyBird.jpg
for need in "$cli" "$convert" "$photo" /usr/bin/hyperfine; do
  [[ -e $need ]] || { echo "bench_create: $need is missing" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$convert" "$photo" -resize '4000x3000!' -quality 92 "$work/in.jpg"
"$cli" create "$work/check.ico" "$work/in.jpg" --sizes 16,32,48,256
"$cli" info "$work/check.ico"

hyperfine --warmup 1 --runs "${RUNS:-10}" -N \
  -n morvane-cli "$cli create --force $work/out.ico $work/in.jpg --sizes 16,32,48,256" \
  -n imagemagick "$convert $work/in.jpg -define icon:auto-resize=256,48,32,16 $work/im.ico"
