#!/usr/bin/env bash
# Screenshots of the gallery (two paintings), a row's information popup, the question whether to discard the
# painting, the gallery after one is discarded, and the open brush preset list
# at the four screens of the look, in English and in Chinese.
# Usage: tools/scripts/gallery_shots.sh [FOLDER]   (default build/gallery_shots; build first)
set -euo pipefail
cd "$(dirname "$0")/../.."
out=${1:-build/gallery_shots}
mkdir -p "$out"

# name, size, dots per inch, platform, safe area (LEFT,TOP,WIDTH,HEIGHT from the top left; - for the whole screen)
screens=(
    "desktop 1280x720 96 linux -"
    "wide 1920x1080 110 linux -"
    "phone 1080x2340 440 android 0,110,1080,2150"
    "tablet 2560x1600 264 android -"
)

for entry in "${screens[@]}"; do
    read -r name size dpi platform safe <<<"$entry"
    width=${size%x*}
    height=${size#*x}
    for language in en zh; do
        prefix="$out/$name-$language"
        data=$(mktemp -d)
        options=(--data "$data" --size "$size" --dpi "$dpi" --platform "$platform" --language "$language")
        [[ $safe != - ]] && options+=(--safe-area "$safe")
        build/veltrassin-drive "${options[@]}" - <<SCRIPT
settle
stroke $((width / 4)) $((height / 3)) $((width * 3 / 4)) $((height / 2)) 20
command save
settle
color 200 40 30
stroke $((width / 3)) $((height / 4)) $((width * 2 / 3)) $((height * 2 / 3)) 20
command save_as
settle
command lib
settle
frames 5
shot $prefix-gallery.png
tap info_image0
settle
frames 30
shot $prefix-gallery-info.png
tap drop_image
settle
frames 30
shot $prefix-gallery-drop.png
tap cancel
settle
tap info_image0
settle
frames 30
tap drop_image
settle
frames 30
tap drop
settle
frames 10
shot $prefix-gallery-dropped.png
tap lib_close
settle
tap data:draw0
settle
frames 5
shot $prefix-brushes.png
SCRIPT
        rm -rf "$data"
    done
done
echo "screenshots in $out"
