#!/usr/bin/env bash
# The sheet of every built-in brush: the sample stroke each one paints on its preview canvas, as its thumbnail in
# the brush list shows it. The application paints the thumbnails when the list first opens; ImageMagick's montage
# lays them out.
# Usage: tools/scripts/brush_sheet.sh [OUTPUT.png]   (default docs/brushes.png; build first)
set -euo pipefail
cd "$(dirname "$0")/../.."
out=${1:-docs/brushes.png}
data=$(mktemp -d)
build/veltrassin-drive --data "$data" - >/dev/null 2>&1 <<'SCRIPT'
settle
tap data:draw0
settle
frames 10
settle
SCRIPT
cd "$data/cache/draw"
files=()
for thumbnail in *.png; do files+=(-label "data:${thumbnail%.png}" "$thumbnail"); done
cd - >/dev/null
(cd "$data/cache/draw" && montage "${files[@]}" -tile 3x -geometry 500x200+12+12 -background '#f4f2ee' \
    -font "$(fc-match -f '%{file}' sans)" -pointsize 20 "$OLDPWD/$out")
rm -rf "$data"
echo "$out"
