#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs a build as a user or a distribution would and runs the installed
# programs from there: an install into a scratch prefix (which must hold
# the desktop entry, metadata, icons, thumbnailer, manual pages and
# completion, each valid, claiming only types the shared MIME database
# knows), both programs' hardening, the thumbnailer run as file managers run
# it on wine's notepad.exe and shell32.dll and on a PNG named .ico and
# checked with Pillow, then the Debian package built by CPack, compared
# with the install, installed into a scratch root with dpkg, run from there
# (also by GNOME's thumbnail factory, and asked which program opens .exe
# files), and given to lintian.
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
  share/morvane/help.html share/morvane/help_en.html share/morvane/morvane.ico
  share/morvane/translations/morvane_en.qm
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

# Every type the desktop entry or the thumbnailer claims is one the shared
# MIME database defines (a type or an alias): a file manager never sees
# any other. Programs are the thumbnailer's alone; the program opens icons,
# cursors and pictures.
mime=/usr/share/mime
for file in share/applications/org.morvane.Morvane.desktop share/thumbnailers/morvane.thumbnailer; do
  for type in $(sed -n 's/^MimeType=//p' "$prefix/$file" | tr ';' ' '); do
    grep -qx "$type" "$mime/types" || grep -q "^$type " "$mime/aliases" \
      || fail "$file claims $type, which the shared MIME database lacks"
  done
done
if grep '^MimeType=' "$prefix/share/applications/org.morvane.Morvane.desktop" | grep -q 'application/'; then
  fail "the desktop entry claims programs: $(grep '^MimeType=' "$prefix/share/applications/org.morvane.Morvane.desktop")"
fi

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

echo "-- hardened programs"
# hardening-check's control-flow check reads the program's property note,
# which the linker writes only when every object has it; this Debian
# release's C start files (Scrt1.o) lack it, so no program linked here can
# pass that check. Instead every unit of ours must have been compiled with
# the protection (and with stack clash probes, which the check can only
# find in functions with large frames), as GCC records in the debug data.
hardening_check() {
  local binary=$1 report
  report=$(hardening-check --nocfprotection "$binary") || fail "hardening-check: $report"
  ! grep ": no" <<<"$report" | grep -vq "(ignored)" || fail "hardening-check: $report"
}
for program in "$build/app/morvane" "$build/cli/morvane-cli"; do
  hardening_check "$program"
  readelf --debug-dump=info "$program" 2>/dev/null | sed -n 's/.*DW_AT_producer *:.*: //p' \
    | sort -u >"$scratch/producers"
  [[ -s $scratch/producers ]] || fail "$(basename "$program") has no debug data to check"
  ! grep -v -- "-fstack-clash-protection" "$scratch/producers" | grep -q . \
    || fail "$(basename "$program") has units without stack clash protection"
  ! grep -v -- "-fcf-protection=full" "$scratch/producers" | grep -q . \
    || fail "$(basename "$program") has units without control-flow protection"
  echo "   $(basename "$program"): PIE, stack protector, fortified calls, relro, bind now, stack clash, CET"
  # librsvg and its twenty libraries are loaded when an SVG is opened, not
  # at every start.
  ! readelf --dynamic "$program" | grep -q 'NEEDED.*\(librsvg\|libcairo\)' \
    || fail "$(basename "$program") is linked with librsvg or cairo"
done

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

# The thumbnailer's own command line with the desktop's %s, %i and %o put
# in, run with the installed programs first on PATH, by one of two callers:
#   new   the shell runs it with an output name nobody has made yet;
#   held  as Xfce's Tumbler does: the caller makes the output file, keeps it
#         open, runs the command without a shell and reads the picture back
#         through its own descriptor.
# The PNG is then compared by Pillow with the reference: an ICO file (at
# the image of side pixels) or a picture.
thumbnail_check() {
  local caller=$1 bin=$2 thumbnailer=$3 input=$4 size=$5 side=$6 reference=$7
  local out=$scratch/thumb.png exec
  rm -f "$out"
  exec=$(sed -n 's/^Exec=//p' "$thumbnailer")
  case $caller in
    new)
      exec=${exec//%s/$size}
      exec=${exec//%i/$input}
      exec=${exec//%o/$out}
      # The Exec line holds no quoted words, so the shell's own splitting is
      # how a desktop splits it.
      PATH=$bin:$PATH bash -c "$exec" ;;
    held)
      PATH=$bin:$PATH "$python" - "$exec" "$input" "$size" "$out" <<'PY' ;;
import os, shlex, subprocess, sys, tempfile
line, source, size, copy = sys.argv[1:]
fd, held = tempfile.mkstemp(prefix="tumbler-", suffix=".png")
try:
    words = [{"%i": source, "%o": held, "%s": size}.get(w, w) for w in shlex.split(line)]
    subprocess.run(words, check=True)
    os.lseek(fd, 0, os.SEEK_SET)
    with os.fdopen(os.dup(fd), "rb") as through, open(copy, "wb") as out:
        data = through.read()
        assert data, "nothing came back through the caller's own descriptor"
        out.write(data)
finally:
    os.close(fd)
    os.unlink(held)
PY
  esac
  "$python" - "$out" "$reference" "$side" <<'PY'
import sys
from PIL import Image
out, reference, side = sys.argv[1], sys.argv[2], int(sys.argv[3])
with Image.open(out) as thumb, Image.open(reference) as picture:
    if picture.format == "ICO":
        picture.size = (side, side)
        picture.load()
    ours, theirs = thumb.convert("RGBA"), picture.convert("RGBA")
    assert thumb.format == "PNG" and ours.size == (side, side), (thumb.format, ours.size)
    bad = [i for i, (p, q) in enumerate(zip(ours.getdata(), theirs.getdata()))
           if p != q and not (p[3] == 0 and q[3] == 0)]
    assert not bad, f"{len(bad)} pixels differ, first at {bad[0] % side},{bad[0] // side}"
PY
  echo "   $caller caller, $(basename "$input") -s $size: ${side}x${side}, as $(basename "$reference") shows it"
}

# The first icon group of a program, as wrestool takes it out.
first_group() {
  local program=$1 group=$scratch/$(basename "$1").group.ico name
  name=$(wrestool -l --type=14 "$program" | sed -n "1{s/.*--name=\([^ ]*\) .*/\1/; s/'//g; p}")
  wrestool -x --type=14 --name="$name" -o "$group" "$program"
  echo "$group"
}

echo "-- the installed thumbnailer on wine's programs and a PNG named .ico"
[[ -f $wine/notepad.exe && -f $wine/shell32.dll ]] || fail "needs wine's programs (libwine)"
thumbnailer=$prefix/share/thumbnailers/morvane.thumbnailer
notepad_group=$(first_group "$wine/notepad.exe")
shell32_group=$(first_group "$wine/shell32.dll")
# Many favicons are PNG files under an icon's name.
favicon=$scratch/favicon.ico
cp "$prefix/share/icons/hicolor/48x48/apps/org.morvane.Morvane.png" "$favicon"
for caller in new held; do
  thumbnail_check $caller "$prefix/bin" "$thumbnailer" "$wine/notepad.exe" 48 48 "$notepad_group"
  thumbnail_check $caller "$prefix/bin" "$thumbnailer" "$wine/shell32.dll" 256 256 "$shell32_group"
  thumbnail_check $caller "$prefix/bin" "$thumbnailer" "$wine/shell32.dll" 16 16 "$shell32_group"
  thumbnail_check $caller "$prefix/bin" "$thumbnailer" "$favicon" 128 48 "$favicon"
done

echo "-- the Debian package"
rm -f "$build"/morvane_*.deb
(cd "$build" && cpack -G DEB >"$scratch/cpack.log" 2>&1) || { cat "$scratch/cpack.log"; fail "cpack"; }
deb=$(ls "$build"/morvane_*_amd64.deb 2>/dev/null || ls "$build"/morvane_*.deb)
echo "   $(basename "$deb")"
dpkg-deb -f "$deb" Depends | grep -q "libqt6widgets6" || fail "Depends lacks Qt: $(dpkg-deb -f "$deb" Depends)"
dpkg-deb -f "$deb" Depends | grep -q "librsvg2-2" || fail "Depends lacks librsvg: $(dpkg-deb -f "$deb" Depends)"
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
hardening_check "$target/usr/bin/morvane"
hardening_check "$target/usr/bin/morvane-cli"
# The installed tool finds librsvg when it first meets an SVG.
"$target/usr/bin/morvane-cli" create "$scratch/from-svg.ico" \
  "$target/usr/share/icons/hicolor/scalable/apps/org.morvane.Morvane.svg" >/dev/null \
  || fail "the installed morvane-cli cannot draw an SVG"
"$target/usr/bin/morvane-cli" check "$scratch/from-svg.ico" >/dev/null || fail "the SVG's icon is damaged"
desktop-file-validate "$target/usr/share/applications/org.morvane.Morvane.desktop"
for caller in new held; do
  thumbnail_check $caller "$target/usr/bin" "$target/usr/share/thumbnailers/morvane.thumbnailer" \
    "$wine/notepad.exe" 256 256 "$notepad_group"
done

# Which program a desktop opens .exe files with, once the package's
# desktop entry is known to it (dpkg's trigger runs update-desktop-database):
# never this one, while icons open in it.
data=$scratch/data
mkdir -p "$data" "$scratch/config"
cp -r "$target/usr/share/applications" "$data/"
update-desktop-database "$data/applications"
default_for() {
  env -u XDG_CURRENT_DESKTOP -u DESKTOP_SESSION -u KDE_FULL_SESSION -u GNOME_DESKTOP_SESSION_ID \
    XDG_DATA_HOME="$scratch/nothing" XDG_DATA_DIRS="$data:/usr/share" \
    XDG_CONFIG_HOME="$scratch/config" XDG_CONFIG_DIRS="$scratch/config" \
    xdg-mime query default "$1"
}
[[ $(default_for image/vnd.microsoft.icon) == org.morvane.Morvane.desktop ]] \
  || fail "icons do not open in the program: $(default_for image/vnd.microsoft.icon)"
for type in application/x-ms-dos-executable application/x-msdownload application/x-ms-ne-executable; do
  [[ $(default_for $type) != org.morvane.Morvane.desktop ]] || fail "$type opens in the program"
done
echo "   .exe files: '$(default_for application/x-ms-dos-executable)', icons: org.morvane.Morvane.desktop"

# GNOME's file manager asks gnome-desktop's thumbnail factory, which finds
# thumbnailers in the system's data folders and runs them in a sandbox
# (bubblewrap) that sees only /usr of the file system. So the package's
# files are laid over /usr in a mount namespace of this test's own, as if
# it were installed, and the factory asked for the three files there. The
# factory runs one thumbnailer per type: for icons that may be gdk-pixbuf's
# (then only a thumbnail is asked for), so it is asked once more with
# gdk-pixbuf's hidden, when every thumbnail must be ours.
gnome_factory() {
  local version=$1 whose=$2
  "$python" - "$version" "$whose" "$wine/notepad.exe" "$notepad_group" \
      "$wine/shell32.dll" "$shell32_group" "$favicon" "$favicon" <<'PY'
import sys
import gi
gi.require_version("GnomeDesktop", sys.argv[1])
gi.require_version("GdkPixbuf", "2.0")
from gi.repository import GdkPixbuf, Gio, GnomeDesktop
from PIL import Image
factory = GnomeDesktop.DesktopThumbnailFactory.new(GnomeDesktop.DesktopThumbnailSize.LARGE)
whose = sys.argv[2]
pairs = sys.argv[3:]
for source, reference in zip(pairs[0::2], pairs[1::2]):
    file = Gio.File.new_for_path(source)
    kind = file.query_info("standard::content-type", 0, None).get_content_type()
    assert factory.can_thumbnail(file.get_uri(), kind, 0), (source, kind)
    pixbuf = factory.generate_thumbnail(file.get_uri(), kind, None)
    assert pixbuf is not None and pixbuf.get_has_alpha(), source
    side = pixbuf.get_width()
    if whose == "any" and kind != "application/x-ms-dos-executable":
        print(f"   GnomeDesktop {sys.argv[1]}, {source.rsplit('/', 1)[-1]} ({kind}): a thumbnail")
        continue
    with Image.open(reference) as picture:
        if picture.format == "ICO":
            picture.size = (side, side)
            picture.load()
        theirs = picture.convert("RGBA")
    ours = Image.frombuffer("RGBA", (side, pixbuf.get_height()), pixbuf.get_pixels(),
                            "raw", "RGBA", pixbuf.get_rowstride(), 1)
    assert ours.size == theirs.size, (source, ours.size, theirs.size)
    bad = [i for i, (p, q) in enumerate(zip(ours.getdata(), theirs.getdata()))
           if p != q and not (p[3] == 0 and q[3] == 0)]
    assert not bad, f"{source}: {len(bad)} pixels differ"
    print(f"   GnomeDesktop {sys.argv[1]}, {source.rsplit('/', 1)[-1]} ({kind}): {side}x{side}, ours")
PY
}
if [[ $(id -u) -eq 0 ]]; then as_root=(); else as_root=(--map-root-user); fi
export -f gnome_factory
export python wine notepad_group shell32_group favicon
for version in 3.0 4.0; do
  HOME=$scratch/home XDG_CACHE_HOME=$scratch/cache unshare "${as_root[@]}" --mount --propagation private \
    bash -c 'set -e; mount -t overlay overlay -o "lowerdir=$0/usr:/usr" /usr; gnome_factory "$1" any
      pixbuf=/usr/share/thumbnailers/gdk-pixbuf-thumbnailer.thumbnailer
      if [[ -f $pixbuf ]]; then mount --bind /dev/null "$pixbuf"; gnome_factory "$1" ours; fi' \
    "$target" "$version" || fail "GNOME's thumbnail factory ($version)"
done

if command -v lintian >/dev/null; then
  echo "-- lintian"
  # Errors fail the test; warnings and notes are shown.
  lintian --display-info --tag-display-limit 0 "$deb" 2>&1 | grep -v "root privileges" \
    | tee "$scratch/lintian.log" | sed 's/^/   /'
  ! grep -q "^E: " "$scratch/lintian.log" || fail "lintian reports errors"
  ! grep -q "hardening-" "$scratch/lintian.log" || fail "lintian finds the programs unhardened"
fi
echo "Installed programs, desktop files and package are sound."
