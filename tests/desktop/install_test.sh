#!/usr/bin/env bash
# Installs the build into a temporary DESTDIR under a prefix of its own and checks what
# a desktop gets: the program runs from there, every desktop file validates, the icons
# come in every hicolor size, and the manual page formats without a warning.
# Usage: install_test.sh BUILD_DIR
set -euo pipefail
build=$1
root=$(mktemp -d "${TMPDIR:-/tmp}/velinstall.XXXXXX")
trap 'rm -rf "$root"' EXIT
prefix=/opt/vel-test
DESTDIR="$root" cmake --install "$build" --prefix "$prefix" >/dev/null
top="$root$prefix"
fail() { echo "FAIL: $*" >&2; exit 1; }

[ -x "$top/bin/vel" ] || fail "no bin/vel"
"$top/bin/vel" --version >/dev/null || fail "the installed vel does not run"

desktop=$(find "$top/share/applications" -name '*.desktop')
[ -n "$desktop" ] || fail "no desktop entry"
for f in $desktop; do
  desktop-file-validate "$f" || fail "desktop-file-validate $f"
  grep -qx 'MimeType=text/plain;inode/directory;' "$f" || fail "MimeType of $f"
  grep -qx 'Categories=Development;Utility;' "$f" || fail "Categories of $f"
done

metainfo=$(find "$top/share/metainfo" -name '*.metainfo.xml')
[ -n "$metainfo" ] || fail "no AppStream metainfo"
for f in $metainfo; do
  appstreamcli validate --no-net "$f" >/dev/null || fail "appstreamcli validate $f"
done

for size in 16 22 24 32 48 64 128 256; do
  png="$top/share/icons/hicolor/${size}x${size}/apps/vel.png"
  [ -f "$png" ] || fail "no ${size}x${size} icon"
  # The PNG header holds the width and height as 32-bit big-endian numbers.
  dims=$(od -An -tu4 --endian=big -j16 -N8 "$png" | tr -s ' ' | sed 's/^ //')
  [ "$dims" = "$size $size" ] || fail "${size}x${size} icon is $dims"
done
[ -f "$top/share/icons/hicolor/scalable/apps/vel.svg" ] || fail "no scalable icon"

man1="$top/share/man/man1/vel.1"
[ -f "$man1" ] || fail "no manual page"
warnings=$(groff -man -ww -z "$man1" 2>&1)
[ -z "$warnings" ] || fail "the manual page warns: $warnings"
page=$(MANWIDTH=80 man -l "$man1" 2>/dev/null | col -b)
for heading in SYNOPSIS OPTIONS "EXIT STATUS" --report --output --set --codepage; do
  grep -q -- "$heading" <<<"$page" || fail "the manual page lacks $heading"
done
echo "install: ok"
