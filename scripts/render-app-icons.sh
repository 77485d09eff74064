#!/usr/bin/env bash
# Renders the program's icons (gui/res/hicolor/scalable/apps/*.svg) into every hicolor
# size. Run it again after changing an SVG; the PNGs are committed, so neither the
# build nor the tests need rsvg-convert (Debian: librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")/../gui/res/hicolor"
for svg in scalable/apps/*.svg; do
  name=$(basename "$svg" .svg)
  for n in 16 22 24 32 48 64 128 256; do
    mkdir -p "${n}x${n}/apps"
    rsvg-convert -w "$n" -h "$n" "$svg" -o "${n}x${n}/apps/$name.png"
  done
done
