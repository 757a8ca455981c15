# The gallery in the real window, by mouse: the folder button opens it over two saved paintings; a painting's
# information button offers to discard it, which asks first, and "Cancel" keeps the file; a tap on the painting that is not open opens it and closes the gallery.
source "$(dirname "$0")/common.sh"

start
ready
drag_until 400 420 800 430 pixel_is 600 428 'r < 200'
key_until ctrl+s test -f "$data/lib/image0.img"
cp "$data/lib/image0.img" "$data/lib/image1.img"
# The folder button of the bottom bar.
click_until 370 682 grep -q 'onButton: lib$' "$data/log"
# Two cells along the top of the grid, each with an information button in its top right corner.
await_pixel 173 330 'r < 235'
await_pixel 483 330 'r < 235'
click_until 278 132 grep -q 'onTouchInfo15$' "$data/log"
# The popup slides into its place above the middle of the screen; the question opens where it stands.
sleep 1
click_until 574 281 grep -q 'drop[01]$' "$data/log"
sleep 1
click_until 707 281 grep -q 'onButton: cancel$' "$data/log"
test -f "$data/lib/image0.img" -a -f "$data/lib/image1.img" || fail "a cancelled discard deleted a file"
# The newest file comes first: image1, the copy, which is not open; a tap opens it.
click_until 173 236 grep -q 'load: .*lib/image1.img' "$data/log"
finish
