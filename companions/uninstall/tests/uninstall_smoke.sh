#!/usr/bin/env bash
# The shipped uninstaller on a prefix with nothing installed: uninstall_smoke.sh UNINSTALL.exe
# On a throwaway copy of the test prefix, Uninstall.exe /S, alone in an install folder with the
# shipped configuration beside it, ends by itself with 0 and deletes no file of the machine.
# Where Wine's 32-bit half is emulated this stands for the 32-bit uninstaller; the 64-bit build's
# twin runs the full uninstall (uninstall_wine.sh).
set -euo pipefail
source "$(dirname "$0")/uninstall_short_run.sh"
snapshot() {
    (cd "$c" && find . -type f -o -type l | grep -v -e '^./windows/temp/' -e '^./users/[^/]*/Temp/' \
        -e "^./$program_files/Vyre 7.1 USB Audio/" | sort)
}
before="$(snapshot)"
mkdir -p "$install"
cp "$uninstaller" "$install/Uninstall.exe"
cp "$stage/AudioConfig.cfg" "$install/"
run_uninstaller /S
[ "$status" = 0 ] || fail "Uninstall.exe /S ended with $status"
echo "ok   Uninstall.exe /S ends by itself with 0"
missing="$(comm -23 <(echo "$before") <(snapshot))"
[ -z "$missing" ] || fail "files of the machine were deleted: $missing"
echo "ok   no file of the machine was deleted"
echo "2 passed, 0 failed"
