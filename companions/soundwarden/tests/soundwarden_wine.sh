#!/usr/bin/env bash
# Soundwarden.exe under Wine: soundwarden_wine.sh SOUNDWARDEN_WINE_TEST.exe SOUNDWARDEN.exe
# On a throwaway copy of the test prefix: the program is put into the system folder as the
# installer does and run with "/Service"; then the test program starts the registered service,
# sends code 128 and stops it.
set -euo pipefail
repo="$(cd "$(dirname "$0")/../../.." && pwd)"
test_exe="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
program="$(cd "$(dirname "$2")" && pwd)/$(basename "$2")"
source "$repo/companions/tests/throwaway_prefix.sh"

cp "$program" "$WINEPREFIX/drive_c/windows/system32/Soundwarden.exe"
export SOUNDWARDEN_PATH='C:\windows\system32\Soundwarden.exe'
# The registration run ends by itself; its exit code is the registration's result.
"$(wine_loader_for "$program")" 'C:\windows\system32\Soundwarden.exe' /Service
echo "ok   \"/Service\" registered the service and ended"
"${wine_cmd[@]}" "$test_exe" --gtest_brief=1
