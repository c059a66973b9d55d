#!/usr/bin/env bash
# The control panel in demo mode under Wine, driven with the real mouse (xdotool):
#   panel_mouse_e2e.sh PANEL_TRAY_PROBE.exe AUDIOPANEL.exe STAGE_DIR
# - dragging the 60 Hz knob up 30 pixels moves it on the screen, and once the panel is closed
#   LastProfile.ini holds the band code of its new place (top 112, travel 120 in the shipped
#   skin: offset 30 gives 0x9FF);
# - clockwise rotation on the Virtual 7.1 page turns the stage between two screenshots, and
#   the stage stands still once it is switched off again;
# - the test beep plays bee.wav through Wine's sound output (ALSA's null device, see
#   scripts/wine-env) without the media error, the bee circling;
# - the idle panel's process does not wake;
# - "Unplug the device" in the tray's Demo menu changes the status row, "Plug the device in"
#   brings back the active status row pixel for pixel;
# - a profile chosen in the tray's Profiles menu is loaded: LastProfile.ini holds its fourth
#   preset (60 Hz of each of its presets is the dragged 0x9FF, so the knob stays put).
# The tray menu is opened with panel_tray_probe (Wine's tray icon may be on no screen) and
# walked with the keyboard. The panel runs from a product folder as the installer leaves it.
set -euo pipefail
source "$(dirname "$0")/errexit_report.sh"
repo="$(cd "$(dirname "$0")/../.." && pwd)"
if [ -z "${DISPLAY:-}" ]; then exec "$repo/scripts/with-display" bash "$0" "$@"; fi
"$repo/scripts/wine-prefix"
source "$repo/scripts/wine-env"

probe="$1"
started=$SECONDS
source "$(dirname "$0")/panel_folder.sh"
panel_folder "$2" "$3"

source "$(dirname "$0")/panel_screen.sh"
screen_checks panel_mouse_e2e
client_move() { xdotool mousemove $((X + $1)) $((Y + $2)); }

# The panel's sound goes to ALSA's null device as everywhere under Wine here (scripts/wine-env),
# but through ALSA's file plugin, which keeps a copy of every sample played in sound.raw.
mkdir -p "$work/home"
printf 'pcm.!default {\n    type file\n    slave.pcm "null"\n    file "%s"\n    format "raw"\n}\n' \
    "$work/sound.raw" >"$work/home/.asoundrc"
# A profile in the user's profile folder (%USERPROFILE%\InstallFolderName), named to come
# first in the Profiles menu.
profile_dir="$WINEPREFIX/drive_c/users/$(id -un)/Vyre 7.1 USB Audio"
tray_profile="$profile_dir/0 tray test.ini"
mkdir -p "$profile_dir"
sed -e 's/^S\([1-3]\)=.*/S\1=0x9FF,0x400,0x400,0x400,0x400,0/' \
    -e 's/^S4=.*/S4=0x9FF,0x380,0xA00,0x400,0x400,0/' "$work/DefaultProfile.ini" >"$tray_profile"
start_demo_panel "$wine_root/panel_mouse_e2e.log"
trap 'kill "$pid" 2>/dev/null || true; rm -f "$tray_profile"; panel_folder_finish' EXIT
sleep 2
pass "the demo panel shows at $X,$Y after $((SECONDS - started)) s"

# Nothing moves: the panel's process (all its threads, Wine's own included) does not wake.
switches() {
    cat /proc/"$pid"/task/*/status 2>/dev/null |
        awk '/ctxt_switches/ { n += $2 } END { print n + 0 }'
}
idle_from="$(switches)"
sleep 5
idle=$(($(switches) - idle_from))
[ "$idle" -lt 5 ] || fail "the idle panel woke $idle times in 5 s"
pass "the idle panel's process woke $idle times in 5 s"

# The 60 Hz knob (skin: 310,172, 40 x 20) dragged from its middle 30 pixels up, a few pixels
# per mouse move.
shot before
client_move 330 182
sleep 0.3
xdotool mousedown 1
sleep 0.5  # the press is taken where the cursor is when the panel handles it
for dy in 4 8 12 16 20 24 28 30; do
    client_move 330 $((182 - dy))
    sleep 0.2
done
sleep 0.5  # the last move reaches the panel before the release
xdotool mouseup 1
sleep 1
shot dragged
column_before="$(crop before 310 112 40 140)"
column_after="$(crop dragged 310 112 40 140)"
[ "$(differ "$column_before" "$column_after")" -gt 0 ] || fail "the 60 Hz knob did not move"
# The knob's inner part (its rounded corners show the track beneath) 30 pixels higher.
knob_before="$(crop before 316 176 28 12)"
knob_after="$(crop dragged 316 146 28 12)"
moved="$(differ "$knob_before" "$knob_after")"
[ "$moved" = 0 ] || fail "the knob is not 30 pixels higher ($moved of 336 pixels differ)"
pass "the dragged 60 Hz knob stands 30 pixels higher"

# The Virtual 7.1 page (its button at 12,228, 176 x 44), then clockwise (600,146, 172 x 40).
client_move 100 250
xdotool click 1
sleep 1
client_move 686 166
xdotool click 1
sleep 1
turning_from="$(switches)"
sleep 2
echo "info while the stage turns, the panel's process wakes $((($(switches) - turning_from) / 2)) times a second"
shot turning1
sleep 1
shot turning2
[ "$(differ "$(crop turning1 234 86 340 340)" "$(crop turning2 234 86 340 340)")" -gt 0 ] ||
    fail "the stage did not turn"
xdotool click 1
sleep 1
shot stopped1
sleep 1
shot stopped2
[ "$(differ "$(crop stopped1 234 86 340 340)" "$(crop stopped2 234 86 340 340)")" = 0 ] ||
    fail "the stage still turns after clockwise was switched off"
pass "clockwise turns the stage, and it stands still once switched off"

# The test beep (its check box at 600,428, 172 x 17): bee.wav opens and plays through Wine's
# sound output without the media error (a box with the panel's title), and is played again
# and again while the bee and the speakers circle; unchecking it stops them.
titled() { xdotool search --onlyvisible --name '^Vyre 7.1 USB Audio' 2>/dev/null | sort; }
windows_before="$(titled)"
client_move 608 436
xdotool click 1
sleep 2
boxes="$(comm -13 <(echo "$windows_before") <(titled))"
if [ -n "$boxes" ]; then
    shot box
    fail "checking the test beep showed a box: $(xdotool getwindowname $boxes | head -n 1)"
fi
# The sound output's copy grows while bee.wav plays. It is played again: the copy starts
# afresh (a player that opens the output for each play), or it keeps growing for longer than
# one play of bee.wav lasts (a player that keeps the output open; the output takes the sound
# as fast as it is heard).
clip="$(python3 -c 'import sys, wave; w = wave.open(sys.argv[1]); print(w.getnframes() / w.getframerate())' \
    "$work/bee.wav")"
grew=0
restarted=0
last=0
first_growth=""
last_growth=""
shot beeping1
watch_until=$(echo "$(date +%s.%N) + $clip + 2.5" | bc)
while [ "$(echo "$(date +%s.%N) < $watch_until" | bc)" = 1 ]; do
    sleep 0.25
    size="$(stat -c %s "$work/sound.raw" 2>/dev/null || echo 0)"
    if [ "$size" -gt "$last" ]; then
        grew=1
        last_growth=$(date +%s.%N)
        [ -n "$first_growth" ] || first_growth=$last_growth
    fi
    [ "$size" -lt "$last" ] && restarted=1
    last=$size
done
[ "$grew" = 1 ] && [ "$(echo "$last_growth - $first_growth > $clip + 0.3" | bc)" = 1 ] && restarted=1
[ "$grew" = 1 ] && echo "info the sound output grew for $(echo "$last_growth - $first_growth" | bc) s; bee.wav lasts $clip s"
shot beeping2
[ "$(differ "$(crop beeping1 234 86 340 340)" "$(crop beeping2 234 86 340 340)")" -gt 0 ] ||
    fail "the bee does not circle"
[ "$grew" = 1 ] || fail "no sound reached the sound output"
[ "$restarted" = 1 ] || fail "the sound was not played again (no loop)"
xdotool click 1
sleep 1
pass "the test beep plays and loops without the media error, the bee circling"

# The status row (12,466, 300 x 28): Demo > Unplug the device, then Demo > Plug the device in
# (Demo is the item above Close, the last one).
tray up up right return
sleep 2
shot unplugged
tray up up right down return
sleep 2
shot plugged
active="$(crop stopped2 12 466 300 28)"
[ "$(differ "$active" "$(crop unplugged 12 466 300 28)")" -gt 0 ] ||
    fail "unplugging did not change the status row"
[ "$(differ "$active" "$(crop plugged 12 466 300 28)")" = 0 ] ||
    fail "plugging in did not bring back the active status row"
pass "the Demo menu unplugs the device (status row changes) and plugs it in (active again)"

# Profiles > the first entry (Profiles is the item above Demo).
tray up up up right return
sleep 2

# Close from the tray menu (its last item); the shutdown saves LastProfile.ini.
close_panel
bands="$(last_profile)"
grep -qE '^S[1-4]=0x9FF,' <<<"$bands" ||
    fail "LastProfile.ini holds no preset with 60 Hz at 0x9FF: $(grep -E '^S[1-4]=' <<<"$bands" | tr '\n' ' ')"
pass "after closing, LastProfile.ini holds the dragged band code 0x9FF"
grep -qE '^S4=0x9FF,0x380,0xA00,' <<<"$bands" ||
    fail "LastProfile.ini does not hold the fourth preset of the profile chosen in the tray: $(grep -E '^S4=' <<<"$bands")"
pass "the profile chosen in the tray's Profiles menu was loaded (its fourth preset is in LastProfile.ini)"
rm -f "$tray_profile"
echo "panel_mouse_e2e: $((SECONDS - started)) s"
