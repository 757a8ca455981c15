# On a screen scaled by two, the application sees device pixels: a window of 640x360 scaled units is 1280x720 of
# them, the density is the screen's own, and a click lands where it is shown.
source "$(dirname "$0")/common.sh"

export QT_SCALE_FACTOR=2
start --scene probes --size 640x360
await grep -q 'screen 1280x720 pixels, 96 dpi' "$data/log"
await_pixel 50 80 'r < 100'
xdotool mousemove 400 400 click 1
await_pixel 50 80 'r == 255'
finish
