#!/bin/sh
# morvane-cli side by side with icoutils and a bare loop, as whole
# processes, paired run by run (farm-bench --vs), so each line reports the
# ratio ours / theirs. Run from the build folder:
#   bench/cli/bench_cli.sh [RUNS]
set -eu
runs=${1:-15}
cli=@CMAKE_BINARY_DIR@/cli/morvane-cli
bare=@CMAKE_CURRENT_BINARY_DIR@/bench_bare_writes
shell32=/usr/lib/x86_64-linux-gnu/wine/x86_64-windows/shell32.dll
work=$(mktemp -d "${TMPDIR:-/tmp}/bench-cli-XXXXXX")
trap 'rm -rf "$work"' EXIT

# The images of wine's shell32.dll, as single-image ICO files for our pack
# and as the PNG files icotool -c takes: input i of a run is image i of
# the library (again from the first after the last).
make_inputs() {
    count=$1 ext=$2
    mkdir -p "$work/in$count$ext"
    set -- "$work/seed$ext"/*."$ext"
    i=0
    while [ "$i" -lt "$count" ]; do
        for f in "$@"; do
            [ "$i" -lt "$count" ] || break
            cp "$f" "$work/in$count$ext/i$i.$ext"
            i=$((i + 1))
        done
    done
}

"$cli" extract "$shell32" -o "$work/seedico" >/dev/null
"$cli" extract --png "$shell32" -o "$work/seedpng" >/dev/null

echo "== pack N inputs: morvane-cli pack of ICOs / icotool -c of PNGs"
for n in 10 100 1000; do
    make_inputs "$n" ico
    make_inputs "$n" png
    ours=$(ls "$work/in${n}ico"/*.ico | sort -V | tr '\n' ' ')
    theirs=$(ls "$work/in${n}png"/*.png | sort -V | tr '\n' ' ')
    echo "-- $n inputs"
    farm-bench -n "$runs" --timeout 600 \
        --vs "sh -c 'icotool -c -o $work/theirs$n.ico $theirs'" \
        -- sh -c "$cli pack --force $work/ours$n.ico $ours >/dev/null"
done

echo "== extract shell32.dll: morvane-cli extract / wrestool -x --raw --type=3"
farm-bench -n "$runs" --timeout 600 \
    --vs "sh -c 'rm -rf $work/w && mkdir $work/w && wrestool -x --raw --type=3 -o $work/w $shell32'" \
    -- sh -c "rm -rf $work/o && mkdir $work/o && $cli extract $shell32 -o $work/o >/dev/null"

echo "== extract shell32.dll: morvane-cli extract / bare loop of the same files"
find "$work/seedico" -type f -printf '%s\n' >"$work/sizes"
echo "($(wc -l <"$work/sizes") files)"
farm-bench -n "$runs" --timeout 600 \
    --vs "sh -c 'rm -rf $work/b && mkdir $work/b && $bare $work/b < $work/sizes'" \
    -- sh -c "rm -rf $work/o && mkdir $work/o && $cli extract $shell32 -o $work/o >/dev/null"
