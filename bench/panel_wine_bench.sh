#!/usr/bin/env bash
# The demo panel's costs under Wine, each beside a bare Win32 window of the same prefix and
# run (bench/bare_window.cpp), so that the figures are ratios that hold from machine to machine:
#   start       start to the mapped window and to its first paint (median of RUNS, interleaved)
#   breakdown   where the start goes: the process, the program's entry, each step of the
#               panel's start-up, the map and the first paint (separate traced runs)
#   animating   CPU (% of one core) and wake-ups per second (voluntary and involuntary context
#               switches of all the process's threads) while the stage turns clockwise, against
#               the bare window's 20 ms animation
#   opens       file opens per second while the stage turns (strace of a separate run)
#   ticks       animation ticks per second while the stage turns (Wine's message trace of a
#               separate run: the timer messages the program takes), against the bare window's
#   memory      resident set after start, after ANIM_SECONDS of turning and after as many again,
#               after 5 and 20 rounds of two skin switches (through the tray menu)
#   sizes       the programs' file sizes
# Usage (the 64-bit build runs natively under Wine; use it):
#   bench/panel_wine_bench.sh BUILD_DIR [REPORT]
#   BUILD_DIR: a Windows build holding bench/bare_window.exe, panel/frame/AudioPanel.exe,
#   tests/wine/panel_probe.exe and stage/ (for example build/win64).
# BARE names another bare_window.exe (to measure a build without one, such as an older one).
# RUNS (5), MEASURE_SECONDS (10) and ANIM_SECONDS (60) change the lengths; ONLY_START=1 stops
# after the start and its breakdown, SKIP_START=1 leaves them out. Every step that fails
# is reported and the rest still runs.
set -uo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
if [ -z "${DISPLAY:-}" ]; then exec "$repo/scripts/with-display" bash "$0" "$@"; fi
"$repo/scripts/wine-prefix"
source "$repo/scripts/wine-env"

build="$(cd "${1:?usage: panel_wine_bench.sh BUILD_DIR [REPORT]}" && pwd)"
report="${2:-/dev/stdout}"
runs="${RUNS:-5}"
measure="${MEASURE_SECONDS:-10}"
anim="${ANIM_SECONDS:-60}"
bare="${BARE:-$build/bench/bare_window.exe}"
probe="$build/tests/wine/panel_probe.exe"
for f in "$bare" "$build/panel/frame/AudioPanel.exe" "$probe"; do
    [ -f "$f" ] || { echo "missing $f"; exit 1; }
done
loader="$(wine_loader_for "$bare")"
hz="$(getconf CLK_TCK)"
title='^Vyre 7.1 USB Audio'

scratch="$(mktemp -d "$wine_root/tmp/bench.XXXXXX")"
watch="$scratch/x_window_watch"
cc -O2 -o "$watch" "$repo/bench/x_window_watch.c" -lX11 || { echo "cannot build the X watcher"; exit 1; }

fail() { echo "FAIL $*" >&2; }
winpath() { local p="Z:$1"; echo "${p//\//\\}"; }
line() { printf '%s\n' "$*" | tee -a "$scratch/report"; }

# A product folder as the installer leaves it, and the per-user copy (put back on exit).
source "$repo/tests/wine/panel_folder.sh"
panel_folder "$build/panel/frame/AudioPanel.exe" "$build/stage"
panel="$work/AudioPanel.exe"
started_pids=()
finish() {
    for p in "${started_pids[@]}"; do kill "$p" 2>/dev/null || true; done
    panel_folder_finish
    rm -rf "$scratch"
}
trap finish EXIT

# --- /proc readings of a process (all its threads) ---
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat" 2>/dev/null || echo 0; }
switches() {  # switches PID voluntary|nonvoluntary
    cat /proc/"$1"/task/*/status 2>/dev/null | awk -v k="$2" '$1 == k "_ctxt_switches:" { n += $2 } END { print n + 0 }'
}
rss_kb() { awk '/^VmRSS:/ { print $2 }' "/proc/$1/status" 2>/dev/null || echo 0; }
median() { sort -n | awk '{ v[NR] = $1 } END { if (NR == 0) print "-"; else print v[int((NR + 1) / 2)] }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b + 0 == 0) print "-"; else printf "%.2f", a / b }'; }

# measure PID SECONDS: "CPU% VOLUNTARY/s INVOLUNTARY/s" over the next SECONDS.
measure() {
    local c0 v0 n0 t0 c1 v1 n1 t1
    c0=$(cpu_ticks "$1"); v0=$(switches "$1" voluntary); n0=$(switches "$1" nonvoluntary); t0=$(date +%s.%N)
    sleep "$2"
    c1=$(cpu_ticks "$1"); v1=$(switches "$1" voluntary); n1=$(switches "$1" nonvoluntary); t1=$(date +%s.%N)
    awk -v c="$((c1 - c0))" -v v="$((v1 - v0))" -v n="$((n1 - n0))" -v t0="$t0" -v t1="$t1" -v hz="$hz" \
        'BEGIN { s = t1 - t0; printf "%.1f %.0f %.0f", 100 * c / hz / s, v / s, n / s }'
}

# start_watched TITLE PROGRAM ARGS...: "PID MAP_MS PAINT_MS" (the program keeps running).
start_watched() {
    local title="$1"
    shift
    (cd "$work" && HOME="$work/home" "$watch" "$title" 800 500 150 "$loader" "$@")
}

# Sets X, Y and PANEL_PID of the panel's 800 x 500 window; false when it is not shown.
panel_window_origin() {
    local id
    for id in $(xdotool search --onlyvisible --name "$title" 2>/dev/null); do
        eval "$(xdotool getwindowgeometry --shell "$id")"
        if [ "$WIDTH" = 800 ] && [ "$HEIGHT" = 500 ]; then
            PANEL_PID="$(xdotool getwindowpid "$id" 2>/dev/null)"
            return 0
        fi
    done
    return 1
}
# Waits up to 150 s for the panel's window (panel_window_origin); false when it is not shown.
wait_panel_window() {
    local _
    for _ in $(seq 1 300); do
        panel_window_origin && return 0
        sleep 0.5
    done
    return 1
}
client_click() {
    xdotool mousemove $((X + $1)) $((Y + $2))
    sleep 0.3
    xdotool click 1
}
# The Virtual 7.1 page (its button at 12,228, 176 x 44), then clockwise (600,146, 172 x 40).
start_turning() {
    client_click 100 250
    sleep 1
    client_click 686 166
    sleep 1
}
stop_turning() { client_click 686 166; }

mkdir -p "$work/home"
# Wine's server and first start are not what is measured.
read -r warm _ < <(start_watched 'Bare window' "$bare") && kill "$warm" 2>/dev/null
sleep 1

line "panel_wine_bench: $(date -u +%Y-%m-%dT%H:%MZ), build $build, $runs runs"

# --- Start ---
if [ "${SKIP_START:-0}" != 1 ]; then
: >"$scratch/bare.start"
: >"$scratch/panel.start"
for i in $(seq 1 "$runs"); do
    if read -r p m f _ < <(start_watched 'Bare window' "$bare"); then
        echo "$m $f" >>"$scratch/bare.start"
        sleep 1
        [ "$i" = 1 ] && bare_rss=$(rss_kb "$p")
        kill "$p" 2>/dev/null
    else
        fail "the bare window did not show (run $i)"
    fi
    sleep 1
    if read -r p m f _ < <(start_watched "Vyre 7.1 USB Audio" "$panel" -demo); then
        echo "$m $f" >>"$scratch/panel.start"
        sleep 3
        [ "$i" = 1 ] && panel_rss_start=$(rss_kb "$p")
        kill "$p" 2>/dev/null
    else
        fail "the panel did not show (run $i)"
    fi
    sleep 2
done
bm=$(cut -d' ' -f1 "$scratch/bare.start" | median); bp=$(cut -d' ' -f2 "$scratch/bare.start" | median)
pm=$(cut -d' ' -f1 "$scratch/panel.start" | median); pp=$(cut -d' ' -f2 "$scratch/panel.start" | median)
line "start to map (ms, median)          bare $bm  panel $pm  ratio $(ratio "$pm" "$bm")"
line "start to first paint (ms, median)  bare $bp  panel $pp  ratio $(ratio "$pp" "$bp")"
line "resident set after start (kB)      bare ${bare_rss:-?}  panel ${panel_rss_start:-?}  ratio $(ratio "${panel_rss_start:-0}" "${bare_rss:-0}")"

# --- Start-up breakdown: where the panel's start goes, beside the bare window's ---
# Separate runs under Wine's debug trace (+timestamp, the programs' "##### StartUp STEP" lines,
# DLL loads), all placed on the watcher's clock: milliseconds from the start of the program.
# Tracing costs a little; the steps, not the totals, are what these runs are for.
# steps_of LOG START_S EXE: "STEP MS" lines: Process (its executable mapped by Wine), each
# StartUp step, DLLs (the count loaded before Entry).
steps_of() {
    tr -d '\r' <"$1" | awk -v t0="$2" -v exe="$3" '
        /trace:loaddll:/ && /Loaded L"/ {
            if (index($0, exe "\" at") && !process) { process = $1 + 0; printf "Process %.0f\n", (process - t0) * 1000 }
            if (process && !entry) dlls++
        }
        /OutputDebugStringA "##### StartUp / {
            match($0, /StartUp [A-Za-z]+/); step = substr($0, RSTART + 8, RLENGTH - 8)
            if (step == "Entry") entry = 1
            printf "%s %.0f\n", step, ($1 - t0) * 1000
        }
        END { printf "DLLs %d\n", dlls }'
}
ms() { printf '%s %.0f\n' "$1" "$2"; }  # ms STEP MILLISECONDS: the step, whole milliseconds
traced_start() {  # traced_start LOG TITLE PROGRAM ARGS...: as start_watched, the trace in LOG
    local log="$1" title="$2"
    shift 2
    (cd "$work" && HOME="$work/home" WINEDEBUG=+timestamp,warn+seh,+loaddll \
        "$watch" "$title" 800 500 150 "$loader" "$@" 2>"$log")
}
: >"$scratch/bare.steps"
: >"$scratch/panel.steps"
for i in $(seq 1 "$runs"); do
    if read -r p m f s < <(traced_start "$scratch/bare.trace" 'Bare window' "$bare"); then
        { steps_of "$scratch/bare.trace" "$s" bare_window.exe; ms "map" "$m"; ms "paint" "$f"; } >>"$scratch/bare.steps"
        sleep 1
        kill "$p" 2>/dev/null
    else
        fail "the bare window did not show (traced run $i)"
    fi
    sleep 1
    if read -r p m f s < <(traced_start "$scratch/panel.trace" "Vyre 7.1 USB Audio" "$panel" -demo); then
        sleep 2
        kill "$p" 2>/dev/null
        sleep 1
        { steps_of "$scratch/panel.trace" "$s" AudioPanel.exe; ms "map" "$m"; ms "paint" "$f"; } >>"$scratch/panel.steps"
    else
        fail "the panel did not show (traced run $i)"
    fi
    sleep 2
done
step_median() { awk -v k="$2" '$1 == k { print $2 }' "$1" | median; }
line "start-up breakdown (ms from the program's start, median of $runs traced runs; step: the time it took)"
previous=0
for step in Process Entry Ports Design Configuration Appearance Device Sound FirstPage Windows map paint; do
    b=$(step_median "$scratch/bare.steps" "$step")
    p=$(step_median "$scratch/panel.steps" "$step")
    took="-"
    [ "$p" != - ] && took=$((p - previous)) && previous=$p
    line "$(printf '    %-14s bare %6s   panel %6s   step %6s' "$step" "$b" "$p" "$took")"
done
line "$(printf '    %-14s bare %6s   panel %6s' "DLLs loaded" "$(step_median "$scratch/bare.steps" DLLs)" "$(step_median "$scratch/panel.steps" DLLs)")"
[ "${ONLY_START:-0}" = 1 ] && { [ "$report" = /dev/stdout ] || cp "$scratch/report" "$report"; exit 0; }
fi

# --- Animating: the bare window's 20 ms animation, then the panel's stage ---
if read -r p _ < <(start_watched 'Bare window' "$bare" --animate); then
    started_pids+=("$p")
    sleep 2
    read -r bc bv bn < <(measure "$p" "$measure")
    kill "$p" 2>/dev/null
else
    fail "the bare window did not show (animating)"
fi
sleep 1

# The panel through the probe, which also works its tray menu for the skin switches.
mkdir -p "$scratch/cmd"
HOME="$work/home" "$(wine_loader_for "$probe")" "$probe" --drive "$(winpath "$panel")" \
    "$(winpath "$scratch/cmd")" >"$scratch/probe.log" 2>&1 &
probe_pid=$!
started_pids+=("$probe_pid")
for _ in $(seq 1 300); do
    [ -e "$scratch/cmd/window" ] && break
    sleep 0.5
done
send() {  # send COMMAND...: hands a command to the probe and waits for its answer
    rm -f "$scratch/cmd/done"
    echo "$*" >"$scratch/cmd/command.part"
    mv "$scratch/cmd/command.part" "$scratch/cmd/command"
    for _ in $(seq 1 1200); do
        [ -e "$scratch/cmd/done" ] && break
        sleep 0.1
    done
    [ "$(tr -d '\r' <"$scratch/cmd/done" 2>/dev/null)" = ok ]
}
if [ -e "$scratch/cmd/window" ] && panel_window_origin; then
    ppid_="$PANEL_PID"
    started_pids+=("$ppid_")
    sleep 2
    read -r ic iv in_ < <(measure "$ppid_" 5)
    line "idle panel                         CPU $ic %  wake-ups $iv/s voluntary, $in_/s involuntary"
    start_turning
    rss_turn0=$(rss_kb "$ppid_")
    read -r pc pv pn < <(measure "$ppid_" "$measure")
    line "animating CPU (% of a core)        bare ${bc:-?}  panel $pc  ratio $(ratio "$pc" "${bc:-0}")"
    line "animating voluntary wake-ups/s     bare ${bv:-?}  panel $pv  ratio $(ratio "$pv" "${bv:-0}")"
    line "animating involuntary switches/s   bare ${bn:-?}  panel $pn"
    rest=$((anim - measure))
    [ "$rest" -gt 0 ] && sleep "$rest"
    rss_turn1=$(rss_kb "$ppid_")
    line "resident set over ${anim} s turning (kB) from $rss_turn0 to $rss_turn1 ($((rss_turn1 - rss_turn0)) kB)"
    # Again: what the first turning touches for the first time (heap, pages of pictures) is
    # not growth; what keeps growing is.
    sleep "$anim"
    rss_turn2=$(rss_kb "$ppid_")
    line "resident set over the next ${anim} s   from $rss_turn1 to $rss_turn2 ($((rss_turn2 - rss_turn1)) kB)"
    stop_turning
    sleep 1
    # Two skin switches a round (the Skin submenu: Daylight, Midnight).
    for round in $(seq 1 20); do
        send menu 1 0 && send menu 1 1 || { fail "skin switch round $round"; break; }
        [ "$round" = 5 ] && rss_skin5=$(rss_kb "$ppid_")
    done
    rss_skin20=$(rss_kb "$ppid_")
    line "resident set over skin switches    after 5 rounds ${rss_skin5:-?} kB, after 20 ${rss_skin20:-?} kB ($(( ${rss_skin20:-0} - ${rss_skin5:-0} )) kB)"
    send quit || kill "$ppid_" 2>/dev/null
else
    fail "the panel did not show under the probe: $(tail -n 3 "$scratch/probe.log" | tr '\n' ' ')"
fi
kill "$probe_pid" 2>/dev/null
sleep 1

# --- File opens while animating: runs under strace (slower; only opens are counted) ---
# Twice: on the bare X server, and with an X resource database loaded as a desktop session
# loads one (x_resources). Without one, libX11 looks for ~/.Xdefaults and ~/.Xdefaults-HOST on
# each XGetDefault, which Wine's X11 driver calls whenever a font is selected into a DC.
# opens_between LOG T0 T1: "OPENS/s FAILED/s" of the log's lines between the two times.
opens_between() {
    awk -v t0="$2" -v t1="$3" '{ t = $2 } t >= t0 && t <= t1 && /open/ { n++; if (/ENOENT/) f++ }
        END { s = t1 - t0; printf "%.1f %.1f", n / s, f / s }' "$1"
}
# measure_opens WHAT: one line of both programs' opens per second, and the panel's files.
measure_opens() {
    local strace_pid t0 t1 bare_opens bare_failed opens failed bare_id
    HOME="$work/home" strace -f -qq -ttt -e trace=open,openat -o "$scratch/strace-bare" \
        "$loader" "$bare" --animate >/dev/null 2>&1 &
    strace_pid=$!
    started_pids+=("$strace_pid")
    sleep 3
    t0=$(date +%s.%N)
    sleep "$measure"
    t1=$(date +%s.%N)
    read -r bare_opens bare_failed < <(opens_between "$scratch/strace-bare" "$t0" "$t1")
    bare_id="$(xdotool search --name '^Bare window$' 2>/dev/null | head -n 1)"
    [ -n "$bare_id" ] && kill "$(xdotool getwindowpid "$bare_id")" 2>/dev/null
    kill "$strace_pid" 2>/dev/null
    wait "$strace_pid" 2>/dev/null

    HOME="$work/home" strace -f -qq -ttt -e trace=open,openat -o "$scratch/strace" \
        "$loader" "$panel" -demo >/dev/null 2>&1 &
    strace_pid=$!
    started_pids+=("$strace_pid")
    if wait_panel_window; then
        sleep 2
        start_turning
        t0=$(date +%s.%N)
        sleep "$measure"
        t1=$(date +%s.%N)
        stop_turning
        read -r opens failed < <(opens_between "$scratch/strace" "$t0" "$t1")
        line "animating file opens/s, $1 (strace)"
        line "                                   bare $bare_opens (failed $bare_failed)  panel $opens (failed $failed)"
        awk -v t0="$t0" -v t1="$t1" '{ t = $2 } t >= t0 && t <= t1 && /open/ { match($0, /"[^"]*"/); print substr($0, RSTART, RLENGTH) }' \
            "$scratch/strace" | sort | uniq -c | sort -rn | head -n 5 | sed 's/^/    /' | tee -a "$scratch/report"
        [ -n "${PANEL_PID:-}" ] && kill "$PANEL_PID" 2>/dev/null
    else
        fail "the panel did not show under strace ($1)"
    fi
    kill "$strace_pid" 2>/dev/null
    wait "$strace_pid" 2>/dev/null
}
resources="$scratch/x_resources"
measure_opens "no X resource database"
if cc -O2 -o "$resources" "$repo/bench/x_resources.c" -lX11 && "$resources" $'Xft.dpi:\t96\n'; then
    sleep 1
    measure_opens "X resource database loaded"
    "$resources" --remove
else
    fail "cannot load an X resource database"
fi

# --- Animation ticks per second: the WM_TIMER messages the program takes from its queue ---
# Wine's message trace (+msg) with its own time stamps (+timestamp, ms): the motion timer runs
# only while the stage turns, so its ticks per second are the count over the time from its first
# to its last message. A separate run; the trace costs a little of the rate it measures.
# timer_rate LOG: "TICKS/s TICKS" of the most frequent timer (by window and id) in the log.
timer_rate() {
    tr -d '\r' <"$1" | awk '/peek_message got type/ && / msg 113 / {
            match($0, /^[0-9]+\.[0-9]+/); t = substr($0, RSTART, RLENGTH)
            match($0, /hwnd [0-9a-fx]+ wp [0-9a-fx]+/); k = substr($0, RSTART, RLENGTH)
            n[k]++; if (!(k in first)) first[k] = t; last[k] = t }
        END { for (k in n) if (n[k] > best) { best = n[k]; bk = k }
              if (best < 2 || last[bk] == first[bk]) { print "- 0"; exit }
              printf "%.1f %d", (best - 1) / (last[bk] - first[bk]), best }'
}
(cd "$work" && HOME="$work/home" WINEDEBUG=+timestamp,+msg "$loader" "$bare" --animate \
    >/dev/null 2>"$scratch/msg-bare") &
started_pids+=("$!")
sleep $((measure + 3))
bare_id="$(xdotool search --name '^Bare window$' 2>/dev/null | head -n 1)"
[ -n "$bare_id" ] && kill "$(xdotool getwindowpid "$bare_id")" 2>/dev/null
sleep 1
read -r bare_rate bare_ticks < <(timer_rate "$scratch/msg-bare")
(cd "$work" && HOME="$work/home" WINEDEBUG=+timestamp,+msg "$loader" "$panel" -demo \
    >/dev/null 2>"$scratch/msg-panel") &
started_pids+=("$!")
if wait_panel_window; then
    sleep 2
    start_turning
    sleep "$measure"
    stop_turning
    sleep 1
    [ -n "${PANEL_PID:-}" ] && kill "$PANEL_PID" 2>/dev/null
    sleep 1
    read -r rate ticks < <(timer_rate "$scratch/msg-panel")
    line "animation ticks/s (20 ms timer)    bare ${bare_rate:-?} ($bare_ticks ticks)  panel $rate ($ticks ticks)  ratio $(ratio "$rate" "${bare_rate:-0}")"
else
    fail "the panel did not show under the message trace"
fi

# --- Sizes ---
size_of() { [ -f "$1" ] && stat -c %s "$1" || echo "-"; }
line "file sizes (bytes)                 bare_window.exe $(size_of "$bare")  AudioPanel.exe $(size_of "$build/panel/frame/AudioPanel.exe")  AudioPanelSetup.exe $(size_of "$build/setup/AudioPanelSetup.exe")"

[ "$report" = /dev/stdout ] || cp "$scratch/report" "$report"
