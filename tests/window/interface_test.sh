# The interface in the real window, by mouse: the colour swatch opens the colour panel, a red swatch there makes the
# brush red, a stroke then paints red, and a tool button chooses its tool.
source "$(dirname "$0")/common.sh"

start
ready
# The panel opens below the swatch; the first chip of its first row is black, of its second row red. A click while
# the first frames are still being drawn can come before the swatch takes presses, so it is repeated until it opens.
for _ in $(seq 10); do
    xdotool mousemove 85 41 click 1
    sleep 1.5
    pixel 41 316
    ((r < 60 && g < 60 && b < 60)) && break
done
await_pixel 41 316 'r < 60 && g < 60 && b < 60'
xdotool mousemove 41 355 click 1
await_pixel 85 41 'r > 180 && g < 90 && b < 90'
xdotool mousemove 85 41 click 1
sleep 1.2
drag 400 800 430
await_pixel 600 428 'r > g + 40 && r > b + 40'
sleep 1.2
tap 507 682 'onButton: e$'
finish
