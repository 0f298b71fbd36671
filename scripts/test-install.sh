#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs a build as a user or a distribution would and runs the installed
# programs from there: an install into a scratch prefix (which must hold
# the desktop entry, metadata, icons, thumbnailer, manual pages and
# completion, each valid), the thumbnailer run as the desktop runs it on
# wine's notepad.exe and shell32.dll and checked with Pillow, then the
# Debian package built by CPack, compared with the install, installed into
# a scratch root with dpkg, run from there, and given to lintian.
#   scripts/test-install.sh [build-dir]   (default: build/test)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/test}
python=/usr/bin/python3
wine=/usr/lib/x86_64-linux-gnu/wine/x86_64-windows
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "test-install: $*" >&2; exit 1; }

echo "-- install into a scratch prefix"
prefix=$scratch/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null
expected=(
  bin/morvane bin/morvane-cli
  share/applications/org.morvane.Morvane.desktop
  share/metainfo/org.morvane.Morvane.metainfo.xml
  share/thumbnailers/morvane.thumbnailer
  share/man/man1/morvane.1.gz share/man/man1/morvane-cli.1.gz
  share/bash-completion/completions/morvane-cli
  share/morvane/help.html share/morvane/morvane.ico
  share/doc/morvane/copyright share/doc/morvane/changelog.gz
  share/icons/hicolor/scalable/apps/org.morvane.Morvane.svg
)
for size in 16 22 24 32 48 64 128 256; do
  expected+=("share/icons/hicolor/${size}x${size}/apps/org.morvane.Morvane.png")
done
for file in "${expected[@]}"; do
  [[ -f $prefix/$file ]] || fail "not installed: $file"
done

echo "-- desktop entry and AppStream metadata"
desktop-file-validate "$prefix/share/applications/org.morvane.Morvane.desktop"
appstreamcli validate --no-net "$prefix/share/metainfo/org.morvane.Morvane.metainfo.xml"
"$python" - "$prefix" <<'PY'
import sys
from PIL import Image
prefix = sys.argv[1]
for size in (16, 22, 24, 32, 48, 64, 128, 256):
    with Image.open(f"{prefix}/share/icons/hicolor/{size}x{size}/apps/org.morvane.Morvane.png") as icon:
        assert icon.size == (size, size) and icon.mode == "RGBA", (size, icon.size, icon.mode)
with Image.open(f"{prefix}/share/morvane/morvane.ico") as ico:
    assert ico.info["sizes"] == {(s, s) for s in (16, 22, 24, 32, 48, 64, 128, 256)}, ico.info
    ico.size = (48, 48)
    ico.load()
    with Image.open(f"{prefix}/share/icons/hicolor/48x48/apps/org.morvane.Morvane.png") as png:
        assert ico.convert("RGBA").tobytes() == png.convert("RGBA").tobytes(), "ICO 48 differs"
PY

echo "-- the installed programs"
"$prefix/bin/morvane" --version | grep -qx "morvane [0-9.]*" || fail "morvane --version"
"$prefix/bin/morvane" --help | grep -q "^Usage: morvane" || fail "morvane --help"
"$prefix/bin/morvane-cli" --version | grep -qx "morvane-cli [0-9.]*" || fail "morvane-cli --version"
if env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$prefix/bin/morvane" 2>"$scratch/err"; then
  fail "morvane without a display must fail"
fi
[[ $(wc -l <"$scratch/err") -eq 1 ]] && grep -q "graphical session" "$scratch/err" \
  || fail "morvane without a display: $(cat "$scratch/err")"

# The run command says the same before it builds anything.
if env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$root/scripts/run.sh" 2>"$scratch/run-err"; then
  fail "scripts/run.sh without a display must fail"
fi
cmp -s "$scratch/err" "$scratch/run-err" || fail "scripts/run.sh says: $(cat "$scratch/run-err")"

echo "-- manual pages and completion cover every command and option"
if command -v man >/dev/null; then
  for page in morvane morvane-cli; do
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l \
      "$prefix/share/man/man1/$page.1.gz" 2>&1 >/dev/null)
    [[ -z $warnings ]] || fail "$page.1: $warnings"
  done
fi
manual=$(zcat "$prefix/share/man/man1/morvane-cli.1.gz" | sed 's/\\-/-/g')
completion=$prefix/share/bash-completion/completions/morvane-cli
bash -n "$completion"
commands=$("$prefix/bin/morvane-cli" --help | sed -n '/^Commands:/,/^$/s/^  \([a-z]*\) .*/\1/p')
[[ -n $commands ]] || fail "no commands in morvane-cli --help"
for command in $commands; do
  grep -q "^\.BI \"$command[ \"]" <<<"$manual" || fail "morvane-cli.1 lacks the command $command"
  grep -q "commands=\".*\b$command\b" "$completion" || fail "completion lacks the command $command"
  for option in $("$prefix/bin/morvane-cli" "$command" --help | sed -n "/^Options:/,\$p" \
      | grep -o -- "--[a-z]*" | sort -u); do
    [[ $option == --help ]] && continue
    grep -q -- "$option" <<<"$manual" || fail "morvane-cli.1 lacks $command $option"
    grep -q "^ *$command) options+=\".*$option\b" "$completion" \
      || fail "completion lacks $command $option"
  done
done

# The thumbnailer's own command line with the desktop's %s, %i and %o put in,
# run with the installed programs first on PATH; then the PNG it wrote is
# compared by Pillow with the same image of the program's first icon group
# as wrestool takes it out.
thumbnail_check() {
  local bin=$1 thumbnailer=$2 program=$3 size=$4 side=$5
  local out=$scratch/thumb.png group=$scratch/group.ico exec name
  rm -f "$out" "$group"
  exec=$(sed -n 's/^Exec=//p' "$thumbnailer")
  exec=${exec//%s/$size}
  exec=${exec//%i/$program}
  exec=${exec//%o/$out}
  # The Exec line holds no quoted words, so the shell's own splitting is
  # how a desktop splits it.
  PATH=$bin:$PATH bash -c "$exec"
  name=$(wrestool -l --type=14 "$program" | sed -n "1{s/.*--name=\([^ ]*\) .*/\1/; s/'//g; p}")
  wrestool -x --type=14 --name="$name" -o "$group" "$program"
  "$python" - "$out" "$group" "$side" <<'PY'
import sys
from PIL import Image
out, group, side = sys.argv[1], sys.argv[2], int(sys.argv[3])
with Image.open(out) as thumb, Image.open(group) as ico:
    ico.size = (side, side)
    ico.load()
    ours, theirs = thumb.convert("RGBA"), ico.convert("RGBA")
    assert thumb.format == "PNG" and ours.size == (side, side), (thumb.format, ours.size)
    bad = [i for i, (p, q) in enumerate(zip(ours.getdata(), theirs.getdata()))
           if p != q and not (p[3] == 0 and q[3] == 0)]
    assert not bad, f"{len(bad)} pixels differ, first at {bad[0] % side},{bad[0] // side}"
PY
  echo "   $(basename "$program") -s $size: ${side}x${side}, the first group's image"
}

echo "-- the installed thumbnailer on wine's programs"
[[ -f $wine/notepad.exe && -f $wine/shell32.dll ]] || fail "needs wine's programs (libwine)"
thumbnailer=$prefix/share/thumbnailers/morvane.thumbnailer
thumbnail_check "$prefix/bin" "$thumbnailer" "$wine/notepad.exe" 48 48
thumbnail_check "$prefix/bin" "$thumbnailer" "$wine/shell32.dll" 256 256
thumbnail_check "$prefix/bin" "$thumbnailer" "$wine/shell32.dll" 16 16

echo "-- the Debian package"
rm -f "$build"/morvane_*.deb
(cd "$build" && cpack -G DEB >"$scratch/cpack.log" 2>&1) || { cat "$scratch/cpack.log"; fail "cpack"; }
deb=$(ls "$build"/morvane_*_amd64.deb 2>/dev/null || ls "$build"/morvane_*.deb)
echo "   $(basename "$deb")"
dpkg-deb -f "$deb" Depends | grep -q "libqt6widgets6" || fail "Depends lacks Qt: $(dpkg-deb -f "$deb" Depends)"
(cd "$prefix" && find . -type f -o -type l | sed 's|^\./|./usr/|' | sort) >"$scratch/installed"
dpkg-deb --contents "$deb" | awk '$1 !~ /^d/ {print $6}' | sort >"$scratch/packaged"
diff -u "$scratch/installed" "$scratch/packaged" || fail "the package and the install differ"
# Every dependency is a package this machine has (the test builds here).
dpkg-deb -f "$deb" Depends | tr ',' '\n' | while read -r alternatives; do
  found=0
  IFS='|' read -ra choices <<<"$alternatives"
  for choice in "${choices[@]}"; do
    package=$(awk '{print $1}' <<<"$choice")
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' && found=1
  done
  ((found)) || fail "dependency not installed here: $alternatives"
done

echo "-- the package installed into a scratch root, run from there"
target=$scratch/root
mkdir -p "$target/var/lib/dpkg/info" "$target/var/lib/dpkg/updates"
touch "$target/var/lib/dpkg/status"
# The scratch root holds no other package, so its dependencies are the
# machine's (checked above).
dpkg --root="$target" --force-depends --force-script-chrootless --log=/dev/null \
  --install "$deb" >"$scratch/dpkg.log" 2>&1 || { cat "$scratch/dpkg.log"; fail "dpkg --install"; }
dpkg --root="$target" -L morvane | grep -qx /usr/bin/morvane-cli || fail "dpkg does not list morvane-cli"
"$target/usr/bin/morvane" --version >/dev/null
"$target/usr/bin/morvane-cli" --version >/dev/null
desktop-file-validate "$target/usr/share/applications/org.morvane.Morvane.desktop"
thumbnail_check "$target/usr/bin" "$target/usr/share/thumbnailers/morvane.thumbnailer" \
  "$wine/notepad.exe" 256 256

if command -v lintian >/dev/null; then
  echo "-- lintian"
  # Errors fail the test; warnings and notes are shown.
  lintian --display-info --tag-display-limit 0 "$deb" 2>&1 | grep -v "root privileges" \
    | tee "$scratch/lintian.log" | sed 's/^/   /'
  ! grep -q "^E: " "$scratch/lintian.log" || fail "lintian reports errors"
fi
echo "Installed programs, desktop files and package are sound."
