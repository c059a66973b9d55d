#!/usr/bin/env bash
# A second AudioPanel.exe hands its command line to the running demo panel under Wine:
#   panel_handover_e2e.sh PANEL_TRAY_PROBE.exe AUDIOPANEL.exe STAGE_DIR
# - `-profile hand.ini` (a name in the folder the command runs in) ends at once with 0 and shows
#   no window of its own; the running panel's EQ knobs stand where the profile's codes put
#   them;
# - `-preset 9` is refused in a message of the second program, which ends with 0 once the
#   message is closed; the running panel's knobs do not move;
# - `-preset 2` shows that preset's knobs, `-effect Bathroom` selects that room;
# - once the panel is closed, LastProfile.ini holds the profile's EQ lines and Bathroom.
# The profile's codes sit on whole pixels of the shipped skin (EQ top 112, travel 120): a knob
# `o` pixels below the top of the travel shows linear value 2048 - o x 2048 / 120, a code above
# the flat 1024 being three times steeper (0x9FF at 30, 0x6FF at 45, 0x400 at 60, 0x200 at 90,
# 0x156 at 100, 0xC00 at 20, 0x100 at 105).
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
screen_checks panel_handover_e2e

# Presets 1, 3 and 4 alike (whichever is current shows them), preset 2 apart.
line_a="0x9FF,0x6FF,0x400,0x200,0x156"
offsets_a="30 45 60 90 100"
line_b="0x400,0xC00,0x100,0x400,0x9FF"
offsets_b="60 20 105 60 30"
sed -e "s/^S1=.*/S1=$line_a,1/" -e "s/^S2=.*/S2=$line_b,1/" \
    -e "s/^S3=.*/S3=$line_a,1/" -e "s/^S4=.*/S4=$line_a,1/" "$work/DefaultProfile.ini" >"$work/hand.ini"

start_demo_panel "$wine_root/panel_handover_e2e.log"
sleep 2
pass "the demo panel shows at $X,$Y after $((SECONDS - started)) s"
# The EQ page (its button at 12,72, 176 x 44).
xdotool mousemove $((X + 100)) $((Y + 94))
sleep 0.3
xdotool click 1
sleep 1
shot before

titled() { xdotool search --onlyvisible --name "$1" 2>/dev/null | sort || true; }
# second ARGUMENTS...: AudioPanel.exe run again from the product folder with these arguments,
# in the background ($second).
second() {
    (cd "$work" && HOME="$work/home" "$(wine_loader_for "$work/AudioPanel.exe")" \
        AudioPanel.exe "$@" >>"$wine_root/panel_handover_e2e-second.log" 2>&1) &
    second=$!
}
# wait_second SECONDS: $status, the second program's exit status once it ended, or "running".
wait_second() {
    local deadline=$((SECONDS + $1))
    while kill -0 "$second" 2>/dev/null && [ $SECONDS -lt $deadline ]; do sleep 0.2; done
    status=running
    kill -0 "$second" 2>/dev/null && return
    status=0
    wait "$second" || status=$?
}
# knobs_at SHOT OFFSETS...: the number of the five EQ knobs (310 + 90 x band, 40 x 20) whose
# inner part does not stand at its offset below the travel's top in SHOT, against the flat
# 60 Hz knob of the first screenshot.
knobs_at() {
    local shot="$1" band=0 wrong=0 offset
    shift
    local flat
    flat="$(crop before 316 176 28 12)"
    for offset in "$@"; do
        [ "$(differ "$flat" "$(crop "$shot" $((316 + 90 * band)) $((112 + offset + 4)) 28 12)")" = 0 ] ||
            wrong=$((wrong + 1))
        band=$((band + 1))
    done
    echo "$wrong"
}

panels_before="$(titled '^Vyre 7.1 USB Audio')"
handed=$SECONDS
second -profile hand.ini
wait_second 20
[ "$status" = 0 ] || fail "the second panel with -profile did not end with 0 within 20 s ($status)"
pass "the second panel with -profile ended with 0 after $((SECONDS - handed)) s"
[ "$(titled '^Vyre 7.1 USB Audio')" = "$panels_before" ] || fail "a second panel window shows"
[ -z "$(titled '^AudioPanel$')" ] || fail "the second panel left a window"
sleep 1
shot loaded
[ "$(differ "$(crop before 310 112 400 140)" "$(crop loaded 310 112 400 140)")" -gt 0 ] ||
    fail "the running panel's EQ knobs did not move"
# shellcheck disable=SC2086
wrong="$(knobs_at loaded $offsets_a)"
[ "$wrong" = 0 ] || fail "$wrong of the five EQ knobs do not stand where hand.ini puts them"
pass "the running panel's EQ knobs stand where hand.ini puts them"

second -preset 9
box=""
for _ in $(seq 1 100); do
    box="$(titled '^AudioPanel$' | head -n 1)"
    [ -n "$box" ] && break
    kill -0 "$second" 2>/dev/null || break
    sleep 0.2
done
[ -n "$box" ] || {
    wait_second 0
    fail "-preset 9 showed no message (the second panel: $status)"
}
xdotool windowfocus --sync "$box"
sleep 0.3
xdotool key Return
wait_second 20
[ "$status" = 0 ] || fail "the second panel with -preset 9 did not end with 0 after its message ($status)"
sleep 1
shot refused
[ "$(differ "$(crop loaded 310 112 400 140)" "$(crop refused 310 112 400 140)")" = 0 ] ||
    fail "the running panel's EQ changed on -preset 9"
pass "-preset 9 is refused in a message, the running panel unchanged"

second -preset 2
wait_second 20
[ "$status" = 0 ] || fail "the second panel with -preset 2 did not end with 0 within 20 s ($status)"
sleep 1
shot preset2
# shellcheck disable=SC2086
wrong="$(knobs_at preset2 $offsets_b)"
[ "$wrong" = 0 ] || fail "$wrong of the five EQ knobs do not show preset 2 of hand.ini"
second -effect Bathroom
wait_second 20
[ "$status" = 0 ] || fail "the second panel with -effect did not end with 0 within 20 s ($status)"
pass "-preset 2 shows that preset's knobs; -effect Bathroom is taken"

close_panel
profile="$(last_profile)"
for n in 1 2 3 4; do
    want="$line_a"
    [ "$n" = 2 ] && want="$line_b"
    grep -qx "S$n=$want,[01]" <<<"$profile" ||
        fail "LastProfile.ini holds $(grep "^S$n=" <<<"$profile"), not S$n=$want"
done
grep -qx 'CurrentEffect=3' <<<"$profile" ||
    fail "LastProfile.ini holds $(grep '^CurrentEffect=' <<<"$profile"), not Bathroom (3)"
pass "after closing, LastProfile.ini holds hand.ini's EQ lines and Bathroom"
echo "panel_handover_e2e: $((SECONDS - started)) s"
