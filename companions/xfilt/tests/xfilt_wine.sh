#!/usr/bin/env bash
# Xfilt.sys under Wine: xfilt_wine.sh XFILT_WINE_TEST.exe XFILT.sys
# On a throwaway copy of the test prefix: the file and the service key are put in place, Wine is
# restarted (its service manager reads service keys when it starts), then the service is started,
# the panel's channel code talks to the driver, and the service is stopped.
set -euo pipefail
repo="$(cd "$(dirname "$0")/../../.." && pwd)"
test_exe="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
driver="$(cd "$(dirname "$2")" && pwd)/$(basename "$2")"
source "$repo/companions/tests/throwaway_prefix.sh"
export XFILT_DRIVER_FILE="Z:${driver//\//\\}"

"${wine_cmd[@]}" "$test_exe" --gtest_brief=1 --gtest_filter='XfiltWine.XfiltInstall*'
wineserver -k >/dev/null 2>&1 || true
wineserver -w >/dev/null 2>&1 || true
"${wine_cmd[@]}" "$test_exe" --gtest_brief=1 --gtest_filter='XfiltService.*'
