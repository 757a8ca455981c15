# A real drag of the mouse over the canvas leaves paint, and the paint stays after the stroke ends.
source "$(dirname "$0")/common.sh"

start
await_pixel 640 360 'r > 200 && g > 200'
xdotool mousemove 300 300 mousedown 1
for x in $(seq 300 20 800); do
    xdotool mousemove "$x" 320
    sleep 0.02
done
sleep 0.3
xdotool mouseup 1
await_pixel 550 310 'r < 200 && g > r'
sleep 1
pixel 550 310
((r < 200 && g > r)) || fail "the paint is gone after the stroke: $r $g $b"
finish
