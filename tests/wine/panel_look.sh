#!/usr/bin/env bash
# The control panel's pages on screen against the skin preview: panel_look.sh PANEL_LOOK.exe
# STAGE_DIR [SKINPREVIEW]
# Runs the panel's window from a copy of the staged product, switches skin and language
# through their tray menu entries and the page through its page button, and compares each
# screenshot with what the skin preview draws for the same skin, language and page: the
# pictures alone closely (a picture missing or moved by a few pixels fails), with the captions
# loosely (fonts render differently). Checks that the choice lands in the per-user copy.
set -euo pipefail
repo="$(cd "$(dirname "$0")/../.." && pwd)"
if [ -z "${DISPLAY:-}" ]; then exec "$repo/scripts/with-display" bash "$0" "$@"; fi
"$repo/scripts/wine-prefix"
source "$repo/scripts/wine-env"

look="$1"
stage="$2"
preview="${3:-$repo/build/native/tools/skinpreview/skinpreview}"
[ -x "$preview" ] || { echo "panel_look: no skin preview at $preview (build the native preset)"; exit 1; }
# Differing pixels allowed in the 780 x 480 inside of the window (the outline's rounded corners
# left out): pictures alone, and with the captions.
picture_limit="${PANEL_LOOK_PICTURE_LIMIT:-100}"
caption_limit="${PANEL_LOOK_CAPTION_LIMIT:-8000}"

work="$(mktemp -d "$wine_root/tmp/panel_look.XXXXXX")"
mkdir -p "$work/app" "$work/cmd" "$work/shots" "$work/preview"
cp -r "$stage"/. "$work/app/"
cp "$look" "$work/app/panel_look.exe"

# The per-user copy, as the installer seeds it (kept aside if one exists).
user_dir="$WINEPREFIX/drive_c/users/$(id -un)/AppData/Roaming/Vyre 7.1 USB Audio"
mkdir -p "$user_dir"
[ -e "$user_dir/AudioConfig.cfg" ] && mv "$user_dir/AudioConfig.cfg" "$work/user_config.saved"
printf '[Language]\r\nDefaultLanguage=English\r\n[Skin]\r\nDefaultSkin=Midnight\r\n' >"$user_dir/AudioConfig.cfg"

"$(wine_loader_for "$look")" "$work/app/panel_look.exe" "Z:${work//\//\\}\\cmd" >"$work/run.log" 2>&1 &
pid=$!
finish() {
    touch "$work/cmd/quit"
    sleep 2
    kill "$pid" 2>/dev/null || true
    rm -f "$user_dir/AudioConfig.cfg"
    [ -e "$work/user_config.saved" ] && mv "$work/user_config.saved" "$user_dir/AudioConfig.cfg"
    mkdir -p "$repo/build/wine/panel_look"
    cp "$work"/shots/*.png "$work/run.log" "$repo/build/wine/panel_look/" 2>/dev/null || true
    rm -rf "$work"
}
trap finish EXIT

id="$(wine_wait_window '^PanelLookWindow$' | head -n 1)"
[ -n "$id" ] || { echo "panel_look: the window did not show"; cat "$work/run.log"; exit 1; }

failures=0
fail() { echo "FAIL $*"; failures=$((failures + 1)); }

# shot NAME SKIN LANGUAGE PAGE CAPTIONS: the window's inside after the command.
shot() {
    rm -f "$work/cmd/ready"
    echo "$2 $3 $4 $5" >"$work/cmd/command"
    for _ in $(seq 1 300); do [ -e "$work/cmd/ready" ] && break; sleep 0.1; done
    [ -e "$work/cmd/ready" ] || { fail "$1: the window did not answer"; return 1; }
    sleep 1
    import -silent -window "$id" "$work/full.png"
    convert "$work/full.png" -crop 780x480+10+10 +repage "$work/shots/$1.png"
}

# preview SKIN_DIR OUT [LANGUAGE_INI]: the preview's pages, cut like the screenshots.
render() {
    mkdir -p "$2"
    "$preview" --skin "$1" --out "$2" --pages 1,2,3,4 ${3:+--language "$3"} >/dev/null 2>&1 || true
    for p in 1 2 3 4; do
        [ -e "$2/page$p.png" ] && convert "$2/page$p.png" -crop 780x480+10+10 +repage "$2/cut$p.png"
    done
}

# The test-beep check box (a standard control at 600,428, 172 x 17, shown on page 4 when the
# configuration asks for it) is not part of the skin preview: both sides leave its area out.
mask() {
    convert "$1" -fill black -draw "rectangle 589,417 762,435" "$2"
}

differing() {  # differing A B FUZZ: pixels that differ by more than FUZZ
    mask "$1" "$work/a.png"
    mask "$2" "$work/b.png"
    compare -metric AE -fuzz "$3" "$work/a.png" "$work/b.png" null: 2>&1 | sed 's/ .*//' || true
}

check() {  # check WHAT SHOT PREVIEW FUZZ LIMIT
    [ -e "$3" ] || { fail "$1: no preview"; return; }
    local n
    n="$(differing "$2" "$3" "$4")"
    n="${n%%.*}"
    if [ "${n:-999999}" -le "$5" ]; then echo "ok   $1 ($n pixels differ)"; else fail "$1: $n pixels differ (at most $5)"; fi
}

for skin in Midnight Daylight; do
    render "$work/app/Skin/$skin" "$work/preview/$skin/pictures"
    for page in 1 2 3 4; do
        shot "$skin-pictures-$page" "$skin" English "$page" 0 || continue
        check "$skin page $page, pictures" "$work/shots/$skin-pictures-$page.png" \
            "$work/preview/$skin/pictures/cut$page.png" 8% "$picture_limit"
    done
    for language in English German SimplifiedChinese; do
        render "$work/app/Skin/$skin" "$work/preview/$skin/$language" \
            "$work/app/Language/$language/Language.ini"
        for page in 1 2 3 4; do
            shot "$skin-$language-$page" "$skin" "$language" "$page" 1 || continue
            check "$skin $language page $page" "$work/shots/$skin-$language-$page.png" \
                "$work/preview/$skin/$language/cut$page.png" 20% "$caption_limit"
        done
    done
done

# The last choice (Daylight, SimplifiedChinese) is in the per-user copy.
conf="$(tr -d '\000\r' <"$user_dir/AudioConfig.cfg")"
grep -q 'DefaultSkin=Daylight' <<<"$conf" && echo "ok   the skin is stored" || fail "the skin is not stored: $conf"
grep -q 'DefaultLanguage=SimplifiedChinese' <<<"$conf" && echo "ok   the language is stored" ||
    fail "the language is not stored: $conf"


# The comparison sees a picture moved by 3 pixels, and a missing one.
shot "Midnight-pictures-1-again" Midnight English 1 0
for change in moved missing; do
    cp -r "$work/app/Skin/Midnight" "$work/Changed-$change"
    if [ "$change" = moved ]; then
        sed -i 's/^EQResetImageUp=reset_up.png,620,316,/EQResetImageUp=reset_up.png,623,316,/' \
            "$work/Changed-$change/SkinSetting.ini"
    else
        sed -i 's/^EQEQENImageDown=.*/EQEQENImageDown=/' "$work/Changed-$change/SkinSetting.ini"
    fi
    render "$work/Changed-$change" "$work/preview/changed-$change"
    n="$(differing "$work/shots/Midnight-pictures-1-again.png" "$work/preview/changed-$change/cut1.png" 8%)"
    n="${n%%.*}"
    if [ "${n:-0}" -gt "$picture_limit" ]; then echo "ok   a $change picture is seen ($n pixels differ)"; else fail "a $change picture passes ($n pixels differ)"; fi
done

[ "$failures" -eq 0 ] || exit 1
echo "panel_look: passed"
