# Sourced by the panel's Wine tests (after scripts/wine-env): panel_folder AUDIOPANEL.exe STAGE_DIR
# makes a product folder as the installer leaves it, the program beside the staged data in
# $work, and a per-user copy of the configuration and the default profile in $user_dir (any
# existing one kept aside meanwhile). panel_folder_finish, trapped on exit, puts everything back.
# start_demo_panel LOG starts the folder's panel with -demo (its output in LOG), then waits up to
# 150 s for its 800 x 500 window (failing at once when the panel ends before it shows): $pid,
# $id and the window's geometry ($X, $Y, ...).
panel_folder() {
    [ -f "$2/AudioConfig.cfg" ] || {
        echo "no staged product data in $2"
        exit 1
    }
    work="$(mktemp -d "$wine_root/tmp/panel.XXXXXX")"
    cp -r "$2"/. "$work/"
    cp "$1" "$work/AudioPanel.exe"
    user_dir="$WINEPREFIX/drive_c/users/$(id -un)/AppData/Roaming/Vyre 7.1 USB Audio"
    mkdir -p "$user_dir"
    saved=()
    for name in AudioConfig.cfg DefaultProfile.ini LastProfile.ini; do
        if [ -e "$user_dir/$name" ]; then
            mv "$user_dir/$name" "$work/saved-$name"
            saved+=("$name")
        fi
    done
    cp "$2/AudioConfig.cfg" "$2/DefaultProfile.ini" "$user_dir/"
    trap panel_folder_finish EXIT
}

panel_folder_finish() {
    rm -f "$user_dir/AudioConfig.cfg" "$user_dir/DefaultProfile.ini" "$user_dir/LastProfile.ini"
    for name in "${saved[@]}"; do mv "$work/saved-$name" "$user_dir/$name"; done
    rm -rf "$work"
}

start_demo_panel() {
    HOME="$work/home" "$(wine_loader_for "$work/AudioPanel.exe")" "$work/AudioPanel.exe" -demo \
        >"$1" 2>&1 &
    pid=$!
    trap 'kill "$pid" 2>/dev/null || true; panel_folder_finish' EXIT
    id=""
    local candidate
    for _ in $(seq 1 300); do
        for candidate in $(xdotool search --onlyvisible --name '^Vyre 7.1 USB Audio' 2>/dev/null || true); do
            eval "$(xdotool getwindowgeometry --shell "$candidate")"
            if [ "$WIDTH" = 800 ] && [ "$HEIGHT" = 500 ]; then id=$candidate; break 2; fi
        done
        kill -0 "$pid" 2>/dev/null || fail "the panel ended before it showed its window"
        sleep 0.5
    done
    [ -n "$id" ] || fail "the panel's window did not show"
    eval "$(xdotool getwindowgeometry --shell "$id")"
}
