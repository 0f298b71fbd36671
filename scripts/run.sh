#!/usr/bin/env bash
# Builds Morvane and starts it; arguments go to the program (the first one
# names a file to import).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh" build
cmake -S "$root" -B "$root/build/release" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DMORVANE_BUILD_TESTS=OFF -DMORVANE_BUILD_BENCH=OFF >/dev/null
cmake --build "$root/build/release" --target morvane morvane-cli
exec "$root/build/release/app/morvane" "$@"
