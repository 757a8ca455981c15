# The gallery in the real window, by mouse: the folder button opens it over two saved paintings; a painting's bin
# asks first, and "Cancel" keeps the file; a tap on the painting that is not open opens it and closes the gallery.
source "$(dirname "$0")/common.sh"

start
ready
drag 400 800 430
sleep 1.2
xdotool key ctrl+s
await test -f "$data/lib/image0.img"
cp "$data/lib/image0.img" "$data/lib/image1.img"
sleep 1.2
# The folder button of the bottom bar.
tap 840 682 'onButton: lib$'
# Two cells along the top of the grid, each with a bin in its top right corner.
await_pixel 173 330 'r < 235'
await_pixel 483 330 'r < 235'
sleep 1.2
tap 278 132 'drop[01]$'
sleep 0.5
tap 740 418 'onButton: cancel$'
test -f "$data/lib/image0.img" -a -f "$data/lib/image1.img" || fail "a cancelled discard deleted a file"
sleep 1.2
# The newest file comes first: image1, the copy, which is not open; a tap opens it.
tap 173 236 'load: .*lib/image1.img'
finish
