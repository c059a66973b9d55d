#!/usr/bin/env bash
# The control panel end to end under Wine: panel_e2e.sh PANEL_PROBE.exe AUDIOPANEL.exe STAGE_DIR
# panel_probe starts the panel several times and checks, from inside Wine, its windows, the
# single instance, "-start", the installer's exit message, the shutdown and the tray icon. The
# panel runs from a product folder as the installer leaves it: the program beside the staged
# data, and a per-user copy of the configuration (any existing one is kept aside meanwhile).
set -euo pipefail
repo="$(cd "$(dirname "$0")/../.." && pwd)"
if [ -z "${DISPLAY:-}" ]; then exec "$repo/scripts/with-display" bash "$0" "$@"; fi
"$repo/scripts/wine-prefix"
source "$repo/scripts/wine-env"

probe="$1"
stage="$3"
[ -f "$stage/AudioConfig.cfg" ] || { echo "panel_e2e: no staged product data in $stage"; exit 1; }
work="$(mktemp -d "$wine_root/tmp/panel_e2e.XXXXXX")"
cp -r "$stage"/. "$work/"
cp "$2" "$work/AudioPanel.exe"

user_dir="$WINEPREFIX/drive_c/users/$(id -un)/AppData/Roaming/Vyre 7.1 USB Audio"
mkdir -p "$user_dir"
saved=()
for name in AudioConfig.cfg DefaultProfile.ini LastProfile.ini; do
    if [ -e "$user_dir/$name" ]; then
        mv "$user_dir/$name" "$work/saved-$name"
        saved+=("$name")
    fi
done
cp "$stage/AudioConfig.cfg" "$stage/DefaultProfile.ini" "$user_dir/"
finish() {
    rm -f "$user_dir/AudioConfig.cfg" "$user_dir/DefaultProfile.ini" "$user_dir/LastProfile.ini"
    for name in "${saved[@]}"; do mv "$work/saved-$name" "$user_dir/$name"; done
    rm -rf "$work"
}
trap finish EXIT

"$(wine_loader_for "$probe")" "$probe" "Z:${work//\//\\}\\AudioPanel.exe"
