#!/usr/bin/env bash
# The control panel in demo mode under Wine, worked with the real keyboard (xdotool):
#   panel_keys_e2e.sh PANEL_TRAY_PROBE.exe AUDIOPANEL.exe STAGE_DIR
# Ctrl+1 shows the EQ page; Tab moves the focus mark until it stands on the 60 Hz knob (seen on
# the screen); Up five times moves the knob five pixels up, one pixel a key. The demo chip's
# register writes (the demo's debug output, shown by Wine's seh channel) carry five band
# codes for the 60 Hz band, one step each, and once the panel is closed LastProfile.ini holds
# the code of the knob's new place.
# The knob starts flat: top 172 in the shipped skin, EQ top 112 and travel 120, so offset 60. A
# knob `o` pixels below the top of the travel has the linear value v = o x 2048 / 120
# (truncated) and the band code 2048 - v, above the flat 1024 three times steeper:
# (2048 - v - 1024) x 3 + 1023. Offsets 59 to 55 give 0x435, 0x468, 0x49B, 0x4CE, 0x501.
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
screen_checks panel_keys_e2e

# The demo's debug output reaches the log through Wine's seh channel.
log="$wine_root/panel_keys_e2e.log"
WINEDEBUG=warn+seh start_demo_panel "$log"
sleep 2
pass "the demo panel shows at $X,$Y after $((SECONDS - started)) s"
take_keyboard

press ctrl+1
shot unfocused
knob="$(crop unfocused 310 172 40 20)"
focused=""
for tabs in $(seq 1 30); do
    press Tab
    shot "tab$tabs"
    if [ "$(differ "$knob" "$(crop "tab$tabs" 310 172 40 20)")" -gt 0 ]; then
        focused=$tabs
        break
    fi
done
[ -n "$focused" ] || fail "30 Tabs did not bring the focus mark to the 60 Hz knob"
pass "$focused Tabs bring the focus mark to the 60 Hz knob"

writes_before="$(chip_writes "$log" | wc -l)"
for _ in 1 2 3 4 5; do press Up; done
sleep 1
shot stepped
# The knob's inner part (inside the focus mark) five pixels higher.
moved="$(differ "$(crop unfocused 318 177 24 10)" "$(crop stepped 318 172 24 10)")"
[ "$moved" = 0 ] || fail "the 60 Hz knob is not five pixels higher ($moved of 240 pixels differ)"
pass "the 60 Hz knob stands five pixels higher"

expected="0x435 0x468 0x49B 0x4CE 0x501"
codes="$(chip_writes "$log" | tail -n +$((writes_before + 1)) | band_codes 0120 0121)"
[ "$codes" = "$expected" ] ||
    fail "the chip took the 60 Hz codes '$codes' for five Up keys, not '$expected'"
pass "the chip took five 60 Hz band writes, one step each: $codes"

close_panel
grep -qE '^S[1-4]=0x501,' <<<"$(last_profile)" ||
    fail "LastProfile.ini holds no preset with 60 Hz at 0x501: $(grep -E '^S[1-4]=' <<<"$(last_profile)" | tr '\n' ' ')"
pass "after closing, LastProfile.ini holds the 60 Hz code 0x501"
echo "panel_keys_e2e: $((SECONDS - started)) s"
