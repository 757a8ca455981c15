# A real drag of the mouse over the canvas leaves paint, and the paint stays after the stroke ends.
source "$(dirname "$0")/common.sh"

start
ready
drag_until 300 300 800 320 pixel_is 550 310 'r < 200 && g > r'
sleep 1
pixel 550 310
((r < 200 && g > r)) || fail "the paint is gone after the stroke: $r $g $b"
finish
