#!/usr/bin/env bash
# The installer under Wine: setup_e2e.sh AUDIOPANELSETUP.exe [STAGE_DIR]
# It runs from a folder holding the staged product data (configuration, icon, background,
# languages), on a throwaway copy of the test prefix, since its first showing publishes the
# device-ID groups in the registry and seeds the per-user folder. Checked: the manifest asks for
# administrator rights; the background covers the screen with its picture and the wizard opens
# in front of it (screenshots); choosing another language in the combo box with real input is
# stored in the per-user copy of the configuration; Cancel ends the program. The installation
# itself, by the shipped 32-bit installer, is tests/wine/setup_lifecycle.sh.
set -euo pipefail
source "$(dirname "$0")/errexit_report.sh"
repo="$(cd "$(dirname "$0")/../.." && pwd)"
if [ -z "${DISPLAY:-}" ]; then exec "$repo/scripts/with-display" bash "$0" "$@"; fi
exe="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
stage="${2:-$(dirname "$exe")/../stage}"
"$repo/scripts/wine-prefix"
source "$repo/scripts/wine-env"
grep -q 'requireAdministrator' "$exe" || { echo "FAIL the manifest does not ask for administrator rights"; exit 1; }
[ -f "$stage/AudioConfig.cfg" ] || { echo "FAIL no staged data in $stage"; exit 1; }

work="$(mktemp -d "$wine_root/tmp/setup_e2e.XXXXXX")"
pid=""
finish() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
    # Only the throwaway prefix's programs end here.
    WINEPREFIX="$work/prefix" wineserver -k >/dev/null 2>&1 || true
    WINEPREFIX="$work/prefix" wineserver -w >/dev/null 2>&1 || true
    rm -rf "$work"
}
trap finish EXIT
cp -a "$WINEPREFIX" "$work/prefix"
export WINEPREFIX="$work/prefix"
mkdir -p "$work/app"
cp -r "$stage"/. "$work/app/"
cp "$exe" "$work/app/AudioPanelSetup.exe"

"$(wine_loader_for "$exe")" "$work/app/AudioPanelSetup.exe" >/dev/null 2>&1 &
pid=$!
id="$(wine_wait_window '^Vyre 7.1 USB Audio Setup' | tail -n 1)"
[ -n "$id" ] || { echo "FAIL the wizard window did not open"; exit 1; }
# The window shows with the plain title; its show handling then adds the version (10 s at most).
title=""
for _ in $(seq 1 50); do
    title="$(xdotool getwindowname "$id" 2>/dev/null || true)"
    [ "$title" = "Vyre 7.1 USB Audio Setup (V1.0.0.0)" ] && break
    sleep 0.2
done
[ "$title" = "Vyre 7.1 USB Audio Setup (V1.0.0.0)" ] || { echo "FAIL the wizard is titled '$title'"; exit 1; }
echo "ok   the wizard window opens, titled with the installer's version"
sleep 3
"$repo/scripts/wine-screenshot" "$work/screen.png"
eval "$(xdotool getwindowgeometry --shell "$id")"
# The background: the corner of the screen shows the picture's corner (stretched to the screen).
want="$(/usr/bin/convert "$stage/InstallBackground.png" -resize "$(xdpyinfo | awk '/dimensions/{print $2}')!" \
    -crop 1x1+4+4 -depth 8 -format '%[fx:int(255*r+.5)] %[fx:int(255*g+.5)] %[fx:int(255*b+.5)]' info:)"
got="$("$repo/scripts/wine-pixel" "$work/screen.png" 4 4)"
read -r wr wg wb <<<"$want"
read -r gr gg gb <<<"$got"
close() { local d=$(($1 - $2)); [ "${d#-}" -le 24 ]; }
if close "$wr" "$gr" && close "$wg" "$gg" && close "$wb" "$gb"; then
    echo "ok   the background shows its picture ($got)"
else
    echo "FAIL the screen corner is $got, the picture's corner $want"
    exit 1
fi
# The wizard lies in front of the background: its client area is not the picture.
border=$(((WIDTH - 430) / 2))
cx=$((X + border))
cy=$((Y + HEIGHT - 153 - border))
"$repo/scripts/wine-screenshot" "$work/wizard.png" '^Vyre 7.1 USB Audio Setup'
echo "ok   wizard screenshot taken ($WIDTH x $HEIGHT at $X,$Y)"

# The language: open the combo box (client 24,76, 217 x 21) and click its second entry
# (the list opens below the box, one entry 13 pixels high).
xdotool mousemove $((cx + 24 + 100)) $((cy + 76 + 10)) click 1
sleep 1
xdotool mousemove $((cx + 24 + 100)) $((cy + 117)) click 1
sleep 2
user_cfg="$(find "$WINEPREFIX/drive_c/users" -path '*Vyre 7.1 USB Audio/AudioConfig.cfg' | head -n 1)"
[ -n "$user_cfg" ] || { echo "FAIL the per-user folder was not seeded"; exit 1; }
lang="$(iconv -f UTF-16 -t UTF-8 "$user_cfg" 2>/dev/null | tr -d '\r' | sed -n 's/^DefaultLanguage=//p' | head -n 1)"
if [ "$lang" = "German" ]; then
    echo "ok   the chosen language is stored ($lang)"
else
    echo "FAIL the stored language is '$lang', not German"
    exit 1
fi
"$repo/scripts/wine-screenshot" "$work/wizard-german.png" '^Vyre 7.1 USB Audio Setup'
if cmp -s "$work/wizard.png" "$work/wizard-german.png"; then
    echo "FAIL the wizard looks the same after the language change"
    exit 1
fi
echo "ok   the wizard's captions changed"

# Cancel sits at client (339, 120), 75 x 25.
xdotool mousemove $((cx + 339 + 37)) $((cy + 120 + 12)) click 1
ended=""
for _ in $(seq 1 100); do
    kill -0 "$pid" 2>/dev/null || { ended=1; break; }
    sleep 0.2
done
[ -n "$ended" ] || { echo "FAIL the program is still running after Cancel"; exit 1; }
pid=""
echo "ok   Cancel ends the program"
