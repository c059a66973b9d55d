#!/usr/bin/env bash
# The control panel end to end under Wine: panel_e2e.sh PANEL_PROBE.exe AUDIOPANEL.exe
# panel_probe starts the panel several times and checks, from inside Wine, its windows, the
# single instance, "-start", the installer's exit message, the shutdown and the tray icon.
set -euo pipefail
repo="$(cd "$(dirname "$0")/../.." && pwd)"
if [ -z "${DISPLAY:-}" ]; then exec "$repo/scripts/with-display" bash "$0" "$@"; fi
"$repo/scripts/wine-prefix"
source "$repo/scripts/wine-env"
panel="$(cd "$(dirname "$2")" && pwd)/$(basename "$2")"
"$(wine_loader_for "$1")" "$1" "Z:${panel//\//\\}"
