#!/usr/bin/env bash
# Builds and runs every test: the normal build, then an AddressSanitizer +
# UndefinedBehaviorSanitizer build (its window tests also on a session bus
# with and without the desktop's services), then each fuzz target for a
# short while.
# The fuzz stage starts from the committed seeds with a fixed random seed and
# a fixed number of runs (capped in time), so every run of this script on a
# given build walks the same inputs: a failure here is reproducible, and a
# slower machine walks a prefix of what a faster one did. For a longer, fresh
# search set MORVANE_FUZZ_SEED=0 (a new seed each time) and raise the limits.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh" test
jobs=$(nproc)
fuzz_seconds=${MORVANE_FUZZ_SECONDS:-30}
fuzz_runs=${MORVANE_FUZZ_RUNS:-100000}
fuzz_seed=${MORVANE_FUZZ_SEED:-1}

configure_and_test() {
  local dir=$1; shift
  cmake -S "$root" -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
  ctest --test-dir "$dir" --output-on-failure -j "$jobs"
}

echo "== normal build"
configure_and_test "$root/build/test" -DCMAKE_BUILD_TYPE=RelWithDebInfo
echo "== installed programs, desktop files and Debian package"
"$root/scripts/test-install.sh" "$root/build/test"
echo "== sanitizer build (ASan + UBSan)"
configure_and_test "$root/build/asan" -DCMAKE_BUILD_TYPE=Debug -DMORVANE_SANITIZE=ON -DMORVANE_BUILD_BENCH=OFF
# Every test above ran without a session bus (tests/with_bus.sh); the tests
# that show windows run again on a bus of their own, first with this
# machine's services (accessibility bus, desktop portal), then with none.
for bus in desktop bare; do
  echo "== sanitizer build's window tests, session bus: $bus"
  MORVANE_TEST_BUS=$bus ctest --test-dir "$root/build/asan" -L '^window$' --output-on-failure -j "$jobs"
done

echo "== fuzz targets (${fuzz_runs} runs or ${fuzz_seconds}s each, seed ${fuzz_seed})"
fuzz_dir="$root/build/fuzz"
CC=clang CXX=clang++ cmake -S "$root" -B "$fuzz_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DMORVANE_BUILD_FUZZERS=ON -DMORVANE_BUILD_TESTS=OFF -DMORVANE_BUILD_BENCH=OFF -DMORVANE_BUILD_GUI=OFF >/dev/null
cmake --build "$fuzz_dir" -j "$jobs"
shopt -s nullglob
for fuzzer in "$fuzz_dir"/fuzz/fuzz_*; do
  [[ -x "$fuzzer" ]] || continue
  name=$(basename "$fuzzer")
  corpus="$fuzz_dir/corpus/$name"
  rm -rf "$corpus" && mkdir -p "$corpus"
  seeds="$root/fuzz/seeds/${name#fuzz_}"
  echo "-- $name"
  LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0" \
  "$fuzzer" -seed="$fuzz_seed" -runs="$fuzz_runs" -max_total_time="$fuzz_seconds" \
    -rss_limit_mb=2048 -artifact_prefix="$fuzz_dir/$name-" -print_final_stats=0 "$corpus" \
    $( [[ -d "$seeds" ]] && echo "$seeds" ) 2>"$fuzz_dir/$name.log" \
    || { tail -40 "$fuzz_dir/$name.log"; exit 1; }
  grep -E '^Done|^#[0-9]+ *DONE' "$fuzz_dir/$name.log" | tail -1 || true
done
echo "All test stages passed."
