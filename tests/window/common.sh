# Sourced by the tests that drive the real window. They get the application's path as their first argument.
set -euo pipefail
application=$1
data=$(mktemp -d)
trap 'kill "${pid:-}" 2>/dev/null || true; wait; rm -rf "$data"' EXIT

fail() {
    echo "FAILED: $*" >&2
    tail -n 20 "$data/log" >&2
    exit 1
}

# start [OPTIONS]: opens the window at the top left of the display and gives it the keyboard.
start() {
    "$application" --data "$data" "$@" 2>"$data/log" &
    pid=$!
    window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Veltrassin$') || fail "no window"
    xdotool windowmove "$window" 0 0 windowfocus "$window"
}

# pixel X Y: sets r, g and b (0 to 255) to what the display shows there.
pixel() {
    read -r r g b < <(xwd -root -silent | convert xwd:- -crop "1x1+$1+$2" -depth 8 rgb:- | od -An -tu1)
}

# await_pixel X Y CONDITION: waits until an arithmetic condition on r, g and b holds (a minute at most, as the
# sanitized build on a busy machine can take that long).
await_pixel() {
    for _ in $(seq 300); do
        pixel "$1" "$2"
        (($3)) && return
        sleep 0.2
    done
    fail "pixel $1,$2 is $r $g $b, expected $3"
}

# pixel_is X Y CONDITION: whether an arithmetic condition on r, g and b holds there now.
pixel_is() {
    pixel "$1" "$2"
    (($3))
}

# click_until X Y COMMAND...: clicks at X Y until the command succeeds. A command that comes too soon after
# another is dropped without a trace (the debounce counts frames, and a busy machine makes them slow), so a click
# that changed nothing within a few seconds is given again, as a user would give it.
click_until() {
    local x=$1 y=$2
    shift 2
    for _ in $(seq 5); do
        xdotool mousemove "$x" "$y" click 1
        for _ in $(seq 20); do
            "$@" && return
            sleep 0.2
        done
    done
    fail "clicks at $x,$y never made this true: $*"
}

# key_until KEYS COMMAND...: the same for a key press, such as ctrl+s.
key_until() {
    local keys=$1
    shift
    for _ in $(seq 5); do
        xdotool key "$keys"
        for _ in $(seq 20); do
            "$@" && return
            sleep 0.2
        done
    done
    fail "presses of $keys never made this true: $*"
}

# drag_until X0 Y0 X1 Y1 COMMAND...: drags the mouse with the button held from the first point to the second, as
# a stroke, until the command succeeds. A machine busy enough to draw a frame or two a second may see the whole
# drag between two of its frames, as a dab; so a drag that left nothing within a few seconds is drawn again.
drag_until() {
    local x0=$1 y0=$2 x1=$3 y1=$4
    shift 4
    for _ in $(seq 3); do
        xdotool mousemove "$x0" "$y0" mousedown 1
        for step in $(seq 0 25); do
            xdotool mousemove $((x0 + (x1 - x0) * step / 25)) $((y0 + (y1 - y0) * step / 25))
            sleep 0.03
        done
        sleep 0.3
        xdotool mouseup 1
        for _ in $(seq 20); do
            "$@" && return
            sleep 0.2
        done
    done
    fail "drags from $x0,$y0 to $x1,$y1 never made this true: $*"
}

# await COMMAND...: waits until the command succeeds.
await() {
    for _ in $(seq 300); do
        "$@" && return
        sleep 0.2
    done
    fail "never true: $*"
}

# ready: waits until the canvas shows, the brush is loaded and the interface is laid out (the paint button has come
# to the top right; until then panels stand where presses on the canvas would hit them), and a second more.
ready() {
    await_pixel 640 360 'r > 200 && g > 200'
    await grep -q "onShowDraw" "$data/log"
    await_pixel 950 78 'b > r + 30'
    sleep 1
}

finish() {
    kill -0 "$pid" || fail "the application has ended"
    if grep '^error: ' "$data/log"; then fail "errors were logged"; fi
}
