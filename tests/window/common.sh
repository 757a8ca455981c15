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

# tap X Y PATTERN: clicks at X,Y until the log has one more line matching PATTERN. A command given within a few
# frames of another is ignored, and a busy machine draws few frames a second, so an ignored click is repeated.
tap() {
    local before
    before=$(grep -c -- "$3" "$data/log" || true)
    for _ in $(seq 6); do
        xdotool mousemove "$1" "$2" click 1
        for _ in $(seq 40); do
            (($(grep -c -- "$3" "$data/log" || true) > before)) && return
            sleep 0.2
        done
    done
    fail "no line $3 after clicks at $1,$2"
}

# drag X1 X2 Y: a stroke of the left button from X1 to X2 along Y, in steps of 20 pixels.
drag() {
    xdotool mousemove "$1" "$3" mousedown 1
    for x in $(seq "$1" 20 "$2"); do
        xdotool mousemove "$x" "$3"
        sleep 0.02
    done
    sleep 0.3
    xdotool mouseup 1
}

finish() {
    kill -0 "$pid" || fail "the application has ended"
    if grep '^error: ' "$data/log"; then fail "errors were logged"; fi
}
