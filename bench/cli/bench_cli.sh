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

"$cli" extract --like-library "$shell32" -o "$work/seedico" >/dev/null 2>&1
"$cli" extract --like-library --png "$shell32" -o "$work/seedpng" >/dev/null 2>&1
"$cli" extract "$shell32" -o "$work/every" >/dev/null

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

# A small icon file, and one of 1002 images (16, 32 and 48 pixels over and
# over), made by our own pack from three images of shell32.dll.
small=$work/small.ico
cp "$work/seedico/shell32_0.ico" "$small"
"$cli" pack "$work/big.ico" $(for i in $(seq 334); do
    printf '%s ' "$work/seedico/shell32_0.ico" "$work/seedico/shell32_3.ico" "$work/seedico/shell32_5.ico"
done) 2>/dev/null

echo "== info of a small ICO: morvane-cli info / icotool -l"
farm-bench -n "$runs" --vs "icotool -l $small" -- "$cli" info "$small"
echo "== --version: morvane-cli --version / icotool --version"
farm-bench -n "$runs" --vs "icotool --version" -- "$cli" --version

# icotool reads no executables: beside shell32.dll its listing is
# wrestool's of the icon groups.
for file in "$shell32" "$work/big.ico"; do
    case $file in
        *.dll) lister="wrestool -l --type=14 $file" ;;
        *) lister="icotool -l $file" ;;
    esac
    echo "== check $(basename "$file"): morvane-cli check / morvane-cli info"
    farm-bench -n "$runs" --vs "sh -c '$cli info $file >/dev/null'" -- sh -c "$cli check $file >/dev/null"
    echo "== check $(basename "$file"): morvane-cli check / ${lister%% *} -l"
    farm-bench -n "$runs" --vs "sh -c '$lister >/dev/null'" -- sh -c "$cli check $file >/dev/null"
done

echo "== extract shell32.dll: morvane-cli extract / wrestool -x --raw --type=3"
farm-bench -n "$runs" --timeout 600 \
    --vs "sh -c 'rm -rf $work/w && mkdir $work/w && wrestool -x --raw --type=3 -o $work/w $shell32'" \
    -- sh -c "rm -rf $work/o && mkdir $work/o && $cli extract $shell32 -o $work/o >/dev/null"

echo "== extract shell32.dll: morvane-cli extract / bare loop of the same files"
find "$work/every" -type f -printf '%s\n' >"$work/sizes"
echo "($(wc -l <"$work/sizes") files)"
farm-bench -n "$runs" --timeout 600 \
    --vs "sh -c 'rm -rf $work/b && mkdir $work/b && $bare $work/b < $work/sizes'" \
    -- sh -c "rm -rf $work/o && mkdir $work/o && $cli extract $shell32 -o $work/o >/dev/null"
