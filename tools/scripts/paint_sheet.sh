#!/usr/bin/env bash
# The sheet of the five paints: for each, a firm stroke, a light one and a crossing stroke of another colour laid
# while it is wet; shown whole under the resting light, whole under a light turned 25 degrees, and zoomed in on the
# crossings. The pictures are the painting's own exports, so no control covers the paint; the strokes begin where no
# control is. Usage: tools/scripts/paint_sheet.sh [OUTPUT.png]   (default docs/paint_sheet.png; build first)
set -euo pipefail
cd "$(dirname "$0")/../.."
output=${1:-docs/paint_sheet.png}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

{
    echo "frames 30"
    # A smaller brush than the default: hold the size key and draw the pointer left.
    echo "mouse 640 360"
    echo "hold S"
    for x in 640 630 620 610 600 590; do echo "mouse $x 360"; echo "frames 1"; done
    echo "release S"
    # paint: its colour, then the colour of the stroke that crosses it
    rows=("178 34 34|30 80 160" "200 140 30|40 110 60" "90 50 140|230 200 60" "180 150 80|60 120 170" "40 90 170|200 60 50")
    for i in "${!rows[@]}"; do
        y=$((160 + i * 104))
        IFS='|' read -r own crossing <<<"${rows[$i]}"
        ((i > 0)) && echo "key Tab" && echo "frames 5"
        echo "color $own"
        echo "stroke 120 $y 560 $((y + 20)) 30 1"
        echo "stroke 700 $y 1060 $((y + 20)) 30 0.3"
        echo "color $crossing"
        echo "stroke 330 $((y - 30)) 350 $((y + 50)) 12 0.8"
    done
    echo "settle"
    echo "command saveToPNG"
    echo "settle"
    for _ in $(seq 25); do echo "command light_button"; done
    echo "settle"
    echo "command saveToPNG"
    echo "settle"
    # Zoomed in by the wheel on the crossings: the engine's own close view, cut clear of the controls at the edges.
    echo "mouse 340 380"
    for _ in 1 2 3 4 5 6 7; do echo "wheel 1"; echo "frames 3"; done
    echo "settle"
    echo "frames 400"
    echo "shot $work/zoomed-screen.png"
} >"$work/sheet.drive"

build/veltrassin-drive --data "$work/data" --size 1280x720 "$work/sheet.drive" >/dev/null 2>&1
convert "$work/data/export/image0.png" -resize 1280x720 "$work/1-resting.png"
convert "$work/data/export/image1.png" -resize 1280x720 "$work/2-turned.png"
convert "$work/zoomed-screen.png" -crop 800x450+200+150 +repage -resize 1280x720 "$work/3-zoomed.png"
montage -label 'resting light' "$work/1-resting.png" -label 'light turned 25 degrees' "$work/2-turned.png" \
    -label 'crossings, zoomed in' "$work/3-zoomed.png" -tile 3x1 -geometry 640x360+8+8 -font /usr/share/fonts/opentype/inter/Inter-Regular.otf -pointsize 18 \
    -background '#2e2e30' -fill '#e8e6e0' "$output"
echo "$output"
