#!/usr/bin/env bash
# The shipped installer starts and cancels under Wine: setup_smoke.sh AUDIOPANELSETUP.exe STAGE_DIR
# On a throwaway copy of the test prefix, from a folder holding the staged data: the wizard opens
# with its title, and Cancel ends the program with nothing installed. Where Wine's 32-bit half is
# emulated this stands for the 32-bit installer; the 64-bit build's twin runs the life cycle.
set -euo pipefail
source "$(dirname "$0")/errexit_report.sh"
repo="$(cd "$(dirname "$0")/../.." && pwd)"
if [ -z "${DISPLAY:-}" ]; then exec "$repo/scripts/with-display" bash "$0" "$@"; fi
abs() { echo "$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"; }
setup_exe="$(abs "$1")" stage="$(abs "$2")"
"$repo/scripts/wine-prefix"
source "$repo/scripts/wine-env"
[ -f "$stage/AudioConfig.cfg" ] || { echo "FAIL no staged data in $stage"; exit 1; }
source "$(dirname "$0")/setup_lifecycle_lib.sh"

setup_work_folder setup_smoke
trap 'end_prefix; [ -n "${KEEP:-}" ] || rm -rf "$work"' EXIT

use_prefix smoke
start_setup smoke
ok "the wizard opens, titled with the installer's version"
click_client 376 132  # Cancel (client 339,120, 75 x 25)
wait_ended "$setup_pid" || fail "the installer did not end after Cancel"
[ ! -e "$install" ] || fail "Cancel left an install folder"
ok "Cancel ends the installer; nothing is installed"
echo "$passed passed, 0 failed"
