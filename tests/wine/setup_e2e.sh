#!/usr/bin/env bash
# The installer under Wine: setup_e2e.sh AUDIOPANELSETUP.exe [STAGE_DIR]
# It runs from a folder holding the staged product data (configuration, icon, background,
# languages), on a throwaway copy of the test prefix, since its first showing publishes the
# device-ID groups in the registry and seeds the per-user folder. Checked: the manifest asks for
# administrator rights; the background covers the screen with its picture and the wizard opens
# in front of it (screenshots); choosing another language in the combo box with real input is
# stored in the per-user copy of the configuration; Cancel ends the program; Next runs the
# install with its payloads: the driver and the service land in the 64-bit system folder, the
# service is registered by its own run, the control panel, the uninstaller and the support
# files in the install folder, the Run value and the uninstall command quoted in the 32-bit
# registry view, the shortcuts in the Programs menu; the finish page comes with the reboot
# preselected, and Finish with the reboot ends the program.
set -euo pipefail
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
title="$(xdotool getwindowname "$id")"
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

# Again, through the install. No supported device is plugged in under Wine, and the test
# prefix (64-bit Windows 7 with a service pack) lists the update KB3033929 as installed in its
# 64-bit registry view, where the 32-bit installer must look for it; so no box is expected:
# any "Install" box is a failed step or an update wrongly found missing.
/usr/lib/wine/wine64 reg add 'HKLM\Software\Microsoft\Windows\CurrentVersion\Component Based Servicing\Packages\Package_for_KB3033929~31bf3856ad364e35~amd64~~6.1.1.3' \
    /f /reg:64 >/dev/null 2>&1 || { echo "FAIL the package list could not be prepared"; exit 1; }
"$(wine_loader_for "$exe")" "$work/app/AudioPanelSetup.exe" >/dev/null 2>&1 &
pid=$!
id="$(wine_wait_window '^Vyre 7.1 USB Audio Setup' | tail -n 1)"
[ -n "$id" ] || { echo "FAIL the wizard window did not open again"; exit 1; }
sleep 3
eval "$(xdotool getwindowgeometry --shell "$id")"
cx=$((X + (WIDTH - 430) / 2))
cy=$((Y + HEIGHT - 153 - (WIDTH - 430) / 2))
xdotool mousemove $((cx + 120 + 37)) $((cy + 120 + 12)) click 1
# A message box of the install: its picture is kept beside the prefix for the reader.
failed_box() {
    sleep 1
    "$repo/scripts/wine-screenshot" "$wine_root/tmp/setup_e2e_box.png" '^Install$' || true
    echo "FAIL the install showed a message box (picture: $wine_root/tmp/setup_e2e_box.png)"
    exit 1
}
c="$WINEPREFIX/drive_c"
install="$c/Program Files (x86)/Vyre 7.1 USB Audio"
programs="$c/ProgramData/Microsoft/Windows/Start Menu/Programs/Vyre 7.1 USB Audio"
expected=("$c/windows/system32/drivers/Xfilt.sys" "$c/windows/system32/Soundwarden.exe"
    "$install/AudioPanel.exe" "$install/Uninstall.exe" "$install/AudioConfig.cfg"
    "$install/bee.wav")
done_files=""
for _ in $(seq 1 600); do
    if xdotool search --onlyvisible --name '^Install$' >/dev/null 2>&1; then
        failed_box
    fi
    done_files=1
    for f in "${expected[@]}"; do [ -f "$f" ] || { done_files=""; break; }; done
    [ -n "$done_files" ] && break
    sleep 0.5
done
[ -n "$done_files" ] || { echo "FAIL the installed files did not all appear"; ls -R "$install" 2>&1 | head; exit 1; }
sleep 5
xdotool search --onlyvisible --name '^Install$' >/dev/null 2>&1 && failed_box
cmp -s "$c/windows/system32/Soundwarden.exe" "$c/windows/syswow64/Soundwarden.exe" 2>/dev/null &&
    { echo "FAIL the service went to the 32-bit system folder"; exit 1; }
file "$c/windows/system32/drivers/Xfilt.sys" | grep -q 'x86-64' || { echo "FAIL the driver is not the 64-bit one"; exit 1; }
echo "ok   the driver and the service are the 64-bit ones in the 64-bit system folder"
echo "ok   the control panel, the uninstaller and the support files are in the install folder"
ls "$programs"/*.lnk >/dev/null 2>&1 || { echo "FAIL no shortcuts in the Programs menu"; exit 1; }
echo "ok   the shortcuts are in the Programs menu ($(ls "$programs" | tr '\n' ' '))"
# The registry as the 32-bit installer wrote it (its view of HKLM\SOFTWARE).
reg() { /usr/lib/wine/wine64 reg query "$1" /v "$2" /reg:32 2>/dev/null | tr -d '\r' | sed -n "s/^ *$2 *REG_SZ *//p"; }
run="$(reg 'HKLM\Software\Microsoft\Windows\CurrentVersion\Run' AudioPanel)"
[ "$run" = '"C:\Program Files (x86)\Vyre 7.1 USB Audio\AudioPanel.exe" -start' ] ||
    { echo "FAIL the Run value is '$run'"; exit 1; }
uninstall="$(reg 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Vyre7AxxAudioExt' UninstallString)"
[ "$uninstall" = '"C:\Program Files (x86)\Vyre 7.1 USB Audio\Uninstall.exe"' ] ||
    { echo "FAIL the uninstall command is '$uninstall'"; exit 1; }
echo "ok   the Run value and the uninstall command are quoted"
/usr/lib/wine/wine64 sc query Soundwarden 2>/dev/null | tr -d '\r' | grep -q 'RUNNING' ||
    { echo "FAIL the service is not running"; exit 1; }
echo "ok   the service is registered and running"

# The finish page: the reboot is preselected after a successful install, so choosing "No"
# changes the page; then "Yes" again and Finish: the reboot request may end at most the
# programs of this throwaway prefix, and the program ends.
"$repo/scripts/wine-screenshot" "$work/finish.png" '^Vyre 7.1 USB Audio Setup'
xdotool mousemove $((cx + 32 + 8)) $((cy + 76 + 8)) click 1
sleep 1
"$repo/scripts/wine-screenshot" "$work/finish-no.png" '^Vyre 7.1 USB Audio Setup'
if cmp -s "$work/finish.png" "$work/finish-no.png"; then
    echo "FAIL choosing 'No, reboot later' changed nothing: the reboot was not preselected"
    exit 1
fi
echo "ok   the finish page preselects the reboot"
xdotool mousemove $((cx + 32 + 8)) $((cy + 52 + 8)) click 1
sleep 1
xdotool mousemove $((cx + 232 + 37)) $((cy + 120 + 12)) click 1
for _ in $(seq 1 150); do
    kill -0 "$pid" 2>/dev/null || { pid=""; echo "ok   Finish with the reboot ends the program"; exit 0; }
    sleep 0.2
done
echo "FAIL the program is still running after Finish"
exit 1
