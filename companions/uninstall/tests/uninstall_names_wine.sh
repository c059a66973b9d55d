#!/usr/bin/env bash
# Shortcut names that are no plain file names, under Wine:
#   uninstall_names_wine.sh UNINSTALL.exe STAGE_DIR
# On a throwaway copy of the test prefix, the uninstaller's configuration names its shortcuts
# "..\..\Other" (the Start menu's own folder) and "..\..\..\..\..\..\Other" (the drive's root).
# Uninstall.exe /S deletes neither file those names reach, deletes its own shortcut of a plain
# name, and ends with 1 (some steps failed).
set -euo pipefail
source "$(dirname "$0")/uninstall_short_run.sh"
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

run_uninstaller /S
[ "$status" = 1 ] || fail "Uninstall.exe /S ended with $status, expected 1 (some steps failed)"
echo "ok   Uninstall.exe /S ends with 1: the two names are refused"
for f in "$menu/Other.lnk" "$c/Other.lnk"; do
    [ -f "$f" ] || fail "deleted outside its shortcut folder: ${f#"$c"/}"
done
echo "ok   Start Menu\\Other.lnk and C:\\Other.lnk are kept"
[ ! -e "$links/Vyre 7.1 USB Audio User Manual.lnk" ] || fail "its own plain-named shortcut is left"
echo "ok   its own shortcut of a plain name is deleted"
echo "3 passed, 0 failed"
