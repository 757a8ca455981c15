# Whatever keeps the application from starting gives one clear line and status 1.
source "$(dirname "$0")/common.sh"

refused() {
    local expected=$1 status=0
    shift
    timeout 60 env "$@" 2>"$data/log" || status=$?
    ((status == 1)) && [[ $(wc -l <"$data/log") == 1 ]] && grep -q "$expected" "$data/log" || fail "$* gave status $status"
}

refused 'unknown option --colour' "$application" --colour red
refused 'WIDTHxHEIGHT' "$application" --size 12
refused 'cannot be written' "$application" --data /proc/veltrassin
refused 'OpenGL 4.3' MESA_GL_VERSION_OVERRIDE=3.3 "$application" --data "$data"
refused 'no window can be opened' -u DISPLAY -u WAYLAND_DISPLAY "$application" --data "$data"

drive=$(dirname "$application")/veltrassin-drive
refused 'unknown option --colour' "$drive" --colour red -
refused 'LEFT,TOP,WIDTH,HEIGHT' "$drive" --safe-area 1,2 -
refused 'cannot be written' "$drive" --data /proc/veltrassin -
