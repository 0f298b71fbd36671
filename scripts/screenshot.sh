#!/usr/bin/env bash
# Builds Morvane, starts it on a virtual X screen and photographs the main
# window into docs/screenshots/main-window.png.
#   scripts/screenshot.sh [build-dir]   (default: build/release)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/release}
for tool in xvfb-run /usr/bin/import; do
  command -v "$tool" >/dev/null || { echo "needs $tool (apt-get install xvfb imagemagick)" >&2; exit 1; }
done
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DMORVANE_BUILD_TESTS=OFF -DMORVANE_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --target morvane
mkdir -p "$root/docs/screenshots"
out="$root/docs/screenshots/main-window.png"
full=$(mktemp --suffix=.png)
# A private temporary folder, so the shot never touches the user's own one.
temp=$(mktemp -d)
trap 'rm -f "$full"; rm -rf "$temp"' EXIT
TMPDIR=$temp env -u XDG_RUNTIME_DIR xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  "$1" & pid=$!
  sleep 3
  /usr/bin/import -window root "$2"
  kill $pid
' _ "$build/app/morvane" "$full"
# The window sits centred on the 1024 x 768 screen, 521 x 368 and without
# a frame under a bare X server: cut it out.
/usr/bin/convert "$full" -crop 521x368+251+200 +repage -strip "$out"
echo "wrote $out"
