#!/usr/bin/env bash
# The shipped uninstaller on a prefix with nothing installed: uninstall_smoke.sh UNINSTALL.exe
# On a throwaway copy of the test prefix, Uninstall.exe /S, alone in an install folder with the
# shipped configuration beside it, ends by itself with 0 and deletes no file of the machine.
# Where Wine's 32-bit half is emulated this stands for the 32-bit uninstaller; the 64-bit build's
# twin runs the full uninstall (uninstall_wine.sh).
set -euo pipefail
repo="$(cd "$(dirname "$0")/../../.." && pwd)"
if [ -z "${DISPLAY:-}" ]; then exec "$repo/scripts/with-display" bash "$0" "$@"; fi
uninstaller="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
stage="$2"
source "$repo/companions/tests/throwaway_prefix.sh"
fail() { echo "FAIL $*"; exit 1; }

wine_program_view "$uninstaller"
c="$WINEPREFIX/drive_c"
install="$c/$program_files/Vyre 7.1 USB Audio"
snapshot() {
    (cd "$c" && find . -type f -o -type l | grep -v -e '^./windows/temp/' -e '^./users/[^/]*/Temp/' \
        -e "^./$program_files/Vyre 7.1 USB Audio/" | sort)
}
before="$(snapshot)"
mkdir -p "$install"
cp "$uninstaller" "$install/Uninstall.exe"
cp "$stage/AudioConfig.cfg" "$install/"
status=0
"$(wine_loader_for "$uninstaller")" "C:\\$program_files\\Vyre 7.1 USB Audio\\Uninstall.exe" /S ||
    status=$?
[ "$status" = 0 ] || fail "Uninstall.exe /S ended with $status"
echo "ok   Uninstall.exe /S ends by itself with 0"
missing="$(comm -23 <(echo "$before") <(snapshot))"
[ -z "$missing" ] || fail "files of the machine were deleted: $missing"
echo "ok   no file of the machine was deleted"
echo "2 passed, 0 failed"
