#!/usr/bin/env bash
# The installer's life cycle under Wine, as a user meets it:
#   setup_lifecycle.sh AUDIOPANELSETUP.exe STAGE_DIR [PANEL UNINSTALLER DRIVER64 SERVICE64]
# The built files, when given, are what every installation must hold byte for byte.
# One throwaway copy of the test prefix per Windows version; on each the scenarios build on one
# another, so that every 32-bit program starts only as often as a scenario needs it.
# Windows 10: fresh install (German chosen with the mouse, "No, reboot later", Finish) and its
# checks; a reinstall over it while the panel runs, then "Yes, reboot now"; a failing step 3
# (the control panel's target read-only); the uninstall through its confirmation.
# Windows 7 SP1 64-bit: the update KB3033929 absent (the LabelWarning4 box, then the shell's
# refusal of the package), then present (nothing offered); the silent uninstall.
# The installer runs with Wine's message and debug-string traces: the posted progress values,
# the end of the worker and the steps' debug lines are read from there, never guessed by time.
set -euo pipefail
source "$(dirname "$0")/errexit_report.sh"
repo="$(cd "$(dirname "$0")/../.." && pwd)"
if [ -z "${DISPLAY:-}" ]; then exec "$repo/scripts/with-display" bash "$0" "$@"; fi
abs() { echo "$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"; }
setup_exe="$(abs "$1")" stage="$(abs "$2")"
built_payloads=("${@:3}")
"$repo/scripts/wine-prefix"
source "$repo/scripts/wine-env"
[ -f "$stage/AudioConfig.cfg" ] || { echo "FAIL no staged data in $stage"; exit 1; }
source "$(dirname "$0")/setup_lifecycle_lib.sh"

setup_work_folder setup_lifecycle
trap 'end_prefix; unlock_all; [ -n "${KEEP:-}" ] || rm -rf "$work"' EXIT

# ---- Windows 10 ----------------------------------------------------------------------------
use_prefix win10
windows_version win10
before="$(snapshot)"

# Fresh install.
t0=$(date +%s.%N)
start_setup fresh
choose_language_german
click_client 157 132  # Next
wait_finished || fail "the install did not finish"
t1=$(date +%s.%N)
no_box || fail "the install showed a message box"
check_progress "1 10 20 30 40 50 60 70 80 90 100"
check_steps "1 2 3 4 5 6 7 8"
check_device_restart
check_radio yes "Yes, reboot now"
click_client 40 84    # "No, reboot later"
check_radio no "No, reboot later"
click_client 269 132  # Finish
wait_ended "$setup_pid" || fail "the installer did not end after Finish"
ok "fresh install: Next installs, 'No, reboot later' and Finish end the installer"
echo "time: $(echo "$t1 - $t0" | bc) s from the start to the finish page (language chosen; 1.5 s prescribed sleeps)"
check_installation German
panel_window="$(wait_panel)" || fail "the control panel is not running after Finish"
ok "the control panel runs after Finish (window $panel_window)"

# Reinstall while the panel runs.
# The panel writes LastProfile.ini when it exits; everything else of the user's stays as it is.
without_last() { grep -v -e ' ./Party.ini$' -e ' ./LastProfile.ini$'; }
user_before="$(user_data | without_last)"
echo "profile" >"$user/Party.ini"
service_pid="$(service_pid)"
stamp="$work/stamp" && touch "$stamp" && sleep 1
echo changed >>"$install/bee.wav"
echo changed >>"$install/Language/German/Language.ini"
start_setup reinstall ,+win
check_wizard_language German
click_client 157 132  # Next
wait_finished || fail "the reinstall did not finish"
no_box || fail "the reinstall showed a message box"
wait_panel_gone "$panel_window" || fail "the control panel did not exit for the reinstall"
ok "the running control panel exited for the reinstall"
[ "$(service_pid)" != "$service_pid" ] || fail "the service was not restarted"
ok "the service was cycled (process $service_pid, now $(service_pid))"
for f in "$install/AudioPanel.exe" "$install/Uninstall.exe" "$sys64/Soundwarden.exe" \
    "$sys64/drivers/Xfilt.sys"; do
    [ "$f" -nt "$stamp" ] || fail "not written again: $f"
done
for f in bee.wav Language/German/Language.ini; do
    cmp -s "$install/$f" "$stage/$f" || fail "not replaced: $f"
done
ok "the programs, the driver and the support files were replaced"
check_installation German
user_after="$(user_data | without_last)"
[ "$user_after" = "$user_before" ] || fail "the user's data changed: $(diff <(echo "$user_before") <(echo "$user_after") | tr '\n' ' ')"
[ -f "$user/Party.ini" ] || fail "the user's profile Party.ini was deleted"
[ -f "$user/LastProfile.ini" ] || fail "the control panel did not write LastProfile.ini when it exited"
ok "the per-user configuration and profiles are kept"

# "Yes, reboot now": Wine carries out the reboot request by starting its wineboot to end the
# session (without "--shutdown": a restart); the host is never asked.
click_client 40 60    # "Yes, reboot now"
click_client 269 132  # Finish
wait_ended "$setup_pid" || fail "the installer did not end after the reboot choice"
grep -aF 'CreateProcessInternalW app L"C:\\windows\\system32\\wineboot.exe" cmdline L"C:\\windows\\system32\\wineboot.exe --end-session"' \
    "$trace" >/dev/null || fail "the installer did not request the reboot"
wine_end_programs
ok "'Yes, reboot now' requests the reboot (Wine's session end) and the installer ends"

# A failing step: the control panel's target is read-only; step 3 fails.
lock_file "$install/AudioPanel.exe"
rm -f "$install/bee.wav"
"${wine_cmd[@]}" reg delete "$uninstall_key" /reg:$reg_view /f >/dev/null 2>&1
start_setup failing
click_client 157 132  # Next
box="$(wait_box)" || fail "no message box for the failing step"
check_box_text "$(warning_text German LabelWarning2)(Code = 0x80000003)"
press_return "$box"
wait_finished || fail "the failing install did not reach the finish page"
check_progress "1 10 20 30 40 50 60"
check_steps "1 2 3"
[ ! -f "$install/bee.wav" ] && reg_absent "$uninstall_key" "$reg_view" ||
    fail "a step after step 3 ran"
ok "step 3 fails with its code; no later step ran"
check_radio no "No, reboot later"
# Finish with the reboot: no start of the panel, which this scenario does not need.
click_client 40 60    # "Yes, reboot now"
click_client 269 132  # Finish
wait_ended "$setup_pid" || fail "the installer did not end after Finish"
unlock_file "$install/AudioPanel.exe"
wine_end_programs

# The uninstall through its confirmation.
kept="$(user_data)"
uninstall_confirmed
check_nothing_left "$before" "$kept"
end_prefix

# ---- Windows 7 SP1, 64-bit --------------------------------------------------------------------
use_prefix win7
windows_version win7
before="$(snapshot)"
# The update absent: its box, then the shell cannot open the package.
start_setup win7-absent
click_client 157 132  # Next
box="$(wait_box)" || fail "no box offers the update"
check_box_text "$(warning_text English LabelWarning4)"
press_return "$box"
box="$(wait_box)" || fail "no message box for the refused update"
check_box_text "$(warning_text English LabelWarning2)(Code = 0x80000006)"
press_return "$box"
wait_finished || fail "the install did not reach the finish page"
check_progress "1 10 20 30 40 50 60 70 80 90"
ok "Windows 7 SP1 without the update: offered, the refusal gives 0x80000006"
click_client 40 60    # "Yes, reboot now": no start of the panel
click_client 269 132  # Finish
wait_ended "$setup_pid" || fail "the installer did not end after Finish"
wine_end_programs
# The update present: nothing offered.
"${wine_cmd[@]}" reg add "$cbs_key\\Package_for_KB3033929~31bf3856ad364e35~amd64~~6.1.1.3" \
    /f /reg:64 >/dev/null 2>&1 || fail "the package list could not be prepared"
start_setup win7-present
click_client 157 132  # Next
wait_finished || fail "the install did not finish"
no_box || fail "a message box appeared though the update is installed"
check_progress "1 10 20 30 40 50 60 70 80 90 100"
ok "Windows 7 SP1 with the update: nothing offered, the install succeeds"
click_client 269 132  # Finish, the reboot preselected: the prefix's programs end
wait_ended "$setup_pid" || fail "the installer did not end after Finish"
wine_end_programs
# The silent uninstall.
kept="$(user_data)"
"$(wine_loader_for "$install/Uninstall.exe")" "$winstall\\Uninstall.exe" /S ||
    fail "Uninstall.exe /S did not end with 0"
ok "Uninstall.exe /S ended with 0"
check_nothing_left "$before" "$kept"
echo "$passed passed, 0 failed"
