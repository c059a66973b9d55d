#!/usr/bin/env bash
# Soundwarden.exe under Wine: soundwarden_wine.sh SOUNDWARDEN_WINE_TEST.exe SOUNDWARDEN.exe
# On a throwaway copy of the test prefix: the program is put into the system folder as the
# installer does and run with "/Service", then with "/Restart"; then the test program starts the
# registered service, sends code 128 and stops it.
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

# "/Restart", the device restart that the 32-bit installer and uninstaller hand over on 64-bit
# Windows: the program runs, traces the request and answers by its exit code. This prefix
# publishes no device-ID group, so the answer is 5 and no device is touched.
restart_log="$work/restart.log"
set +e
WINEDEBUG=warn+seh "$(wine_loader_for "$program")" 'C:\windows\system32\Soundwarden.exe' /Restart \
    >"$restart_log" 2>&1
answer=$?
set -e
for line in '==> Soundwarden::RestartDevices' \
    '***** Soundwarden: no published device-ID group' '##### Soundwarden restart answer = 5'; do
    if ! grep -qF "$line" "$restart_log"; then
        echo "FAIL: \"/Restart\" did not trace '$line':"
        cat "$restart_log"
        exit 1
    fi
done
if [[ $answer != 5 ]]; then
    echo "FAIL: \"/Restart\" ended with $answer, expected 5 (no published group)"
    exit 1
fi
echo "ok   \"/Restart\" was traced and answered 5 (no published group)"
"${wine_cmd[@]}" "$test_exe" --gtest_brief=1
