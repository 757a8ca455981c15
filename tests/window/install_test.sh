# The installed application, moved elsewhere after installing, finds its data, paints and shows its icon; the desktop
# finds its entry and icons.
source "$(dirname "$0")/common.sh"

cmake --install "$(dirname "$application")" --prefix "$data/installed" >/dev/null
mv "$data/installed" "$data/moved"
prefix=$data/moved
entry=$prefix/share/applications/veltrassin.desktop
grep -qx 'Name=Veltrassin' "$entry" && grep -q '^Categories=.*Graphics;' "$entry" && grep -qx 'Icon=veltrassin' "$entry" ||
    fail "the desktop entry is incomplete"
for icon in scalable/apps/veltrassin.svg 48x48/apps/veltrassin.png 256x256/apps/veltrassin.png; do
    [[ -s $prefix/share/icons/hicolor/$icon ]] || fail "no icon $icon"
done
[[ $(identify -format '%wx%h' "$prefix/share/icons/hicolor/256x256/apps/veltrassin.png") == 256x256 ]] ||
    fail "the large icon is not 256 pixels square"

# Off screen: a stroke changes the painting.
"$prefix/bin/veltrassin-drive" --data "$data/drive" --size 640x400 - 2>"$data/log" <<SCRIPT || fail "the driver failed"
settle
shot $data/before.png
stroke 200 200 440 220 30
settle
shot $data/after.png
SCRIPT
changed=$(compare -metric AE "$data/before.png" "$data/after.png" null: 2>&1 || true)
((changed > 2000)) || fail "the stroke changed $changed pixels"

# In the real window: paint by mouse, and the window carries the icon.
application=$prefix/bin/veltrassin
start
ready
drag_until 300 300 800 320 pixel_is 550 310 'r < 200 && g > r'
# grep reads to the end: with pipefail, a grep that stopped at the first match would fail xprop by a broken pipe.
has_icon() { xprop -id "$window" _NET_WM_ICON | grep -c 'Icon (' >/dev/null; }
await has_icon
finish
