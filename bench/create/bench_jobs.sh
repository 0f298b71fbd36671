#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# create -o DIR over 200 pictures with --jobs 1, 2, 4 and 8, side by side in
# one hyperfine run, then each one's speedup over one job and its scaling
# efficiency (speedup / jobs; the goal is at least 0.8 up to 8 jobs).
# The pictures are made in the set-up from Debian backgrounds
# (mate-backgrounds): 1 to 3 megapixels, three in four JPEG, the rest PNG.
#
#   bench/create/bench_jobs.sh [path/to/morvane-cli]
#
# RUNS (default 3) sets hyperfine's runs; COUNT (default 200) the pictures.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cli=${1:-$root/build/release/cli/morvane-cli}
convert=${CONVERT:-/usr/bin/convert}
backgrounds=/usr/share/backgrounds/mate/nature
count=${COUNT:-200}
for need in "$cli" "$convert" "$backgrounds" /usr/bin/hyperfine /usr/bin/python3; do
  [[ -e $need ]] || { echo "bench_jobs: $need is missing" >&2; exit 1; }
done
if (($(nproc) < 8)); then
  echo "bench_jobs: $(nproc) cores; the figures past that many jobs say little" >&2
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/pictures"
mapfile -t photos < <(ls "$backgrounds"/*.jpg)
sizes=(1200x900 1600x1200 2000x1500 1280x1024 1920x1080)
for ((i = 0; i < count; i++)); do
  photo=${photos[i % ${#photos[@]}]}
  size=${sizes[i % ${#sizes[@]}]}
  extension=$([[ $((i % 4)) == 3 ]] && echo png || echo jpg)
  printf '%s %s %s\n' "$photo" "$size" "$work/pictures/p$(printf %03d "$i").$extension"
done | xargs -P "$(nproc)" -n 3 sh -c '"$0" "$1" -resize "$2!" -quality 90 "$3"' "$convert"

# One run checked before the timing: every picture became an icon.
"$cli" create -o "$work/check" "$work/pictures"/* >/dev/null
made=$(ls "$work/check" | wc -l)
[[ $made == "$count" ]] || { echo "bench_jobs: $made icons of $count pictures" >&2; exit 1; }

# Each run makes its icons anew in an empty folder, as a build does. The
# yardstick beside them: 8 separate processes of one job each over an
# eighth of the pictures (xargs -P 8), which share nothing at all; where
# 8 jobs fall short of it, the cause is in our process (a lock, the
# allocator), where both fall short of linear, it is the machine.
commands=()
for jobs in 1 2 4 8; do
  commands+=(-n "jobs $jobs" "$cli create -o $work/out --jobs $jobs $work/pictures/*")
done
commands+=(-n "processes 8" "ls $work/pictures/* | xargs -n $(((count + 7) / 8)) -P 8 $cli create -o $work/out --jobs 1")
hyperfine --warmup 1 --runs "${RUNS:-3}" --prepare "rm -rf $work/out" \
  --export-json "$work/times.json" "${commands[@]}"

python3 - "$work/times.json" <<'PY'
import json, sys
results = json.load(open(sys.argv[1]))["results"]
one = results[0]["mean"]
cpu_one = results[0]["user"] + results[0]["system"]
# cpu: the processor time of all threads against one job's; above 1 means
# work that one job does not do (waiting on a lock spins, cache misses).
print("\n       jobs  seconds  speedup  efficiency  cpu")
for r in results:
    jobs = int(r["command"].split()[1])
    kind = "processes" if r["command"].startswith("processes") else "threads"
    speedup = one / r["mean"]
    cpu = (r["user"] + r["system"]) / cpu_one
    print(f"{kind:>9} {jobs:>2}  {r['mean']:7.2f}  {speedup:7.2f}  {speedup / jobs:10.2f}  {cpu:4.2f}")
PY
