# A real click reaches the render-target probe, and a real key moves the tile.
source "$(dirname "$0")/common.sh"

start --scene probes
await_pixel 640 468 'b > 200'
await_pixel 50 80 'r < 100'
xdotool mousemove 400 400 click 1
await_pixel 50 80 'r == 255'
xdotool keydown d
await_pixel 640 468 'b < 100'
xdotool keyup d
finish
