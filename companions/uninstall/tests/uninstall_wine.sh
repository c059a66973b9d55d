#!/usr/bin/env bash
# The uninstaller under Wine:
#   uninstall_wine.sh UNINSTALL.exe SOUNDWARDEN.exe XFILT.sys STAGE_DIR
# On a throwaway copy of the test prefix (a 64-bit Windows, seen from the uninstaller's bitness:
# the shipped 32-bit one, or the 64-bit build's twin):
# 1. an installation laid out as the installer's steps leave it (the installer's own run is in
#    tests/wine/setup_lifecycle.sh): the driver file and service key, the service program
#    registered by its own "/Service" run and started, the install folder with the panel, the
#    uninstaller and the staged data, the update package, the Run value, the uninstall entry, the shortcuts, the two
#    published group keys; and the user's data (the per-user folder, one more profile in it);
# 2. Uninstall.exe /S;
# 3. nothing of the installation is left in the prefix's files and registry but the user's data
#    and the running uninstaller, which is registered for removal at the restart;
# 4. after a restart of Wine the uninstaller and its folder are gone too.
set -euo pipefail
repo="$(cd "$(dirname "$0")/../../.." && pwd)"
if [ -z "${DISPLAY:-}" ]; then exec "$repo/scripts/with-display" bash "$0" "$@"; fi
abs() { echo "$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"; }
uninstaller="$(abs "$1")" service="$(abs "$2")" driver="$(abs "$3")" stage="$4"
source "$repo/companions/tests/throwaway_prefix.sh"
wine64=("${wine_cmd[@]}")
reg() { "${wine64[@]}" reg "$@" >/dev/null 2>&1; }
fail() { echo "FAIL $*"; exit 1; }

wine_program_view "$uninstaller"
c="$WINEPREFIX/drive_c"
install="$c/$program_files/Vyre 7.1 USB Audio"
winstall="C:\\$program_files\\Vyre 7.1 USB Audio"
links="$c/ProgramData/Microsoft/Windows/Start Menu/Programs/Vyre 7.1 USB Audio"
user="$(ls -d "$c"/users/*/AppData/Roaming | grep -v /Public/ | head -1)/Vyre 7.1 USB Audio"

snapshot() {
    (cd "$c" && find . -type f -o -type l | grep -v -e '^./windows/temp/' -e '^./users/[^/]*/Temp/' | sort)
}
before="$(snapshot)"
keys=('HKLM\SOFTWARE\Microsoft\Windows\CurrentVersion\Uninstall\Vyre7AxxAudioExt'
      'HKLM\SOFTWARE\Vyre USB DeviceId Group' 'HKLM\SOFTWARE\Vyre HID DeviceId Group')

# 1. The installation.
lay_out_installation() {
    cp "$driver" "$c/windows/system32/drivers/Xfilt.sys"
    reg add 'HKLM\SYSTEM\CurrentControlSet\Services\Xfilt' /v ErrorControl /t REG_DWORD /d 1 /f
    reg add 'HKLM\SYSTEM\CurrentControlSet\Services\Xfilt' /v Start /t REG_DWORD /d 3 /f
    reg add 'HKLM\SYSTEM\CurrentControlSet\Services\Xfilt' /v Type /t REG_DWORD /d 1 /f
    reg add 'HKLM\SYSTEM\CurrentControlSet\Services\Xfilt' /v ImagePath /t REG_EXPAND_SZ \
        /d 'System32\DRIVERS\Xfilt.sys' /f
    cp "$service" "$c/windows/system32/Soundwarden.exe"
    "$(wine_loader_for "$service")" 'C:\windows\system32\Soundwarden.exe' /Service ||
        fail "the service did not register"
    # Registered for automatic start, the service may already be running: a Wine that ended
    # after the registration starts it again with its services, racing this request.
    "${wine64[@]}" net start Soundwarden >/dev/null 2>&1 || true
    for _ in $(seq 1 60); do
        "${wine64[@]}" sc query Soundwarden 2>/dev/null | grep -q RUNNING && break
        sleep 1
    done
    "${wine64[@]}" sc query Soundwarden 2>/dev/null | grep -q RUNNING || fail "the service did not start"
    mkdir -p "$install"
    cp "$uninstaller" "$install/Uninstall.exe"
    cp "$uninstaller" "$install/AudioPanel.exe"
    cp "$stage/AudioConfig.cfg" "$stage/AudioPanel.ico" "$stage/bee.wav" "$install/"
    cp -r "$stage/Skin" "$stage/Language" "$install/"
    mkdir -p "$install/Manual/English" && echo manual >"$install/Manual/English/Manual.txt"
    echo package >"$c/windows/$own_system/Windows6.1-KB3033929-x64.msu"
    reg add 'HKLM\SOFTWARE\Microsoft\Windows\CurrentVersion\Run' /reg:$reg_view /v AudioPanel \
        /t REG_SZ /d "\"$winstall\\AudioPanel.exe\" -start" /f
    reg add "${keys[0]}" /reg:$reg_view /v UninstallString /t REG_SZ /d "$winstall\\Uninstall.exe" /f
    reg add "${keys[1]}" /reg:$reg_view /v 1 /t REG_SZ /d 'USB\VID_D47A&PID_7AXX&REV_0100&MI_03,token' /f
    reg add "${keys[2]}" /reg:$reg_view /v 1 /t REG_SZ /d 'HID\VID_D47A&PID_7AXX&MI_03,token' /f
    mkdir -p "$links"
    for link in "Vyre 7.1 USB Audio" "Uninstall Vyre 7.1 USB Audio" "Vyre 7.1 USB Audio User Manual"; do
        echo link >"$links/$link.lnk"
    done
    mkdir -p "$user"
    echo cfg >"$user/AudioConfig.cfg" && echo profile >"$user/DefaultProfile.ini"
}
lay_out_installation
echo "ok   installed ($(cd "$install" && ls | tr '\n' ' '))"
user_files() { (cd "$c" && find "./${user#"$c"/}" -type f | sort); }
user_data="$(user_files)"
# The user's data the installation made (the prefix may hold some from before).
kept="$(comm -13 <(echo "$before") <(echo "$user_data"))"

# 2. The silent uninstall.
status=0
"$(wine_loader_for "$uninstaller")" "$winstall\\Uninstall.exe" /S ||
    status=$?
[ "$status" = 0 ] || fail "Uninstall.exe /S ended with $status"
echo "ok   Uninstall.exe /S ended with 0"

# 3. What is left.
after="$(snapshot)"
extra="$(comm -13 <(echo "$before") <(echo "$after"))"
want="$( (grep -v '^$' <<<"$kept" || true; echo "./$program_files/Vyre 7.1 USB Audio/Uninstall.exe") | sort)"
[ "$extra" = "$want" ] || fail "files left besides the user's data: [$(comm -13 <(echo "$want") <(echo "$extra"))]; missing: [$(comm -23 <(echo "$want") <(echo "$extra"))]"
missing="$(comm -23 <(echo "$before") <(echo "$after"))"
[ -z "$missing" ] || fail "files of the machine were deleted: $missing"
echo "ok   no file of the installation is left but the user's data and the running uninstaller"
[ ! -d "$links" ] || fail "the shortcut folder is left"
for key in "${keys[@]}" 'HKLM\SYSTEM\CurrentControlSet\Services\Xfilt' \
    'HKLM\SYSTEM\CurrentControlSet\Services\Soundwarden'; do
    ! "${wine64[@]}" reg query "$key" /reg:32 >/dev/null 2>&1 || fail "the key $key is left"
    ! "${wine64[@]}" reg query "$key" /reg:64 >/dev/null 2>&1 || fail "the key $key is left"
done
! "${wine64[@]}" reg query 'HKLM\SOFTWARE\Microsoft\Windows\CurrentVersion\Run' /reg:$reg_view \
    /v AudioPanel >/dev/null 2>&1 || fail "the Run value is left"
echo "ok   no key or value of the installation is left"
"${wine64[@]}" reg query 'HKLM\SYSTEM\CurrentControlSet\Control\Session Manager' \
    /v PendingFileRenameOperations 2>/dev/null | grep -qi 'Uninstall.exe' ||
    fail "the uninstaller is not registered for removal at the restart"

# 4. The restart.
"${wine64[@]}" wineboot -r >/dev/null 2>&1 || true
wineserver -w >/dev/null 2>&1 || true
[ ! -e "$install" ] || fail "the install folder is still there after the restart: $(ls "$install")"
echo "ok   the restart removed the uninstaller and its folder"
[ "$(user_files)" = "$user_data" ] || fail "the user's data changed"
echo "ok   the user's data is kept"
echo "6 passed, 0 failed"
