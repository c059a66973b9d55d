# Sourced by the companions' Wine tests: sets up the test prefix, then moves this shell onto a
# throwaway copy of it in a folder of its own ($work), which is removed (with the copy's Wine
# programs ended) when the script exits. Needs $repo.
"$repo/scripts/wine-prefix"
source "$repo/scripts/wine-env"
work="$(mktemp -d "$wine_root/tmp/$(basename "$0" .sh).XXXXXX")"
throwaway_finish() {
    # Only the throwaway prefix's programs end here.
    wineserver -k >/dev/null 2>&1 || true
    wineserver -w >/dev/null 2>&1 || true
    rm -rf "$work"
}
cp -a "$WINEPREFIX" "$work/prefix"
export WINEPREFIX="$work/prefix"
trap throwaway_finish EXIT
