# A real drag across the laboratory's canvas lays paint under the pointer.
source "$(dirname "$0")/common.sh"

start --scene lab
await_pixel 600 560 'r > 150 && g > 150'
xdotool mousemove 430 560 mousedown 1
for x in $(seq 440 10 880); do
    xdotool mousemove "$x" 560
    sleep 0.05
done
xdotool mouseup 1
await_pixel 600 560 'r < 90 && g < 90 && b < 90'
finish
