# shellcheck shell=bash
# Sourced by setup_lifecycle.sh: the throwaway prefixes, the installer driven with the real mouse
# and read through Wine's traces, and the checks of an installation.
passed=0
ok() { echo "ok   $*"; passed=$((passed + 1)); }
fail() { echo "FAIL $*"; exit 1; }
wine64() { "${wine_cmd[@]}" "$@"; }
# Polls a command every 0.2 s for up to $2 seconds (emulated 32-bit code is slow).
poll() {
    local deadline=$(($(date +%s) + $2))
    while [ "$(date +%s)" -le "$deadline" ]; do
        eval "$1" && return 0
        sleep 0.2
    done
    return 1
}

uninstall_key='HKLM\SOFTWARE\Microsoft\Windows\CurrentVersion\Uninstall\Vyre7AxxAudioExt'
cbs_key='HKLM\SOFTWARE\Microsoft\Windows\CurrentVersion\Component Based Servicing\Packages'
folder='Vyre 7.1 USB Audio'

# The installation's folder as the installer's bitness sees it (the shipped 32-bit installer, or
# the 64-bit build's twin): $program_files and $reg_view (scripts/wine-env).
wine_program_view "$setup_exe"
winstall="C:\\$program_files\\$folder"

# A new work folder ($work) with the installer beside a copy of the staged data ($work/app);
# the test prefix ($base_prefix) is what use_prefix copies.
setup_work_folder() {
    work="$(mktemp -d "$wine_root/tmp/$1.XXXXXX")"
    base_prefix="$WINEPREFIX"
    mkdir -p "$work/app"
    cp -r "$stage"/. "$work/app/"
    cp "$setup_exe" "$work/app/AudioPanelSetup.exe"
}

# A throwaway copy of the test prefix, the shell's prefix until end_prefix.
use_prefix() {
    cp -a "$base_prefix" "$work/$1"
    export WINEPREFIX="$work/$1"
    c="$WINEPREFIX/drive_c"
    install="$c/$program_files/$folder"
    sys64="$c/windows/system32"
    links="$c/ProgramData/Microsoft/Windows/Start Menu/Programs/$folder"
    user="$(ls -d "$c"/users/*/AppData/Roaming | grep -v /Public/ | head -1)/$folder"
}
wine_end_programs() {
    wineserver -k >/dev/null 2>&1 || true
    wineserver -w >/dev/null 2>&1 || true
}
end_prefix() {
    [ "$WINEPREFIX" = "$base_prefix" ] && return 0
    wine_end_programs
    export WINEPREFIX="$base_prefix"
}
# The Windows version Wine reports to the programs of the prefix (win10, win7 = 7 SP1).
windows_version() { wine64 reg add 'HKCU\Software\Wine' /v Version /d "$1" /f >/dev/null 2>&1; }

# Files of the prefix's drive, without the temporary folders.
snapshot() {
    (cd "$c" && find . -type f -o -type l | grep -v -e '^./windows/temp/' -e '^./users/[^/]*/Temp/' | sort)
}
user_data() { (cd "$user" 2>/dev/null && find . -type f -exec md5sum {} + | sort -k 2); }

# The installer from the folder of the staged data, as it ships; its trace in $trace ($2: more
# trace channels).
start_setup() {
    trace="$work/$1.trace"
    WINEDEBUG="+msg,warn+seh,+msgbox,+process${2:-}" "$(wine_loader_for "$setup_exe")" "$work/app/AudioPanelSetup.exe" \
        >/dev/null 2>"$trace" &
    setup_pid=$!
    local id X Y WIDTH HEIGHT SCREEN WINDOW
    id="$(wine_wait_window '^Vyre 7.1 USB Audio Setup' | tail -n 1)"
    [ -n "$id" ] || fail "the wizard did not open"
    # The title gains the version once the wizard has read it (later where emulated).
    poll '[ "$(xdotool getwindowname "$id" 2>/dev/null)" = "Vyre 7.1 USB Audio Setup (V1.0.0.0)" ]' 120 ||
        fail "the wizard is titled '$(xdotool getwindowname "$id" 2>/dev/null)'"
    # The wizard's first page is painted once its window has handled its first messages.
    poll "grep -aq 'msg f (WM_PAINT)' '$trace'" 60 || true
    eval "$(xdotool getwindowgeometry --shell "$id")"
    # The wizard's client area: 430 pixels wide, 153 high, at the bottom of the window.
    cx=$((X + (WIDTH - 430) / 2))
    cy=$((Y + HEIGHT - 153 - (WIDTH - 430) / 2))
}
click_client() {
    xdotool mousemove $((cx + $1)) $((cy + $2)) click 1
    sleep 0.3
}
per_user_language() {
    iconv -f UTF-16 -t UTF-8 "$user/AudioConfig.cfg" 2>/dev/null | tr -d '\r' |
        sed -n 's/^DefaultLanguage=//p' | head -n 1
}
# The combo box (client 24,76, 217 x 21) opens its list below; the second entry is German.
choose_language_german() {
    click_client 124 86
    sleep 0.7
    click_client 124 117
    poll '[ "$(per_user_language)" = German ]' 60 || fail "the chosen language was not stored"
    ok "German chosen with the mouse is stored in the per-user configuration"
}
# The worker's last message has reached the wizard: the finish page is up. A message box on
# the way fails at once, with its text.
wait_finished() {
    poll "grep -aq 'got type 6 msg 421' '$trace' || [ -n \"\$(boxes)\" ]" 600 || return 1
    if ! grep -aq 'got type 6 msg 421' "$trace"; then
        fail "unexpected message box: $(grep -a MSGBOX_OnInit "$trace" | tail -n 1 | sed 's/.*OnInit //')"
    fi
    sleep 0.5
}
wait_ended() { poll "! kill -0 $1 2>/dev/null" 120; }
boxes() { xdotool search --onlyvisible --name '^Install$' 2>/dev/null || true; }
no_box() { [ -z "$(boxes)" ]; }
wait_box() {
    poll '[ -n "$(boxes)" ]' 600 || return 1
    boxes | tail -n 1
}
# A message box's default button: the box has the keyboard focus once it shows.
press_return() {
    xdotool mousemove --window "$1" 5 5 click 1 key Return
    poll "! xdotool search --onlyvisible --name . 2>/dev/null | grep -qx '$1'" 60 ||
        fail "the message box did not close"
}
# The progress values the worker posted, in order.
check_progress() {
    local got
    got="$(grep -a 'NtUserPostMessage .* msg 420 ' "$trace" | sed 's/.* wp \([0-9a-f]*\) .*/\1/' |
        while read -r v; do printf '%d ' "0x$v"; done)"
    [ "${got% }" = "$1" ] || fail "progress posted: '${got% }', expected '$1'"
    ok "progress posted in order: $1"
}
# The steps that wrote their debug line.
check_steps() {
    local got
    got="$(grep -a OutputDebugStringA "$trace" | grep -o 'Install STEP[0-9]' | sed 's/.*STEP//' | tr '\n' ' ')"
    [ "${got% }" = "$1" ] || fail "steps run: '${got% }', expected '$1'"
    ok "steps run: $1"
}
# Step 7's device restart. The 32-bit installer (WOW64) hands it to the 64-bit service program
# and waits for its answer, which the program's own debug lines show; the 64-bit one restarts
# the devices itself. Wine has no matching device, so every restart there answers 0.
# TEXT LINE...: every LINE is part of a line of TEXT, each below the one before.
lines_in_order() {
    local text="$1" want at=0
    shift
    for want in "$@"; do
        at="$(awk -v from="$at" -v want="$want" \
            'NR > from && index($0, want) { print NR; exit }' <<<"$text")"
        [ -n "$at" ] || return 1
    done
}
check_device_restart() {
    local step7
    step7="$(grep -a OutputDebugStringA "$trace" | sed -n '/Install STEP7/,/Install STEP8/p')"
    if [ "$own_system" = system32 ]; then
        ! grep -q 'Device restart handed over' <<<"$step7" ||
            fail "the 64-bit installer handed the restart over"
        ok "step 7: the 64-bit installer restarted the devices itself"
        return
    fi
    # Wine's trace shows a backslash as \\ and a quote as \".
    grep 'Device restart handed over = ' <<<"$step7" |
        grep -qiF 'system32\\Soundwarden.exe\" /Restart' &&
        lines_in_order "$step7" 'Device restart handed over = ' '==> Soundwarden::RestartDevices' \
            '##### Soundwarden restart answer = 0' '##### Device restart answer = 0' ||
        fail "step 7 did not hand the restart to the 64-bit Soundwarden.exe /Restart and get 0: $step7"
    ok "step 7: the restart was handed to the 64-bit Soundwarden.exe /Restart, which answered 0"
}
# A text of the staged language file (UTF-16 with its byte-order mark, or plain), unquoted.
warning_text() {
    local f="$stage/Language/$1/Language.ini" text
    text="$(if [ "$(head -c 2 "$f" | od -An -tx1 | tr -d ' ')" = fffe ]; then
        iconv -f UTF-16 -t UTF-8 "$f"; else cat "$f"; fi | tr -d '\r' |
        sed -n "s/^$2=//p" | head -n 1 | sed 's/^"\(.*\)"$/\1/')"
    [ -n "$text" ] || fail "no $2 text in $f"
    echo "$text"
}
# The text of the message box, as Wine's trace of its creation shows it.
check_box_text() {
    grep -aF -- "MSGBOX_OnInit L\"$1\"" "$trace" >/dev/null || fail "no message box with the text '$1'"
    ok "message box: $1"
}
# The finish page's radio buttons (client 32,52 "Yes, reboot now"; 32,76 "No, reboot later"):
# the checked one has the darker circle (mean brightness of its 13 x 13 glyph).
radio_checked() {
    "$repo/scripts/wine-screenshot" "$work/finish.png"
    local yes no
    yes="$(convert "$work/finish.png" -crop "13x13+$((cx + 32))+$((cy + 54))" -colorspace gray \
        -format '%[fx:int(1000*mean)]' info:)"
    no="$(convert "$work/finish.png" -crop "13x13+$((cx + 32))+$((cy + 78))" -colorspace gray \
        -format '%[fx:int(1000*mean)]' info:)"
    if [ "$yes" -lt "$no" ]; then echo yes; elif [ "$no" -lt "$yes" ]; then echo no; else echo none; fi
}
check_radio() {
    local got
    got="$(radio_checked)"
    [ "$got" = "$1" ] || fail "the finish page has '$got' checked, expected '$1'"
    ok "the finish page offers '$2'"
}
# A file Windows programs cannot write: read-only, and immutable where the tests run as root
# (root writes read-only files; Wine then does too). Where root may not make files immutable,
# a folder takes the file's place, which no program can open as a file either.
locked=()
lock_file() {
    chmod a-w "$1"
    if [ "$(id -u)" = 0 ] && ! chattr +i "$1" 2>/dev/null; then
        mv "$1" "$1.locked" && mkdir "$1"
    fi
    locked+=("$1")
}
unlock_file() {
    if [ -e "$1.locked" ]; then
        rmdir "$1" && mv "$1.locked" "$1"
    elif [ "$(id -u)" = 0 ]; then
        chattr -i "$1" 2>/dev/null || true
    fi
    chmod u+w "$1"
}
unlock_all() {
    local f
    for f in "${locked[@]}"; do [ -e "$f" ] && unlock_file "$f" 2>/dev/null; done
    return 0
}

# reg query of KEY in VIEW (more arguments after): its output in $reg_out, its status in
# $reg_status. reg answers 0, or 1 where the key or value is absent; any other status is reg
# failing to run at all (a crash under load), and the query runs again, at most twice. With
# WANT "present", an absent key is read again too, a second later: nothing but the uninstaller
# deletes what the test reads so, and a read after the reinstall has been seen to find nothing,
# once in some ten runs on a loaded machine.
reg_run() {  # WANT(present|any) KEY VIEW [ARGUMENT...]
    local want="$1" attempt
    shift
    for attempt in 1 2 3; do
        reg_status=0
        reg_out="$(wine64 reg query "$1" /reg:"$2" "${@:3}" 2>"$work/reg.errors" | tr -d '\r')" ||
            reg_status=$?
        [ "$attempt" != 3 ] || return 0
        if [ "$reg_status" -gt 1 ]; then
            echo "note: reg query $1 ${*:3} failed to run (status $reg_status); run again"
        elif [ "$reg_status" = 1 ] && [ "$want" = present ]; then
            echo "note: reg query $1 ${*:3} found nothing; read again"
            sleep 1
        else
            return 0
        fi
    done
}
reg_failure() {
    echo "reg query $1 ${*:3} (/reg:$2) ended with $reg_status: $(grep -av ':fixme:' "$work/reg.errors" |
        tail -n 5 | tr '\r\n' '  ')"
}
# The query's output in $reg_out, or a failure that says why the key could not be read.
reg_query() {  # KEY VIEW [ARGUMENT...]
    reg_run present "$@"
    [ "$reg_status" = 0 ] || fail "$(reg_failure "$@")"
}
# Whether reg finds no such key or value; a failure where reg cannot tell.
reg_absent() {  # KEY VIEW [ARGUMENT...]
    reg_run any "$@"
    [ "$reg_status" -le 1 ] || fail "$(reg_failure "$@")"
    [ "$reg_status" = 1 ]
}
# "TYPE DATA" of a value.
read_value() {  # KEY VALUE VIEW
    reg_query "$1" "$3" /v "$2"
    value="$(sed -n "s/^ *$2 *\(REG_[A-Z_]*\) *\(.*\)$/\1 \2/p" <<<"$reg_out")"
}
expect_value() {  # KEY VALUE VIEW EXPECTED
    read_value "$1" "$2" "$3"
    [ "$value" = "$4" ] || fail "$1\\$2 is '$value', expected '$4'"
}
# Pid of the prefix's service process (other prefixes on this machine have their own).
service_pid() {
    local p
    for p in $(pgrep -f 'Soundwarden.exe' || true); do
        tr '\0' '\n' <"/proc/$p/environ" 2>/dev/null | grep -qx "WINEPREFIX=$WINEPREFIX" &&
            { echo "$p"; return 0; }
    done
    return 0
}

check_installation() {
    local lang="$1" f link target
    local ifolder="$winstall"
    file "$sys64/drivers/Xfilt.sys" | grep -q 'x86-64' || fail "no 64-bit driver in the system folder"
    local skey='HKLM\SYSTEM\CurrentControlSet\Services\Xfilt'
    expect_value "$skey" ErrorControl 64 'REG_DWORD 0x1'
    expect_value "$skey" Start 64 'REG_DWORD 0x3'
    expect_value "$skey" Type 64 'REG_DWORD 0x1'
    expect_value "$skey" ImagePath 64 'REG_EXPAND_SZ System32\DRIVERS\Xfilt.sys'
    ok "the driver file and its service key"
    file "$sys64/Soundwarden.exe" | grep -q 'x86-64' || fail "no 64-bit service in the system folder"
    wine64 sc query Soundwarden 2>/dev/null | tr -d '\r' | grep -q RUNNING || fail "the service is not running"
    ok "the service is registered and running"
    for f in AudioPanel.exe Uninstall.exe AudioConfig.cfg AudioPanel.ico bee.wav \
        Language/German/Language.ini Skin "Manual/$lang/UserManual.html"; do
        [ -e "$install/$f" ] || fail "missing in the install folder: $f"
    done
    cmp -s "$install/AudioConfig.cfg" "$stage/AudioConfig.cfg" || fail "the installed configuration differs"
    [ "$(ls "$install/Manual")" = "$lang" ] || fail "manuals installed: $(ls "$install/Manual")"
    ok "the install folder: panel, uninstaller, support files, the $lang manual"
    if [ -n "${built_payloads+set}" ] && [ "${#built_payloads[@]}" = 4 ]; then
        local installed=("$install/AudioPanel.exe" "$install/Uninstall.exe"
            "$sys64/drivers/Xfilt.sys" "$sys64/Soundwarden.exe") i
        for i in 0 1 2 3; do
            cmp -s "${installed[$i]}" "${built_payloads[$i]}" ||
                fail "${installed[$i]} differs from the built ${built_payloads[$i]}"
        done
        ok "the panel, uninstaller, driver and service are the built files, byte for byte"
    fi
    [ -f "$user/AudioConfig.cfg" ] && [ "$(per_user_language)" = "$lang" ] || fail "the per-user folder"
    ok "the per-user folder is seeded ($lang)"
    for g in USB HID; do
        reg_query "HKLM\\SOFTWARE\\Vyre $g DeviceId Group" "$reg_view"
        grep -q REG_SZ <<<"$reg_out" || fail "the $g device-ID group is not published"
    done
    ok "both device-ID groups are published"
    expect_value 'HKLM\SOFTWARE\Microsoft\Windows\CurrentVersion\Run' AudioPanel "$reg_view" \
        "REG_SZ \"$ifolder\\AudioPanel.exe\" -start"
    ok "the Run value"
    expect_value "$uninstall_key" DisplayName "$reg_view" "REG_SZ $folder"
    expect_value "$uninstall_key" UninstallString "$reg_view" "REG_SZ \"$ifolder\\Uninstall.exe\""
    expect_value "$uninstall_key" DisplayIcon "$reg_view" "REG_SZ $ifolder\\Uninstall.exe"
    expect_value "$uninstall_key" DisplayVersion "$reg_view" 'REG_SZ 1.0.0.0'
    expect_value "$uninstall_key" Publisher "$reg_view" 'REG_SZ Vyre Audio Technology'
    expect_value "$uninstall_key" InstallLocation "$reg_view" "REG_SZ $ifolder"
    expect_value "$uninstall_key" NoModify "$reg_view" 'REG_DWORD 0x1'
    expect_value "$uninstall_key" NoRepair "$reg_view" 'REG_DWORD 0x1'
    read_value "$uninstall_key" EstimatedSize "$reg_view"
    [[ "$value" =~ ^REG_DWORD\ 0x[0-9a-f]+$ ]] && [ $((${value#REG_DWORD })) -gt 1000 ] ||
        fail "EstimatedSize is '$value', expected the installation's KiB"
    reg_query "$uninstall_key" "$reg_view"
    [ "$(grep -c REG_ <<<"$reg_out")" = 9 ] || fail "the uninstall entry holds more than its nine values"
    ok "the uninstall entry's nine values, the version the installer's own"
    [ "$(ls "$links" | wc -l)" = 3 ] || fail "shortcuts: $(ls "$links")"
    for link in "$folder:AudioPanel.exe" "Uninstall $folder:Uninstall.exe" \
        "$folder User Manual:Manual\\$lang\\UserManual.html"; do
        f="$links/${link%%:*}.lnk" target="$ifolder\\${link#*:}"
        [ -f "$f" ] || fail "no shortcut ${link%%:*}"
        { strings -n 8 "$f"; strings -n 8 -e l "$f"; } | grep -iF "$target" >/dev/null ||
            fail "the shortcut ${link%%:*} does not lead to $target"
    done
    ok "the three shortcuts and their targets"
}
panel_windows() { xdotool search --name "^$folder\$" 2>/dev/null || true; }
wait_panel() {
    poll '[ -n "$(panel_windows)" ]' 300 || return 1
    panel_windows | head -n 1
}
wait_panel_gone() { poll "! panel_windows | grep -qx '$1'" 120; }
# The wizard's captions are in the language of the per-user copy (its Next button's text).
check_wizard_language() {
    local next
    next="$(warning_text "$1" LabelNextBtn)"
    grep -aF "set_window_text L\"$next\"" "$trace" >/dev/null || fail "the wizard is not in $1"
    ok "the wizard opens in $1 ('$next')"
}

# Uninstall.exe without /S: its question answered Yes, then its closing message.
uninstall_confirmed() {
    "$(wine_loader_for "$install/Uninstall.exe")" "$winstall\\Uninstall.exe" \
        >/dev/null 2>&1 &
    local pid=$! box
    poll '[ -n "$(xdotool search --onlyvisible --name "^$folder Uninstall\$" 2>/dev/null)" ]' 300 ||
        fail "the uninstaller asked nothing"
    box="$(xdotool search --onlyvisible --name "^$folder Uninstall\$" | tail -n 1)"
    press_return "$box"
    sleep 1
    poll '[ -n "$(xdotool search --onlyvisible --name "^$folder Uninstall\$" 2>/dev/null)" ]' 300 ||
        fail "the uninstaller did not report its end"
    box="$(xdotool search --onlyvisible --name "^$folder Uninstall\$" | tail -n 1)"
    press_return "$box"
    wait_ended "$pid" || fail "the uninstaller did not end"
    ok "the uninstaller asked, removed and reported"
}
check_nothing_left() {
    local before="$1" kept="$2" after extra
    # Wine's service manager deletes a service marked for deletion once it lets go of it (its
    # process ended), which under load can follow the uninstaller's end; a restart of Wine
    # before that would keep the key.
    poll "reg_absent 'HKLM\\SYSTEM\\CurrentControlSet\\Services\\Soundwarden' 64" 60 ||
        fail "the service Soundwarden is still registered a minute after the uninstall"
    # A restart of Wine takes the running uninstaller and its folder away.
    wine64 wineboot -r >/dev/null 2>&1 || true
    wine_end_programs
    after="$(snapshot)"
    extra="$(comm -13 <(echo "$before") <(echo "$after") | grep -v "^./${user#"$c"/}/" || true)"
    [ -z "$extra" ] || fail "left after the uninstall: $extra"
    [ ! -d "$links" ] || fail "the shortcut folder is left"
    for key in "$uninstall_key" 'HKLM\SOFTWARE\Vyre USB DeviceId Group' 'HKLM\SOFTWARE\Vyre HID DeviceId Group' \
        'HKLM\SYSTEM\CurrentControlSet\Services\Xfilt' 'HKLM\SYSTEM\CurrentControlSet\Services\Soundwarden'; do
        reg_absent "$key" 32 || fail "the key $key is left"
        reg_absent "$key" 64 || fail "the key $key is left"
    done
    reg_absent 'HKLM\SOFTWARE\Microsoft\Windows\CurrentVersion\Run' "$reg_view" /v AudioPanel ||
        fail "the Run value is left"
    [ "$(user_data)" = "$kept" ] || fail "the user's data changed"
    ok "nothing of the installation is left but the user's data"
}
