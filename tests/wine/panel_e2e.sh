#!/usr/bin/env bash
# The control panel end to end under Wine: panel_e2e.sh PANEL_PROBE.exe AUDIOPANEL.exe STAGE_DIR
# panel_probe starts the panel several times and checks, from inside Wine, its windows, the
# single instance, "-start", the installer's exit message, the shutdown and the tray icon. The
# panel runs from a product folder as the installer leaves it: the program beside the staged
# data, and a per-user copy of the configuration (any existing one is kept aside meanwhile).
set -euo pipefail
source "$(dirname "$0")/errexit_report.sh"
repo="$(cd "$(dirname "$0")/../.." && pwd)"
if [ -z "${DISPLAY:-}" ]; then exec "$repo/scripts/with-display" bash "$0" "$@"; fi
"$repo/scripts/wine-prefix"
source "$repo/scripts/wine-env"

probe="$1"
source "$(dirname "$0")/panel_folder.sh"
panel_folder "$2" "$3"

"$(wine_loader_for "$probe")" "$probe" "Z:${work//\//\\}\\AudioPanel.exe"
