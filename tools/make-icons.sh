#!/usr/bin/env bash
# Renders the PNG sizes of both programs' menu icons from their hand-drawn SVGs, into
# data/icons/hicolor/<size>x<size>/apps/. Run it again after changing an SVG.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/tools/install-packages.sh" <(echo librsvg2-bin)
icons="$root/data/icons/hicolor"
for svg in "$icons"/scalable/apps/*.svg; do
  name=$(basename "$svg" .svg)
  for size in 16 24 32 48 64 128 256; do
    mkdir -p "$icons/${size}x${size}/apps"
    rsvg-convert --width "$size" --height "$size" --format png "$svg" \
      --output "$icons/${size}x${size}/apps/$name.png"
  done
done
