#!/usr/bin/env bash
# Screenshots of the painting scene's interface at the screens of the look and both ways up on a desktop and a phone,
# in English and in Chinese: the bars and sliders after a few strokes, the gallery, the brush, paint and layer lists,
# the colour panel both ways, the system menu and every popup, each opened and closed again by taps as a user would.
# Usage: tools/scripts/painting_shots.sh [FOLDER] [SCREEN]   (default build/painting_shots, every screen; build first)
set -euo pipefail
cd "$(dirname "$0")/../.."
out=${1:-build/painting_shots}
only=${2:-}
mkdir -p "$out"

# name, size, dots per inch, platform, safe area (LEFT,TOP,WIDTH,HEIGHT from the top left; - for the whole screen)
screens=(
    "desktop 1280x720 96 linux -"
    "upright 720x1280 96 linux -"
    "wide 1920x1080 110 linux -"
    "phone 1080x2340 440 android 0,110,1080,2150"
    "phone-flat 2340x1080 440 android 110,0,2150,1080"
    "tablet 2560x1600 264 android -"
)

# One drag up the middle of the screen, from 30 % of its height to 2 %.
scroll_up() {
    printf 'mouse %d %d\ndown\nframes 2\nmouse %d %d\nframes 2\nmouse %d %d\nframes 4\nup\nframes 5\n' \
        $((width / 2)) $((height * 30 / 100)) $((width / 2)) $((height * 20 / 100)) $((width / 2)) $((height * 2 / 100))
}

for entry in "${screens[@]}"; do
    read -r name size dpi platform safe <<<"$entry"
    [[ -n $only && $only != "$name" ]] && continue
    width=${size%x*}
    height=${size#*x}
    for language in en zh; do
        prefix="$out/$name-$language"
        data=$(mktemp -d)
        options=(--data "$data" --size "$size" --dpi "$dpi" --platform "$platform" --language "$language")
        [[ $safe != - ]] && options+=(--safe-area "$safe")
        build/veltrassin-drive "${options[@]}" - <<SCRIPT
frames 40
# Strokes in the open canvas, clear of the bars of every screen (an upright phone has a bar down its left side).
stroke $((width * 40 / 100)) $((height * 4 / 10)) $((width * 72 / 100)) $((height * 5 / 10)) 20 0.8
color 200 60 40
stroke $((width * 40 / 100)) $((height * 6 / 10)) $((width * 72 / 100)) $((height * 55 / 100)) 20 0.8
frames 20
shot $prefix-main.png
tap lib
frames 40
shot $prefix-gallery.png
tap lib_close
frames 10
tap data:draw0
frames 30
shot $prefix-brushes.png
tap data:draw0
frames 30
tap color
frames 10
shot $prefix-colour.png
tap colors_button
frames 10
shot $prefix-rgb.png
tap color
tap paint:0
frames 20
shot $prefix-paints.png
tap paint:2
frames 20
tap layer0
frames 30
tap add_layer
frames 20
shot $prefix-layer_config.png
tap close_Image_ui_layer_show
frames 10
tap layer0
frames 30
shot $prefix-layers.png
tap layer0
frames 20
tap close_Image_ui_layer_show
frames 10
tap sys
frames 20
shot $prefix-system_menu.png
tap sys_config
frames 30
shot $prefix-sys_config.png
tap close_Image_ui_system_show
frames 10
tap sys
frames 20
tap listDraw
frames 30
shot $prefix-listDraw.png
tap paint_button_info
frames 30
shot $prefix-paint_button_info.png
tap close_Image_ui_paint_button_info_button
frames 10
tap close_Image_ui_listDraw_button
frames 10
tap sys
frames 20
tap light_ui
frames 30
shot $prefix-light_ui.png
tap close_ui_light_view
frames 10
tap sys
frames 20
tap newCanvas
frames 30
shot $prefix-newCanvas.png
tap close_ui_newCanvas
frames 10
tap sys
frames 20
# The system menu shows five and a half of its rows: two drags up scroll to the last.
$(scroll_up)
$(scroll_up)
tap web
frames 30
shot $prefix-web.png
tap close_webNote
frames 10
tap showPage
frames 30
shot $prefix-page.png
tap listDraw_pro
frames 30
shot $prefix-listDraw_pro.png
tap close_Image_ui_list_button
frames 20
shot $prefix-closed.png
SCRIPT
        rm -rf "$data"
    done
done
echo "$out"
