# The interface in the real window, by mouse: the colour swatch opens the colour panel, a red swatch there makes the
# brush red, a stroke then paints red, and a tool button chooses its tool.
source "$(dirname "$0")/common.sh"

start
ready
# The swatch stands right of the slider column. The panel opens below it and the brush card: its first chip is
# black, the first of its second row red.
click_until 85 41 pixel_is 85 368 'r < 60 && g < 60 && b < 60'
click_until 85 406 pixel_is 85 41 'r > 180 && g < 90 && b < 90'
# The swatch closes the panel again, so that the stroke lands on the canvas.
click_until 85 41 pixel_is 85 368 'r > 150 && g > 150'
drag_until 400 420 800 430 pixel_is 600 428 'r > g + 40 && r > b + 40'
click_until 507 682 grep -q 'onButton: e$' "$data/log"
finish
