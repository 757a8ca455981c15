#!/usr/bin/env bash
# Screenshots of the widget test scene at the four screens of the look, in English and in Chinese: the bars, the
# open paint list, the settings panel, the gallery carousel with its hint and the brush strip.
# Usage: tools/scripts/widget_shots.sh [FOLDER]   (default build/widget_shots; build first)
set -euo pipefail
cd "$(dirname "$0")/../.."
out=${1:-build/widget_shots}
mkdir -p "$out"

# name, size, dots per inch, safe area (LEFT,TOP,WIDTH,HEIGHT from the top left; - for the whole screen)
screens=(
    "desktop 1280x720 96 -"
    "wide 1920x1080 110 -"
    "phone 1080x2340 440 0,110,1080,2150"
    "tablet 2560x1600 264 -"
)

for entry in "${screens[@]}"; do
    read -r name size dpi safe <<<"$entry"
    width=${size%x*}
    height=${size#*x}
    for language in en zh; do
        prefix="$out/$name-$language"
        data=$(mktemp -d)
        options=(--data "$data" --scene widgets --size "$size" --dpi "$dpi" --language "$language")
        [[ $safe != - ]] && options+=(--safe-area "$safe")
        build/veltrassin-drive "${options[@]}" - <<SCRIPT
frames 60
shot $prefix-main.png
tap paint_1
frames 40
shot $prefix-list.png
tap paint_1
frames 40
tap settings
frames 40
shot $prefix-settings.png
mouse 4 $((height / 2))
down
up
frames 10
tap gallery
frames 20
mouse $((width / 2)) $((height / 2))
down
mouse $((width / 2)) $((height / 2 - height / 6))
frames 10
shot $prefix-gallery.png
up
frames 30
mouse 4 4
down
up
frames 10
tap brushes
frames 60
shot $prefix-brushes.png
SCRIPT
        rm -rf "$data"
    done
done
echo "$out"
