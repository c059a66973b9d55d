#!/usr/bin/env bash
# The control panel's pages on screen against the skin preview:
#   panel_pages.sh PANEL_PROBE.exe AUDIOPANEL.exe STAGE_DIR [SKINPREVIEW]
# Starts AudioPanel.exe -demo once, from a product folder with the staged data and a per-user
# copy of the configuration (as installed), with a last sound profile that sets every page's
# switches. Works it as a user would: skin and language through the tray menu (the probe opens
# it with the icon's right click and picks the entry with the keyboard), pages through their
# page buttons (xdotool clicks). Each screenshot is compared with what the skin preview draws
# for the same skin, language, page and state: outside the captions closely (a picture missing
# or moved by a few pixels fails), the whole page loosely (fonts render differently). Checks
# that each choice lands in the per-user copy, and that the comparison sees planted faults.
# Then starts it again at 120 and at 144 dpi (Wine's LogPixels) and compares every page again.
set -euo pipefail
source "$(dirname "$0")/errexit_report.sh"
repo="$(cd "$(dirname "$0")/../.." && pwd)"
if [ -z "${DISPLAY:-}" ]; then exec "$repo/scripts/with-display" bash "$0" "$@"; fi
"$repo/scripts/wine-prefix"
source "$repo/scripts/wine-env"

probe="$1"
stage="$3"
preview="${4:-$repo/build/native/tools/skinpreview/skinpreview}"
[ -x "$preview" ] || { echo "panel_pages: no skin preview at $preview (build the native preset)"; exit 1; }
started=$(date +%s)
# Differing pixels allowed in the 780 x 480 inside of the window (the outline's rounded corners
# left out): outside the captions, and on the whole page.
picture_limit="${PANEL_PAGES_PICTURE_LIMIT:-100}"
caption_limit="${PANEL_PAGES_CAPTION_LIMIT:-8000}"

# The product folder (the program beside the staged data) and the per-user copy, as installed.
source "$(dirname "$0")/panel_folder.sh"
panel_folder "$2" "$stage"
app="$work"
scratch="$(mktemp -d "$wine_root/tmp/panel_pages.XXXXXX")"
mkdir -p "$scratch/cmd" "$scratch/shots" "$scratch/preview"
winpath() { local p="Z:$1"; echo "${p//\//\\}"; }

# A last profile: preset S1 with its knobs spread (codes whose knob places the load and the
# display compute alike), EQ on, Theater, virtual 7.1 on with the speakers in the skins'
# default layout, the LED on.
{
    printf '[EQ]\r\n'
    for n in 1 2 3 4; do printf 'S%s=0xA00,0x700,0x400,0x300,0x900,1\r\n' "$n"; done
    printf '[Effect]\r\nCurrentEffect=2\r\n[Virtual7ch1]\r\n'
    sed -n '/^\[Virtual7ch1\]/,/^\[/{/^[A-Z0-9]*=[0-9]*,[0-9]*/p}' "$stage/DefaultProfile.ini" | tr -d '\r' |
        sed 's/$/\r/'
    printf '7ch1EN=1\r\n[LED]\r\nLEDON=1\r\n'
} >"$scratch/profile.ini"
cp "$scratch/profile.ini" "$user_dir/LastProfile.ini"

probe_pid=""
finish() {
    local rc=$?
    [ -n "$probe_pid" ] && kill "$probe_pid" 2>/dev/null || true
    set_dpi 96 || true
    panel_folder_finish
    mkdir -p "$wine_root/panel_pages"
    cp "$scratch"/shots/*.png "$scratch/probe.log" "$wine_root/panel_pages/" 2>/dev/null || true
    rm -rf "$scratch"
    echo "panel_pages: $(($(date +%s) - started)) s"
    exit "$rc"
}
trap finish EXIT

start_panel() {  # the probe starts the panel and waits for its window: $ox, $oy
    rm -f "$scratch/cmd/window"
    "$(wine_loader_for "$probe")" "$probe" --drive "$(winpath "$app/AudioPanel.exe")" \
        "$(winpath "$scratch/cmd")" >"$scratch/probe.log" 2>&1 &
    probe_pid=$!
    for _ in $(seq 1 900); do
        [ -e "$scratch/cmd/window" ] && break
        kill -0 "$probe_pid" 2>/dev/null || break
        sleep 1
    done
    [ -e "$scratch/cmd/window" ] || { echo "panel_pages: the panel did not show"; cat "$scratch/probe.log"; exit 1; }
    read -r ox oy < <(tr -d '\r' <"$scratch/cmd/window")
    echo "panel_pages: the panel showed after $(($(date +%s) - started)) s"
}
stop_panel() {
    send quit || true
    wait "$probe_pid" || fail "the probe ended with an error: $(tail -n 3 "$scratch/probe.log")"
    probe_pid=""
}
# The screen's resolution Wine reports to the programs it starts from now on.
set_dpi() { wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1; }
set_dpi 96
start_panel

failures=0
fail() { echo "FAIL $*"; failures=$((failures + 1)); }

# send COMMAND...: hands a command to the probe and waits for its answer.
send() {
    rm -f "$scratch/cmd/done"
    echo "$*" >"$scratch/cmd/command.part"
    mv "$scratch/cmd/command.part" "$scratch/cmd/command"
    for _ in $(seq 1 3000); do
        [ -e "$scratch/cmd/done" ] && break
        sleep 0.1
    done
    local answer
    answer="$(tr -d '\r' <"$scratch/cmd/done" 2>/dev/null || echo "fail: no answer")"
    [ "$answer" = ok ] || { fail "$*: $answer"; return 1; }
}

stored() {  # stored SECTION KEY: the value in the per-user copy (UTF-16 or ANSI)
    tr -d '\000\r' <"$user_dir/AudioConfig.cfg" | sed -n "/^\[$1\]/,/^\[/s/^$2=//p" | head -n 1
}

# The page buttons: the middle of their pictures in the skin (the Main section has no
# OldVersion offsets).
page_keys=(PageEQUpImage PageEffectUpImage PageMicUpImage PageVirtual7p1UpImage)
click_page() {  # click_page SKIN PAGE
    local record x y w h
    record="$(tr -d '\r' <"$app/Skin/$1/SkinSetting.ini" | sed -n "s/^${page_keys[$2 - 1]}=//p")"
    IFS=, read -r _ x y w h <<<"$record"
    xdotool mousemove $((ox + x + w / 2)) $((oy + y + h / 2)) click 1
    send settle
}

shoot() {  # shoot NAME
    sleep 1
    import -silent -window root -crop "800x500+$ox+$oy" +repage "$scratch/shots/$1.png"
}

render() {  # render SKIN_DIR OUT LANGUAGE_INI
    mkdir -p "$2"
    "$preview" --skin "$1" --out "$2" --pages 1,2,3,4 --language "$3" --profile "$scratch/profile.ini" \
        --mic "$mic" --meter 0 >"$2/log" 2>&1 || true
}

record_box() {  # record_box SKIN KEY MARGIN: the area of a picture record of the skin
    local x y w h
    IFS=, read -r _ x y w h _ <<<"$(tr -d '\r' <"$app/Skin/$1/SkinSetting.ini" | sed -n "s/^$2=//p")"
    echo "$((x - $3)) $((y - $3)) $((x + w + $3)) $((y + h + $3))"
}

# What is on the window but no part of the skin's pictures and captions: the demo mark in the
# status row, the test-beep check box (a standard control, page 4) and the live level meter
# (page 3, where the skin places it). After a skin change the speakers stand where PlaceSpeaker
# puts them from their kept angles (sine and cosine of angles measured with 3.14159, truncated):
# up to a pixel off the layout the preview draws, so their areas are left out then.
fixed_boxes() {  # fixed_boxes SKIN PAGE
    echo "326 468 562 496"
    [ "$2" = 4 ] && echo "596 424 776 449"
    [ "$2" = 3 ] && record_box "$1" MicProgressImage 0
    if [ "$2" = 4 ] && [ "$skin_changed" = 1 ]; then
        for key in C L LS LB RB RS R SUB; do record_box "$1" "Virtual${key}Image" 2; done
    fi
    return 0
}

# blank IN OUT BOXFILE...: IN with the boxes filled black, cut to the window's inside.
blank() {
    local in="$1" out="$2" draw=() l t r b
    shift 2
    while read -r l t r b; do
        [ -n "$l" ] && draw+=(-draw "rectangle $l,$t,$((r - 1)),$((b - 1))")
    done < <(cat "$@")
    convert "$in" -fill black "${draw[@]}" -crop 780x480+10+10 +repage "$out"
}

differing() {  # differing A B FUZZ BOXFILE...: pixels that differ by more than FUZZ
    local a="$1" b="$2" fuzz="$3" n
    shift 3
    blank "$a" "$scratch/a.png" "$@"
    blank "$b" "$scratch/b.png" "$@"
    n="$(compare -metric AE -fuzz "$fuzz" "$scratch/a.png" "$scratch/b.png" null: 2>&1 | sed 's/ .*//' || true)"
    n="${n%%.*}"
    echo "${n:-999999}"
}

check() {  # check WHAT SHOT PREVIEW_DIR SKIN PAGE
    local shot="$2" reference="$3/page$5.png" n
    [ -e "$reference" ] || { fail "$1: no preview ($(tr '\n' ' ' <"$3/log"))"; return; }
    [ -e "$shot" ] || { fail "$1: no screenshot"; return; }
    fixed_boxes "$4" "$5" >"$scratch/fixed"
    n="$(differing "$shot" "$reference" 8% "$scratch/fixed" "$3/page$5.captions")"
    if [ "$n" -le "$picture_limit" ]; then echo "ok   $1, outside the captions ($n pixels differ)"; else fail "$1, outside the captions: $n pixels differ (at most $picture_limit)"; fi
    n="$(differing "$shot" "$reference" 20% "$scratch/fixed")"
    if [ "$n" -le "$caption_limit" ]; then echo "ok   $1, whole page ($n pixels differ)"; else fail "$1, whole page: $n pixels differ (at most $caption_limit)"; fi
}

# The microphone gain the demo device reports: its volume at step 8 of 16, 8 x 100 / 15 %.
mic=53
skin_changed=0
# The submenus' entries: languages in the configuration's order, skins by folder name.
languages=(English German SimplifiedChinese)
skins=(Daylight Midnight)
page=1
for s in 1 0; do
    skin="${skins[$s]}"
    if [ "$skin" != Midnight ]; then
        send menu 1 "$s" || true
        skin_changed=1
        [ "$(stored Skin DefaultSkin)" = "$skin" ] && echo "ok   the skin $skin is stored" ||
            fail "the skin $skin is not stored: $(stored Skin DefaultSkin)"
    fi
    for k in 0 1 2; do
        language="${languages[$k]}"
        if [ "$skin/$language" != Midnight/English ]; then
            send menu 0 "$k" || true
            [ "$(stored Language DefaultLanguage)" = "$language" ] && echo "ok   the language $language is stored" ||
                fail "the language $language is not stored: $(stored Language DefaultLanguage)"
        fi
        render "$app/Skin/$skin" "$scratch/preview/$skin/$language" "$app/Language/$language/Language.ini"
        # Every page, starting with the one shown: the change shows in the next screenshot.
        first=$page
        for step in 0 1 2 3; do
            p=$(((first - 1 + step) % 4 + 1))
            [ "$p" != "$page" ] && { click_page "$skin" "$p" || true; page=$p; }
            shoot "$skin-$language-$p"
            check "$skin $language page $p" "$scratch/shots/$skin-$language-$p.png" \
                "$scratch/preview/$skin/$language" "$skin" "$p"
        done
    done
done

# The comparison sees a picture moved by 3 pixels, and one missing (the EQ switch is on).
[ "$page" = 1 ] || { click_page Daylight 1; page=1; }
shoot planted
for change in moved missing; do
    cp -r "$app/Skin/Daylight" "$scratch/Changed-$change"
    if [ "$change" = moved ]; then
        awk -F, -v OFS=, '/^EQResetImageUp=/ { $2 += 3 } { print }' "$app/Skin/Daylight/SkinSetting.ini" \
            >"$scratch/Changed-$change/SkinSetting.ini"
    else
        sed -i 's/^EQEQENImageDown=.*/EQEQENImageDown=/' "$scratch/Changed-$change/SkinSetting.ini"
    fi
    render "$scratch/Changed-$change" "$scratch/preview/changed-$change" "$app/Language/SimplifiedChinese/Language.ini"
    fixed_boxes Daylight 1 >"$scratch/fixed"
    n="$(differing "$scratch/shots/planted.png" "$scratch/preview/changed-$change/page1.png" 8% "$scratch/fixed" \
        "$scratch/preview/changed-$change/page1.captions")"
    if [ "$n" -gt "$picture_limit" ]; then echo "ok   a $change picture is seen ($n pixels differ)"; else fail "a $change picture passes ($n pixels differ)"; fi
done

stop_panel

# At 120 and 144 dpi the window is the same, pixel for pixel: the panel declares itself aware
# of the resolution and scales its captions' fonts so that every caption keeps its place (the
# demo mark and the test-beep box too, which the comparison leaves out: growing, they would
# reach the captions beside them). German, with the longest captions.
for dpi in 120 144; do
    set_dpi "$dpi"
    start_panel
    page=1
    send menu 0 1 || true
    for p in 1 2 3 4; do
        [ "$p" != "$page" ] && { click_page Daylight "$p" || true; page=$p; }
        shoot "dpi$dpi-$p"
        check "$dpi dpi, Daylight German page $p" "$scratch/shots/dpi$dpi-$p.png" \
            "$scratch/preview/Daylight/German" Daylight "$p"
    done
    stop_panel
done
set_dpi 96

[ "$failures" -eq 0 ] || exit 1
echo "panel_pages: passed"
