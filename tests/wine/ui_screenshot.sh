#!/usr/bin/env bash
# The toolkit's skinned window on screen: ui_screenshot.sh UI_SHOWCASE.exe
# Draws the test pictures, starts the showcase, takes a screenshot and checks pixels: the
# window is 800 x 500 without border, the background picture shows, the PNG's opaque half
# covers it while its transparent half lets it through, the label draws white text on its
# colour, the region cuts the top left corner off, and a message posted from a worker thread
# reached the form (it moves a box off the picture's edge, which is then repainted in part).
set -euo pipefail
source "$(dirname "$0")/errexit_report.sh"
repo="$(cd "$(dirname "$0")/../.." && pwd)"
if [ -z "${DISPLAY:-}" ]; then exec "$repo/scripts/with-display" bash "$0" "$@"; fi
"$repo/scripts/wine-prefix"
source "$repo/scripts/wine-env"

work="$(mktemp -d "$wine_root/tmp/ui_screenshot.XXXXXX")"
convert -size 800x500 xc:'#0000FF' "BMP3:$work/back.bmp"
convert -size 200x100 xc:none -fill '#FF0000' -draw 'rectangle 0,0 99,99' "PNG32:$work/sprite.png"
"$(wine_loader_for "$1")" "$1" "Z:${work//\//\\}" >"$work/run.log" 2>&1 &
pid=$!
finish() { touch "$work/quit"; sleep 2; kill "$pid" 2>/dev/null || true; rm -rf "$work"; }
trap finish EXIT

id="$(wine_wait_window '^ShowcaseForm$' | head -n 1)"
[ -n "$id" ] || { echo "ui_screenshot: the window did not show"; exit 1; }
sleep 3
eval "$(xdotool getwindowgeometry --shell "$id")"
"$repo/scripts/wine-screenshot" "$work/shot.png"
mkdir -p "$repo/build/wine"
cp "$work/shot.png" "$repo/build/wine/ui_screenshot.png"

failures=0
expect() {  # expect NAME DX DY "R G B"
    local got
    got="$("$repo/scripts/wine-pixel" "$work/shot.png" $((X + $2)) $((Y + $3)))"
    if [ "$got" = "$4" ]; then echo "ok   $1"; else echo "FAIL $1: ($2,$3) is $got, wanted $4"; failures=$((failures + 1)); fi
}
[ "$WIDTH" = 800 ] && [ "$HEIGHT" = 500 ] && echo "ok   the window is 800 x 500" ||
    { echo "FAIL the window is ${WIDTH} x ${HEIGHT}"; failures=$((failures + 1)); }
expect "the background picture shows" 50 50 "0 0 255"
expect "the picture's opaque half covers it" 150 150 "255 0 0"
expect "the picture's transparent half lets it through" 250 150 "0 0 255"
expect "the label's colour fills its box" 301 301 "0 255 0"
expect "the region cuts the corner off" 5 5 "0 0 0"
expect "the region keeps the rest" 25 5 "0 0 255"
expect "a message posted from a worker thread arrived" 625 425 "0 255 0"
expect "the picture repainted in part: its opaque half" 190 130 "255 0 0"
expect "the picture repainted in part: its transparent half" 210 150 "0 0 255"
white="$(convert "$work/shot.png" -crop "200x40+$((X + 300))+$((Y + 300))" -fill black +opaque white \
    -format '%[fx:mean>0.02]' info:)"
[ "$white" = 1 ] && echo "ok   the label's text is drawn in white" ||
    { echo "FAIL no white text in the label"; failures=$((failures + 1)); }
[ "$failures" -eq 0 ] || exit 1
echo "ui_screenshot: passed"
