# Sourced by the uninstaller's short Wine runs (SCRIPT UNINSTALL.exe STAGE_DIR): gives the script a
# display, moves it onto a throwaway copy of the test prefix and sets the uninstaller's paths
# there as its bitness sees them ($uninstaller, $stage, $c, $install), fail() and
# run_uninstaller ARGS... (the uninstaller in its install folder; $status is its exit code).
repo="$(cd "$(dirname "$0")/../../.." && pwd)"
if [ -z "${DISPLAY:-}" ]; then exec "$repo/scripts/with-display" bash "$0" "$@"; fi
uninstaller="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
stage="$2"
source "$repo/companions/tests/throwaway_prefix.sh"
fail() { echo "FAIL $*"; exit 1; }

wine_program_view "$uninstaller"
c="$WINEPREFIX/drive_c"
install="$c/$program_files/Vyre 7.1 USB Audio"
run_uninstaller() {
    status=0
    "$(wine_loader_for "$uninstaller")" "C:\\$program_files\\Vyre 7.1 USB Audio\\Uninstall.exe" "$@" ||
        status=$?
}
