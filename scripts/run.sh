#!/usr/bin/env bash
# Builds Morvane and starts it; arguments go to the program (the first one
# names a file to import).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# Nothing is built that could not be started: the program needs a display.
session=${QT_QPA_PLATFORM:-${DISPLAY:-${WAYLAND_DISPLAY:-}}}
for argument in "$@"; do
  [[ $argument == -platform || $argument == -platform=* ]] && session=chosen
done
if [[ -z $session ]]; then
  echo "morvane: needs a graphical session (no display found); morvane-cli does the icon work without one" >&2
  exit 1
fi
"$root/scripts/deps.sh" build
cmake -S "$root" -B "$root/build/release" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DMORVANE_BUILD_TESTS=OFF -DMORVANE_BUILD_BENCH=OFF >/dev/null
cmake --build "$root/build/release" --target morvane morvane-cli
exec "$root/build/release/app/morvane" "$@"
