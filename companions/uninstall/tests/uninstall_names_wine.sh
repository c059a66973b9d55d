#!/usr/bin/env bash
# Shortcut names that are no plain file names, under Wine:
#   uninstall_names_wine.sh UNINSTALL.exe STAGE_DIR
# On a throwaway copy of the test prefix, the uninstaller's configuration names its shortcuts
# "..\..\Other" (the Start menu's own folder) and "..\..\..\..\..\..\Other" (the drive's root).
# Uninstall.exe /S deletes neither file those names reach, deletes its own shortcut of a plain
# name, and ends with 1 (some steps failed).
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
menu="$c/ProgramData/Microsoft/Windows/Start Menu"
links="$menu/Programs/Vyre 7.1 USB Audio"
mkdir -p "$install" "$links"
cp "$uninstaller" "$install/Uninstall.exe"
# The shipped configuration (UTF-16 with CRLF) with two of its three shortcut names replaced.
iconv -f UTF-16 -t UTF-8 "$stage/AudioConfig.cfg" |
    sed -e 's/^AppShortcutName=.*\r$/AppShortcutName=..\\..\\Other\r/' \
        -e 's/^UninstallShortcutName=.*\r$/UninstallShortcutName=..\\..\\..\\..\\..\\..\\Other\r/' |
    iconv -f UTF-8 -t UTF-16 >"$install/AudioConfig.cfg"
iconv -f UTF-16 -t UTF-8 "$install/AudioConfig.cfg" | grep -q '^AppShortcutName=\.\.\\\.\.\\Other' ||
    fail "the configuration was not changed"
echo other >"$menu/Other.lnk"
echo other >"$c/Other.lnk"
echo manual >"$links/Vyre 7.1 USB Audio User Manual.lnk"

status=0
"$(wine_loader_for "$uninstaller")" "C:\\$program_files\\Vyre 7.1 USB Audio\\Uninstall.exe" /S ||
    status=$?
[ "$status" = 1 ] || fail "Uninstall.exe /S ended with $status, expected 1 (some steps failed)"
echo "ok   Uninstall.exe /S ends with 1: the two names are refused"
for f in "$menu/Other.lnk" "$c/Other.lnk"; do
    [ -f "$f" ] || fail "deleted outside its shortcut folder: ${f#"$c"/}"
done
echo "ok   Start Menu\\Other.lnk and C:\\Other.lnk are kept"
[ ! -e "$links/Vyre 7.1 USB Audio User Manual.lnk" ] || fail "its own plain-named shortcut is left"
echo "ok   its own shortcut of a plain name is deleted"
echo "3 passed, 0 failed"
