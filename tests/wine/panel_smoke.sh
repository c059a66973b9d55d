#!/usr/bin/env bash
# The shipped control panel starts and ends under Wine:
#   panel_smoke.sh AUDIOPANEL.exe STAGE_DIR PANEL_PROBE.exe
# From a product folder as the installer leaves it: the panel shows its 800 x 500 window; on the
# installer's exit message (broadcast by the probe, `--exit`) it runs its shutdown, which writes
# the last sound profile, and ends with 0. Where Wine's 32-bit half is emulated this stands for
# the 32-bit panel; the 64-bit build runs the page comparison and the other panel tests. The
# probe may be of the other bitness: window messages cross it.
set -euo pipefail
source "$(dirname "$0")/errexit_report.sh"
repo="$(cd "$(dirname "$0")/../.." && pwd)"
if [ -z "${DISPLAY:-}" ]; then exec "$repo/scripts/with-display" bash "$0" "$@"; fi
"$repo/scripts/wine-prefix"
source "$repo/scripts/wine-env"
source "$(dirname "$0")/panel_folder.sh"
probe="$3"
[ -f "$probe" ] || { echo "FAIL no panel probe at $probe (build the win64 preset first)"; exit 1; }
panel_folder "$1" "$2"
fail() { echo "FAIL $*"; exit 1; }

# The panel ended before its window. Where Wine's 32-bit half is emulated, qemu crashes in the
# first thread a 32-bit process starts (Wine's own device-notification thread, which the panel's
# start-up starts): that is the emulator's limit, not the panel's, and the 64-bit build's panel
# tests stand for it there, so the run counts as skipped (77) with the emulator's lines shown.
# Anywhere else, or without the emulator's crash in the log, it is a failure.
ended_early() {
    local crash
    crash="$(grep -a -m 3 -E 'qemu: uncaught target signal|segv_handler Got unexpected trap' "$log" || true)"
    if [ -n "$crash" ] && "$repo/scripts/lib/wine-emulated"; then
        echo "$crash"
        echo "SKIP the emulator crashed the 32-bit panel before its window showed"
        exit 77
    fi
    [ -z "$crash" ] || echo "$crash"
    fail "the panel ended before it showed its window"
}
# The debug lines (warn+seh) show the shutdown; a crash ends the program at once (no debugger).
log="$wine_root/panel_smoke.log"
WINEDEBUG=warn+seh WINEDLLOVERRIDES="$WINEDLLOVERRIDES;winedbg.exe=d" \
    "$(wine_loader_for "$1")" "Z:${work//\//\\}\\AudioPanel.exe" >"$log" 2>&1 &
pid=$!
# Up to 10 minutes: a 32-bit program starts slowly where Wine's 32-bit half is emulated.
id=""
for _ in $(seq 1 1200); do
    for candidate in $(xdotool search --onlyvisible --name '^Vyre 7.1 USB Audio$' 2>/dev/null || true); do
        eval "$(xdotool getwindowgeometry --shell "$candidate")"
        if [ "$WIDTH" = 800 ] && [ "$HEIGHT" = 500 ]; then id=$candidate; break 2; fi
    done
    kill -0 "$pid" 2>/dev/null || ended_early
    sleep 0.5
done
[ -n "$id" ] || fail "the panel's 800 x 500 window did not show"
echo "ok   the panel shows its 800 x 500 window"
"$(wine_loader_for "$probe")" "$probe" --exit || fail "the exit message could not be broadcast"
# Up to 5 minutes for the shutdown: slow where emulated.
for _ in $(seq 1 600); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.5
done
! kill -0 "$pid" 2>/dev/null || fail "the panel did not end within 5 minutes of the exit message"
status=0
wait "$pid" || status=$?
grep -aq 'TAudioMainForm::FormDestroy' "$log" || fail "the panel ended (status $status) without its shutdown"
if [ "$status" = 0 ] && [ -f "$user_dir/LastProfile.ini" ]; then
    echo "ok   on the exit message the panel runs its shutdown, writes its last profile and ends with 0"
else
    # qemu's user-mode emulation mixes up Wine's threads while a 32-bit process ends (a trap
    # it does not fill in, registers of another thread): the panel then dies inside its shutdown.
    # Only there is that taken as an end; anywhere else it is a failure of the panel.
    crash="$(grep -a -m 1 -e 'Got unexpected trap -1' -e 'Unhandled illegal instruction' "$log" || true)"
    [ -n "$crash" ] && "$repo/scripts/lib/wine-emulated" ||
        fail "the panel ended with $status in its shutdown (last profile written: $([ -f "$user_dir/LastProfile.ini" ] && echo yes || echo no)): $(tail -n 3 "$log")"
    echo "ok   on the exit message the panel began its shutdown and ended; the emulator crashed in it ($crash)"
fi
echo "2 passed, 0 failed"
