#!/usr/bin/env bash
# The installer skeleton under Wine: setup_e2e.sh AUDIOPANELSETUP.exe
# Its wizard window opens with its title, and pressing Cancel ends the program.
set -euo pipefail
repo="$(cd "$(dirname "$0")/../.." && pwd)"
if [ -z "${DISPLAY:-}" ]; then exec "$repo/scripts/with-display" bash "$0" "$@"; fi
"$repo/scripts/wine-prefix"
source "$repo/scripts/wine-env"
grep -q 'requireAdministrator' "$1" || { echo "FAIL the manifest does not ask for administrator rights"; exit 1; }
"$(wine_loader_for "$1")" "$1" >/dev/null 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT
id="$(wine_wait_window '^Vyre 7.1 USB Audio Setup$' | tail -n 1)"
[ -n "$id" ] || { echo "FAIL the wizard window did not open"; exit 1; }
echo "ok   the wizard window opens"
sleep 2
eval "$(xdotool getwindowgeometry --shell "$id")"
# Cancel sits at client (339, 120), 75 x 25; the client area is at the bottom of the window.
xdotool mousemove $((X + WIDTH - 430 + 339 + 37 - (WIDTH - 430) / 2)) $((Y + HEIGHT - 153 + 120 + 12 - (WIDTH - 430) / 2)) click 1
for _ in $(seq 1 100); do
    kill -0 "$pid" 2>/dev/null || { echo "ok   Cancel ends the program"; exit 0; }
    sleep 0.2
done
echo "FAIL the program is still running after Cancel"
exit 1
