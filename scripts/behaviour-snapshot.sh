#!/usr/bin/env bash
# Records what morvane-cli makes of a corpus of real files, so that a change
# meant to keep behaviour can be checked byte for byte:
#   scripts/behaviour-snapshot.sh BUILD_DIR OUT_DIR
#   (change the code, build)
#   scripts/behaviour-snapshot.sh BUILD_DIR OUT_DIR.after && diff -r OUT_DIR OUT_DIR.after
# For every run it keeps the exit status, standard output and error, and the
# SHA-256 of every file written. The corpus is the tests' own pictures plus
# the icon files, pictures and Windows programs that installed Debian
# packages bring (whatever of them this machine has).
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:?usage: behaviour-snapshot.sh BUILD_DIR OUT_DIR}" && pwd)
out=${2:?usage: behaviour-snapshot.sh BUILD_DIR OUT_DIR}
cli="$build/cli/morvane-cli"
[[ -x "$cli" ]] || { echo "no $cli: build first" >&2; exit 2; }
mkdir -p "$out"
out=$(cd "$out" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
corpus="$work/corpus"
mkdir -p "$corpus"

# Stable short names, so that what the tool prints does not depend on where
# a file was found.
add() { [[ -f "$2" ]] && ln -sf "$2" "$corpus/$1"; }
for f in "$root"/tests/data/pictures/*.{wmf,png,gif,bmp,jpg}; do add "$(basename "$f")" "$f"; done
add ladybird.jpg /usr/share/backgrounds/mate/nature/LadyBird.jpg
add arc.png /usr/share/backgrounds/mate/abstract/Arc-Colors-Transparent-Wallpaper.png
add stripes.png /usr/share/backgrounds/mate/desktop/Stripes.png
add debian-logo.png /usr/share/pixmaps/debian-logo.png
for f in /usr/share/clang/scan-view-*/share/bugcatcher.ico; do add bugcatcher.ico "$f"; done
for f in /usr/share/doc/fp-compiler/*/wince/SysInfo/sysinfo.ico; do add sysinfo.ico "$f"; done
n=0
while IFS= read -r f; do
  n=$((n + 1)); add "$n-$(basename "$f")" "$f"
done < <(find /usr/share /usr/lib -xdev \( -iname '*.ico' -o -iname '*.cur' \) -type f 2>/dev/null | sort | head -40)
wine=/usr/lib/x86_64-linux-gnu/wine
for name in notepad.exe shell32.dll regedit.exe winefile.exe explorer.exe comdlg32.dll user32.dll; do
  add "$name" "$wine/x86_64-windows/$name"
  add "32-$name" "$wine/i386-windows/$name"
done
for f in /usr/share/python-wheels/*/*.exe /usr/lib/python3/dist-packages/setuptools/*.exe; do
  add "$(basename "$f")" "$f"
done

# run KEY COMMAND...: runs the tool in a fresh folder and records the outcome.
run() {
  local key=$1; shift
  local dir="$work/run"
  # Names relative to the run's folder, so that nothing printed depends on
  # where the corpus sits.
  local args=("${@//$corpus\//../corpus/}")
  rm -rf "$dir" && mkdir -p "$dir" && cd "$dir" || exit 2
  "$cli" "${args[@]}" >"$work/stdout" 2>"$work/stderr" </dev/null
  local status=$?
  {
    echo "\$ morvane-cli ${args[*]}"
    echo "exit $status"
    echo "-- stdout"; cat "$work/stdout"
    echo "-- stderr"; cat "$work/stderr"
    echo "-- files"
    find . -type f -print0 | sort -z | xargs -0 -r sha256sum
  } >"$out/$key.txt"
  cd "$work" || exit 2
}

icons=() programs=() pictures=()
for f in "$corpus"/*; do
  case "${f,,}" in
    *.ico|*.cur) icons+=("$f") ;;
    *.exe|*.dll) programs+=("$f") ;;
    *) pictures+=("$f") ;;
  esac
done

for f in "${icons[@]}" "${programs[@]}"; do
  n=$(basename "$f")
  run "info-$n" info "$f"
  run "info-json-$n" info --json "$f"
  run "extract-$n" extract "$f" -o out
  run "extract-png-$n" extract --png "$f" -o out
  run "thumbnail-$n" thumbnail "$f" out.png
  run "thumbnail-48-$n" thumbnail --size 48 "$f" out.png
done
for f in "${programs[@]}"; do
  run "extract-groups-$(basename "$f")" extract --groups "$f" -o out
done
for f in "${icons[@]}"; do
  n=$(basename "$f")
  run "topng-$n" topng "$f" out.png
  run "tobmp-$n" tobmp "$f" out.bmp
done
for f in "${pictures[@]}" "${icons[@]}"; do
  n=$(basename "$f")
  for depth in 1 4 8 16 24 32; do
    for fit in stretch pad crop; do
      run "create-$n-$depth-$fit" create out.ico "$f" --depth "$depth" --fit "$fit"
    done
  done
  run "create-$n-sharp" create out.ico "$f" --no-smooth
  run "create-$n-key" create out.ico "$f" --transparent white --similarity 20
  run "create-$n-png256" create out.ico "$f" --png-from 256 --sizes 16,48,256
done
for f in "${pictures[@]}"; do
  case "$f" in *.gif) run "create-$(basename "$f")-frame1" create out.ico "$f" --frame 1 ;; esac
done
echo "$(ls "$out" | wc -l) runs recorded in $out"
