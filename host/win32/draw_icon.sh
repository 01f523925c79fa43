#!/usr/bin/env bash
# Draws the program's logo (a ledger tile: a teal rounded square, a white T and an amber coin) and writes
# velmora.ico with the seven sizes of the window class's icon. Run it again after changing the drawing.
set -euo pipefail
cd "$(dirname "$0")"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
convert -size 256x256 xc:none \
  -fill '#0F766E' -draw 'roundrectangle 8,8 247,247 48,48' \
  -fill '#FFFFFF' -draw 'roundrectangle 52,56 204,92 12,12' -draw 'roundrectangle 110,56 146,204 12,12' \
  -fill '#F59E0B' -draw 'circle 190,190 190,158' \
  -fill '#0F766E' -draw 'rectangle 176,186 204,194' \
  "$tmp/logo.png"
convert "$tmp/logo.png" -depth 8 -define icon:auto-resize=256,128,64,48,32,24,16 velmora.ico
