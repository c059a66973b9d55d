#!/usr/bin/env bash
# The demo's test beep as it leaves Wine's sound output, kept by ALSA's file plugin:
#   demo_sound_e2e.sh AUDIOPANEL.exe STAGE_DIR
# - with 7ch1-EN on and no room, over more than one turn of the bee the sound's left/right
#   energy ratio follows the side where the screen shows the bee (louder right with the bee to
#   the right, left with it to the left), against screenshots of the stage taken meanwhile;
# - with Bathroom chosen the sound rings on after the bee's end, without a room it stops;
# - the measures fail the same captures with the channels swapped, mixed to one (as without
#   the sound core) and without a room taken for Bathroom.
# The analysis is demo_sound_check.py. The panel runs from a product folder as the installer
# leaves it, in demo mode (the virtual driver's sound core renders the beep).
set -euo pipefail
source "$(dirname "$0")/errexit_report.sh"
repo="$(cd "$(dirname "$0")/../.." && pwd)"
if [ -z "${DISPLAY:-}" ]; then exec "$repo/scripts/with-display" bash "$0" "$@"; fi
"$repo/scripts/wine-prefix"
source "$repo/scripts/wine-env"

started=$SECONDS
source "$(dirname "$0")/panel_folder.sh"
panel_folder "$1" "$2"
check="$(dirname "$0")/demo_sound_check.py"
# The interpreter itself: a version manager's wrapper in front of it can take seconds per call
# on a loaded machine.
python="$(python3 -c 'import sys; print(sys.executable)')"

pass() { echo "ok   $*"; }
fail() {
    echo "FAIL $*"
    rm -rf "$wine_root/demo_sound_e2e-failed"
    mkdir -p "$wine_root/demo_sound_e2e-failed"
    cp "$work"/*.raw "$work"/*.png "$work/shots.txt" "$wine_root/demo_sound_e2e-failed/" \
        2>/dev/null || true
    echo "     captures and screenshots in $wine_root/demo_sound_e2e-failed"
    exit 1
}
client_click() {
    xdotool mousemove $((X + $1)) $((Y + $2))
    sleep 0.3
    xdotool click 1
    sleep 1
}
captured() { stat -c %s "$work/sound.raw" 2>/dev/null || echo 0; }

# Everything the panel plays is kept in sound.raw as 16-bit stereo at 44.1 kHz (the plug
# converts only if Wine's output uses another format) and goes on to ALSA's null device.
mkdir -p "$work/home"
cat >"$work/home/.asoundrc" <<EOF
pcm.!default {
    type plug
    slave { pcm "kept"; format S16_LE; rate 44100; channels 2 }
}
pcm.kept {
    type file
    slave.pcm "null"
    file "$work/sound.raw"
    format "raw"
}
EOF
start_demo_panel "$wine_root/demo_sound_e2e.log"
sleep 2
pass "the demo panel shows at $X,$Y after $((SECONDS - started)) s"

# The skin's stage (VirtualPicImage at 234,86, 340 x 340) with its centre (VirtualCenter
# 388,240): a speaker's picture (32 x 32) has its top-left corner on the circle, so the
# pictures' middles circle about 404,256, i.e. 170,170 of the stage.
skin="$work/Skin/Midnight"
[ -f "$skin/stage.png" ] || fail "no stage picture in $skin"
stage_centre="170 170"
# shot NAME: the stage of the panel's window against its empty picture, 8-bit grey.
shot() {
    import -silent -window "$id" -crop 340x340+234+86 +repage "$work/$1.png"
}
difference() {
    convert "$work/$1.png" "$skin/stage.png" -compose difference -composite \
        -colorspace gray -depth 8 "gray:$work/$1.gray"
}

# Effect page (its button at 12,124, 176 x 44): Nothing (232,88, 208 x 44). Virtual 7.1 page
# (12,228): 7ch1-EN (600,86, 172 x 40; off in the shipped profile), then the Bee box
# (600,428, 172 x 17).
client_click 100 146
client_click 336 110
client_click 100 250
client_click 686 106
shot empty
difference empty
# The bee's angle is read from the speakers against the skin's empty stage picture: with the
# eight speakers (32 x 32 each) in place, nothing else of the stage differs from it.
differing="$("$python" "$check" differing "$work/empty.gray")"
[ "$differing" -gt 0 ] && [ "$differing" -le $((8 * 32 * 32)) ] ||
    fail "the stage with its speakers in place differs from its skin picture in $differing pixels"

# The bee circling, and shots of the stage one after the other, each with the capture's size
# just before and after it and the bee's angle on it, until the bee has made a whole turn and
# a quarter (nominally 4.5 s at one degree per 10 ms; under Wine on a loaded machine its
# timer may tick far slower).
client_click 608 436
: >"$work/shots.txt"
for i in $(seq 1 150); do
    before="$(captured)"
    shot "turn$i"
    after="$(captured)"
    difference "turn$i"
    turned="$("$python" "$check" record "$work/shots.txt" "$before" "$after" "$work/turn$i.gray" \
        $stage_centre)"
    [ "$(echo "$turned > 7.85" | bc)" = 1 ] && break
    [ "$after" -ge $((300 * 176400)) ] && break  # five minutes of sound: the bee stands still
    sleep 0.5
done
client_click 608 436
cp "$work/sound.raw" "$work/turn.raw"
echo "info $i shots; the bee turned $turned rad; $(($(captured) / 176400)) s of sound kept"
"$python" "$check" turn "$work/turn.raw" "$work/shots.txt" || fail "the turn"
# The measure tells the faults it is there for: the same capture with its channels swapped, or
# mixed to one as without the sound core, fails it.
for variant in swapped mono; do
    if "$python" "$check" turn "$work/turn.raw" "$work/shots.txt" $variant >/dev/null; then
        fail "the turn's measure passes the capture $variant too"
    fi
done
pass "the measure fails the capture with swapped channels and mixed to one"

# Bathroom (232,224) on the Effect page, then the bee again; its first play and what follows.
client_click 100 146
client_click 336 246
client_click 100 250
from="$(captured)"
client_click 608 436
for _ in $(seq 1 100); do
    now="$(captured)"
    [ "$now" -lt "$from" ] && from=0  # the output was opened afresh
    [ $((now - from)) -ge $((3 * 44100 * 4)) ] && break
    sleep 0.2
done
client_click 608 436
tail -c +$((from + 1)) "$work/sound.raw" >"$work/bathroom.raw"
"$python" "$check" tail "$work/turn.raw" "$work/bathroom.raw" || fail "the room's tail"
if "$python" "$check" tail "$work/turn.raw" "$work/turn.raw" >/dev/null; then
    fail "the tail's measure passes a capture without a room as Bathroom"
fi
pass "the tail's measure fails a capture without a room as Bathroom"
echo "demo_sound_e2e: $((SECONDS - started)) s"
