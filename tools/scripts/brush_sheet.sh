#!/usr/bin/env bash
# The sheet of every built-in brush: one stroke of each on the canvas, in colour and lit as relief, chosen from the
# brush list and painted through the driver with a pen that presses harder toward the middle of the stroke and eases
# off at its end. Each brush paints "Oil", except the wash, which paints "Water Color"; the soft blender works
# across two bands of wet paint laid just before it. The picture is the painting's own export, cut into one cell per
# brush, and ImageMagick's montage names each cell. The fan and the blender keep the paint already on the brush, as
# they do for a painter.
# Usage: tools/scripts/brush_sheet.sh [OUTPUT.png]   (default docs/brushes.png; build first)
set -euo pipefail
cd "$(dirname "$0")/../.."
out=${1:-docs/brushes.png}
[[ $out == /* ]] || out=$PWD/$out
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# In list order: name, the paint it paints (0 "Oil(50%)" ... 4 "Water Color"), colour, and its caption.
brushes=(
    "blender|1|0 0 0|soft blender"
    "chalk|1|200 90 60|chalk (chalk grain)"
    "draw0|1|176 58 46|draw0: loaded bristle"
    "dry|1|70 110 60|dry brush (canvas tooth)"
    "fan|1|70 110 60|fan (fine bristle drag)"
    "filbert|1|200 120 40|filbert"
    "flat|1|40 92 140|flat (bristle drag)"
    "knife|1|214 172 40|palette knife"
    "rigger|1|40 40 48|rigger"
    "round|1|150 40 70|round"
    "softround|1|96 70 140|soft round"
    "spatter|1|150 60 40|spatter"
    "sponge|1|60 120 110|sponge (sponge texture)"
    "wash|4|40 80 170|wash (Water Color, paper tooth)"
)
# The cells on the screen: four columns of four rows, clear of the controls where each stroke begins and ends (a
# stroke released over a control runs it). A cell is cut no wider than the columns' pitch, so that none shows the
# start of its neighbour's stroke.
columns=(150 390 630 870)
rows=(190 315 440 565)
width=200

# A wavy stroke by pen from (x, y), `width` pixels long: light at first, firm in the middle, lifting at the end.
pen_stroke() {
    local x=$1 y=$2
    awk -v x0="$x" -v y0="$y" -v w="$width" 'BEGIN {
        pi = 3.14159265
        for (i = 0; i <= 60; ++i) {
            t = i / 60
            printf "pen %d %d %.2f\n", x0 + w * t, y0 - 26 * sin(2 * pi * t), 0.35 + 0.65 * sin(pi * (0.15 + 0.8 * t))
        }
        print "pen away"
    }'
}

# Chooses a brush in the list: opens it at the brush in use, scrolls the row into view, taps it.
choose() {
    local index=$1 name=$2
    echo "tap data:$current"
    echo "settle"
    echo "frames 40"  # the list lays its rows out again as it opens
    echo "mouse 250 300"
    # Seven rows show at once; the rows past them are reached by scrolling the list to its end. The brushes are
    # chosen in list order, so a list left scrolled still shows the next one.
    ((index > 6)) && echo "wheel -20" && echo "frames 40"
    echo "tap data:$name"
    echo "settle"
    echo "seconds 1"  # the list closes after a choice, and stands over the first column until it has
    current=$name
}

paint=0
# Steps the paint list on to paint number `1`.
use_paint() {
    while ((paint != $1)); do
        echo "command paintButton"
        paint=$(((paint + 1) % 5))
    done
    echo "settle"
}

current=draw0
{
    echo "settle"
    # A smaller brush than the default, to fit the cells: hold the size key and draw the pointer left.
    echo "mouse 640 360"
    echo "hold S"
    for x in $(seq 640 -10 560); do echo "mouse $x 360" && echo "frames 1"; done
    echo "release S"
    echo "settle"
    for i in "${!brushes[@]}"; do
        IFS='|' read -r name paint_number colour _ <<<"${brushes[$i]}"
        x=${columns[$((i % 4))]}
        y=${rows[$((i / 4))]}
        if [[ $name == blender ]]; then
            # Two bands of wet paint, then the blender across both.
            choose 2 draw0
            use_paint 1
            echo "color 200 60 40"
            echo "stroke $((x + 20)) $((y - 22)) $((x + width - 20)) $((y - 22)) 20 0.6"
            echo "color 240 200 60"
            echo "stroke $((x + 20)) $((y + 18)) $((x + width - 20)) $((y + 18)) 20 0.6"
            # The pen leaves, so that the list's taps are the mouse's alone.
            echo "pen away"
        fi
        choose "$i" "$name"
        use_paint "$paint_number"
        [[ $name != blender ]] && echo "color $colour"
        pen_stroke "$x" "$y"
        echo "settle"
    done
    echo "command saveToPNG"
    echo "settle"
} >"$work/sheet.drive"

build/veltrassin-drive --data "$work/data" --size 1280x720 "$work/sheet.drive" >"$work/log" 2>&1 ||
    { tail -5 "$work/log" >&2; exit 1; }
export=$work/data/export/image0.png
# Screen to export pixels: the export is the canvas at its own resolution.
scale=$(identify -format '%w' "$export")
cells=()
for i in "${!brushes[@]}"; do
    IFS='|' read -r _ _ _ caption <<<"${brushes[$i]}"
    x=${columns[$((i % 4))]}
    y=${rows[$((i / 4))]}
    crop=$(awk -v s="$scale" -v x="$x" -v y="$y" -v w="$width" \
        'BEGIN { k = s / 1280; printf "%dx%d+%d+%d", (w + 40) * k, 124 * k, (x - 20) * k, (y - 62) * k }')
    convert "$export" -crop "$crop" +repage "$work/cell$i.png"
    cells+=(-label "$caption" "$work/cell$i.png")
done
montage "${cells[@]}" -tile 4x -geometry +10+10 -background '#2e2e30' -fill '#e8e6e0' \
    -font "$(fc-match -f '%{file}' sans)" -pointsize 22 "$out"
echo "$out"
