# Sourced by the panel's Wine tests that look at the screen, after panel_folder.sh:
# screen_checks NAME defines
#   pass / fail MESSAGE   a result line; fail keeps the screenshots in $wine_root/NAME-failed
#   shot NAME             the screen as $work/NAME.png
#   crop SHOT L T W H     a rectangle of the window (client coordinates) as its own PNG
#   differ A.png B.png    the number of differing pixels of two PNGs of one size
#   take_keyboard         gives the panel's window ($id) the keyboard focus
#   press KEY...          xdotool keys to the focused window, one at a time
#   chip_writes LOG       the demo chip's register writes in a demo panel's log, "AAAA=VV"
#   band_codes LOW HIGH   from such writes on stdin: the band codes written by a low byte to
#                         LOW and then a high nibble to HIGH, "0x..." separated by spaces
#   tray KEY...           opens the panel's tray menu with $probe (panel_tray_probe) and walks
#                         it with these keys
#   close_panel           closes the panel from its tray menu, which saves
#                         LastProfile.ini, and waits for its end
#   last_profile          LastProfile.ini as plain text
screen_checks() {
    failed_dir="$wine_root/$1-failed"
}

pass() { echo "ok   $*"; }
fail() {
    echo "FAIL $*"
    # The screenshots stay for a look (the product folder goes).
    rm -rf "$failed_dir"
    mkdir -p "$failed_dir"
    cp "$work"/*.png "$failed_dir/" 2>/dev/null || true
    echo "     screenshots in $failed_dir"
    exit 1
}
shot() { "$repo/scripts/wine-screenshot" "$work/$1.png"; }
crop() {
    /usr/bin/convert "$work/$1.png" -crop "$4x$5+$((X + $2))+$((Y + $3))" +repage "$work/$1-$2-$3.png"
    echo "$work/$1-$2-$3.png"
}
differ() { /usr/bin/compare -metric AE "$1" "$2" null: 2>&1 || true; }

take_keyboard() {
    xdotool windowfocus --sync "$id" || fail "the panel's window did not take the keyboard focus"
    sleep 0.5
}
press() {
    local key
    for key in "$@"; do
        xdotool key "$key"
        sleep 0.3
    done
}

chip_writes() {
    { grep -ao 'demo chip: [0-9A-F]\{4\}=[0-9A-F]\{2\}' "$1" || true; } | sed 's/^demo chip: //'
}
band_codes() {
    awk -F= -v low="$1" -v high="$2" '
        $1 == low { byte = $2; have = 1 }
        $1 == high && have { codes = codes sep "0x" $2 byte; sep = " "; have = 0 }
        END { print codes }' | sed 's/0x0*\([0-9A-F]\)/0x\1/g'
}

tray() { "$(wine_loader_for "$probe")" "$probe" "$@" || fail "the tray menu did not open"; }
close_panel() {
    tray up return  # Close is the menu's last item
    for _ in $(seq 1 100); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.2
    done
    ! kill -0 "$pid" 2>/dev/null || fail "the panel did not close"
    [ -f "$user_dir/LastProfile.ini" ] || fail "no LastProfile.ini after closing"
}
# ANSI or UTF-16 LE, ASCII content either way.
last_profile() { tr -d '\000\r' <"$user_dir/LastProfile.ini"; }
