#!/usr/bin/env bash
# The control panel end to end under Wine: panel_e2e.sh PANEL_PROBE.exe AUDIOPANEL.exe
# panel_probe starts the panel several times and checks its windows, mutex, exit message and
# tray icon from inside Wine; here we also check from the debug output that every instance
# went through its shutdown.
set -euo pipefail
repo="$(cd "$(dirname "$0")/../.." && pwd)"
if [ -z "${DISPLAY:-}" ]; then exec "$repo/scripts/with-display" bash "$0" "$@"; fi
"$repo/scripts/wine-prefix"
source "$repo/scripts/wine-env"
export WINEDEBUG=-all,+debugstr
winpath() { local p; p="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"; echo "Z:${p//\//\\}"; }

log="$(mktemp "$wine_root/tmp/panel_e2e.XXXXXX")"
status=0
"${wine_cmd[@]}" "$1" "$(winpath "$2")" 2>"$log" || status=$?
shutdowns="$(grep -c 'TAudioMainForm::FormDestroy' "$log" || true)"
echo "shutdown sequences seen: $shutdowns (expected 3: first, second and hidden instance)"
rm -f "$log"
[ "$status" -eq 0 ] || { echo "panel_e2e: the probe failed ($status)"; exit 1; }
[ "$shutdowns" -eq 3 ] || { echo "panel_e2e: not every instance ran its shutdown"; exit 1; }
echo "panel_e2e: passed"
