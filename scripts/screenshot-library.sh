#!/usr/bin/env bash
# Photographs the icon library window showing a multi-image ICO file made by
# someone else (IDLE's icon from a Python install, else clang's bug catcher)
# into docs/screenshots/library-window.png, on a virtual X screen.
#   scripts/screenshot-library.sh [build-dir] [file.ico]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/release}
icon=${2:-}
if [ -z "$icon" ]; then
  for candidate in /root/.pyenv/versions/*/lib/python3*/idlelib/Icons/idle.ico \
                   /usr/lib/python3*/idlelib/Icons/idle.ico \
                   /usr/share/clang/scan-view-*/share/bugcatcher.ico; do
    [ -f "$candidate" ] && { icon=$candidate; break; }
  done
fi
[ -n "$icon" ] || { echo "no multi-image ICO file found; pass one" >&2; exit 1; }
command -v xvfb-run >/dev/null || { echo "needs xvfb-run (apt-get install xvfb)" >&2; exit 1; }
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DMORVANE_BUILD_TESTS=OFF -DMORVANE_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --target morvane-library-shot
mkdir -p "$root/docs/screenshots"
out="$root/docs/screenshots/library-window.png"
xvfb-run -a -s "-screen 0 1024x768x24" "$build/library/morvane-library-shot" "$icon" "$out"
echo "wrote $out from $icon"
