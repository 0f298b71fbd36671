#!/usr/bin/env bash
# What the costliest small files cost morvane-cli, each beside an ordinary
# file of the same kind and about the same size, in one run of
# bench_hostile_files: wall time and peak memory (/usr/bin/time), the median
# of ROUNDS runs (3 by default), and the exit status (1: refused with its
# reason). Build the directory as Release first:
#   cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release
#   cmake --build build/release --target bench_hostile_files
#   bench/hardening/run.sh [release-build-dir]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build/release}
tool=$build/bench/hardening/bench_hostile_files
[[ -x $tool ]] || { echo "build $tool first (a Release build)" >&2; exit 1; }
grep -q 'CMAKE_BUILD_TYPE:STRING=Release' "$build/CMakeCache.txt" ||
  echo "note: $build is not a Release build; the figures are not the ones to report" >&2
"$tool" "${ROUNDS:-3}"
