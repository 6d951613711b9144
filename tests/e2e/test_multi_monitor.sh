#!/usr/bin/env bash
# The full-screen saver over two monitors of different sizes, the second left
# of the primary (negative coordinates), on a display and a Wine prefix of
# this test's own (scripts/multi-monitor.sh), with the monitors changed under
# the running saver: it covers the whole virtual screen, the clock follows the
# pointer onto each monitor and wanders onto each, the mail icon stays in the
# primary monitor's bottom-right corner, and after a monitor is resized,
# removed or added back the window, the icon and the whole clock are on what
# remains. With a clock on every monitor, each monitor's clock keeps to it and
# goes and comes with it; with the main monitor only, the other stays black.
# The same for a display change inside a virtual desktop (1024x768
# to 800x600 and back), and the preview is unaffected.
#
# Wine 8 tells windows of a display change only when a program changes a
# mode; for monitors that change under it, the test tells them itself, as
# Windows would (foreign displaychanged). ZANTHIC_MONITOR_SHOTS names a
# folder that keeps the screenshots.
source "$(dirname "$0")/e2e_lib.sh"
repo=$(cd "$(dirname "$0")/../.." && pwd)
source "$repo/scripts/wine-env.sh"
source "$repo/scripts/multi-monitor.sh"
trap 'e2e_cleanup; wine_env_cleanup; multi_monitor_stop' EXIT

# The layouts, in X's coordinates (xrandr puts the layout's corner at 0,0):
# P the primary, S the second monitor, the mail icon's corner, then the
# monitors to lay out. Wine puts P's corner at 0,0, so S lies at -800,0 and later -640,0.
BOTH=(1024x768+800+0 800x600+0+0 "1792,736 1823,767" "1024x768+800+0*" "800x600+0+0")
SMALLER=(1024x768+640+0 640x480+0+0 "1632,736 1663,767" "1024x768+640+0*" "640x480+0+0")
ALONE=(1024x768+0+0 "" "992,736 1023,767" "1024x768+0+0*")
SMALL_PRIMARY=(800x600+0+0 "" "768,568 799,599" "800x600+0+0*")
multi_monitor_start "${BOTH[@]:3}" || e2e_fail "no multi-monitor display"
wine_env_make_prefix
# No window manager here: the saver's windows are unmanaged, so that Wine
# does not wait for one when they go.
wine reg add 'HKCU\Software\Wine\AppDefaults\zanthic.scr\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1
SCR_WIN=$(e2e_winpath "$ZANTHIC_SCR")
SHOTS=${ZANTHIC_MONITOR_SHOTS:-$E2E_TMP}
mkdir -p "$SHOTS"
foreign() { wine "$E2E_BIN/e2e_foreign.exe" "$@" 2>/dev/null | tr -d '\r'; }
field() { sed -nE "s/.* $1=([^ ]*).*/\1/p" <<<"$2"; }

# Wine reads the monitors when its desktop process starts and again on each
# change of the X screen's outputs.
two_monitors() {
    [ "$(e2e_probe monitors)" = "$(printf 'monitor 0,0,1024,768 primary=1\nmonitor -800,0,0,600 primary=0')" ]
}
e2e_wait 15 two_monitors || e2e_fail "Wine does not see the two monitors: $(e2e_probe monitors | tr '\n' ' ')"
e2e_note "Wine's monitors: $(e2e_probe monitors | tr '\n' ' ')"

# 0. On these two real monitors, in-process: with a clock on every monitor,
#    the one the platform seam gives 144 DPI is drawn 1.5 times the size of
#    the 96-DPI one's (Wine gives both the same DPI, so the seam stands in).
saver_tests="$E2E_BIN/../windows/saver_tests.exe"
dpi_out=$(cd "$(dirname "$saver_tests")" && wine "$saver_tests" --gtest_filter='MonitorDpiTest.OnTwoMonitors*' 2>/dev/null | tr -d '\r')
grep -q '^\[       OK \] MonitorDpiTest.OnTwoMonitors' <<<"$dpi_out" ||
    e2e_fail "the clocks at two DPIs: $(grep -E 'Failure|SKIPPED|expected|Which' <<<"$dpi_out" | tr '\n' ' ')"
e2e_note "two monitors at 96 and 144 DPI: each clock at its own size"

# --- pixels of a screenshot (X coordinates); ink is whatever is not black.
# Once the envelope shows, its corner is left out (MASK, X coordinates
# x0,y0 x1,y1): it is no part of the clock.
MASK=""
shot() {
    e2e_screenshot "$1" || e2e_fail "no screenshot"
    [ -z "$MASK" ] || mogrify -fill black -draw "rectangle $MASK" "$1"
}
# ink <png> <WxH+X+Y>: the number of ink pixels in the region.
ink() {
    convert "$1" -crop "$2" +repage -colorspace gray -threshold 0 -format '%[fx:round(mean*w*h)]' info: 2>/dev/null
}
# ink_box <png>: the bounds of all ink, WxH+X+Y.
ink_box() { convert "$1" -colorspace gray -threshold 0 -format '%@' info: 2>/dev/null; }
# only_on <png> <region> [region]: ink in the regions and nowhere else.
only_on() {
    local png=$1 total inside
    total=$(ink "$png" "$(identify -format '%wx%h+0+0' "$png")")
    inside=$(ink "$png" "$2")
    [ -z "${3:-}" ] || inside=$((inside + $(ink "$png" "$3")))
    [ "$inside" -gt 200 ] && [ "$inside" -eq "$total" ]
}
# on_monitors <png>: the clock on the monitors P and S, no part of it elsewhere.
on_monitors() { only_on "$1" "$P" "$S"; }

# --- the saver's window and its mail icon, in Windows' coordinates.
window_is() { [ "$(field rect "$(foreign window)")" = "$1" ] && [ "$(field vscreen "$(foreign window)")" = "$1" ]; }
icon_rect() { # the mail icon in screen coordinates
    local line rect l t r b
    line=$(e2e_probe children "$SAVER" | grep -E 'class=Static text=mail$') || return 1
    rect=$(field rect "$line")
    IFS=, read -r l t r b <<<"$rect"
    echo "$((l + WL)),$((t + WT)),$((r + WL)),$((b + WT))"
}
vscreen_is() { [ "$(field vscreen "$(foreign window)")" = "$1" ]; }
# relayout <virtual screen> <layout...>: the monitors changed under the saver;
# once Wine has them, every window hears of it as on Windows. P, S and the
# envelope's MASK follow.
relayout() {
    local vscreen=$1
    shift
    P=$1 S=$2 MASK=$3
    multi_monitor_layout "${@:4}" || e2e_fail "could not set the monitors ${*:4}"
    e2e_wait 15 vscreen_is "$vscreen" || e2e_fail "Wine's virtual screen is not $vscreen: $(foreign window)"
    # The broadcast is harmless to repeat; a lone failed start of the
    # telling program is not the saver's.
    foreign displaychanged || foreign displaychanged ||
        e2e_fail "could not tell the windows of the change (exit code ${PIPESTATUS[0]})"
}
# covers <why> <virtual screen> <icon>: the window over exactly that, the mail
# icon in the primary monitor's bottom-right corner (screen coordinates).
covers() {
    e2e_wait 15 window_is "$2" || e2e_fail "$1: the window does not cover $2: $(foreign window)"
    IFS=, read -r WL WT _ _ <<<"$2"
    local icon
    icon=$(icon_rect) || e2e_fail "$1: no mail icon"
    [ "$icon" = "$3" ] || e2e_fail "$1: the mail icon is at $icon, not at $3 (the primary's corner)"
    e2e_note "$1: window $2, mail icon $icon"
}
# settles_on <why> <png> <region | test>: within 10 s the clock is wholly
# inside the region (or the test, given the screenshot, holds).
settles_on() {
    local end=$((SECONDS + 10))
    while :; do
        shot "$2"
        if [[ $3 == *x*+*+* ]]; then only_on "$2" "$3" && return 0; else "$3" "$2" && return 0; fi
        [ $SECONDS -lt $end ] || e2e_fail "$1: the clock is not wholly on $3 (ink $(ink_box "$2"))"
        sleep 0.5
    done
}
pointer() { xdotool mousemove "$1" "$2"; }

# 1. Started with the pointer resting on the primary monitor.
pointer 1312 384
e2e_probe run 180000 "$SCR_WIN" /s >"$E2E_TMP/saver.txt" &
E2E_PIDS+=($!)
e2e_wait 30 foreign window || e2e_fail "the saver did not start"
SAVER=$(foreign window | awk '{print $2}')
covers "two monitors" -800,0,1024,768 992,736,1024,768
sleep 1

# 2. The clock follows the pointer onto each monitor.
P=${BOTH[0]} S=${BOTH[1]}
pointer 400 300
settles_on "pointer on the left monitor" "$SHOTS/monitors-clock-left.png" "$S"
pointer 1312 384
settles_on "pointer on the primary" "$SHOTS/monitors-clock-primary.png" "$P"
e2e_note "the clock followed the pointer onto both monitors"

# 3. A blink shows the envelope, in the primary's corner (the rest icon is black).
foreign post "$SAVER" 0x113 5 0
sleep 0.5
shot "$E2E_TMP/blink.png"
[ "$(ink "$E2E_TMP/blink.png" 32x32+1792+736)" -gt 50 ] || e2e_fail "no envelope in the primary's corner"
cp "$E2E_TMP/blink.png" "$SHOTS/monitors-envelope.png"
MASK=${BOTH[2]}

# 4. Wandering (the wander timer's tick, posted) sends the clock onto each
#    monitor in turn, wholly inside it; it ends on the left monitor.
seen_left=0 seen_primary=0 tries=0
while [ $tries -lt 24 ]; do
    tries=$((tries + 1))
    foreign post "$SAVER" 0x113 2 0
    sleep 3
    shot "$E2E_TMP/wander.png"
    if only_on "$E2E_TMP/wander.png" "$S"; then
        seen_left=$((seen_left + 1))
        [ $seen_primary -gt 0 ] && break
    elif only_on "$E2E_TMP/wander.png" "$P"; then
        seen_primary=$((seen_primary + 1))
    fi
done
e2e_note "wandering: $seen_left times on the left monitor, $seen_primary on the primary, in $tries ticks"
[ $seen_left -gt 0 ] && [ $seen_primary -gt 0 ] || e2e_fail "the clock did not wander onto both monitors"
cp "$E2E_TMP/wander.png" "$SHOTS/monitors-wandered-left.png"

# 5. The left monitor gets smaller, the clock on it: the window follows, the
#    clock ends wholly on a monitor.
relayout -640,0,1024,768 "${SMALLER[@]}"
covers "left monitor 640x480" -640,0,1024,768 992,736,1024,768
settles_on "left monitor 640x480" "$SHOTS/monitors-left-smaller.png" on_monitors

# 6. The left monitor goes, the clock on it: the clock comes onto the
#    primary, wholly. The X screen is then the primary alone, so no ink may
#    touch its edges. (The pointer rests where the primary is in both
#    layouts, away from the edges: the clock follows it if it moves.)
pointer 900 300
wander_onto() {
    local n
    for n in $(seq 1 16); do
        foreign post "$SAVER" 0x113 2 0
        sleep 3
        shot "$E2E_TMP/onto.png"
        only_on "$E2E_TMP/onto.png" "$1" && return 0
    done
    return 1
}
wander_onto "$S" || e2e_fail "the clock did not wander onto the smaller left monitor"
relayout 0,0,1024,768 "${ALONE[@]}"
covers "left monitor removed" 0,0,1024,768 992,736,1024,768
clear_of_edges() {
    local box w h x y
    box=$(ink_box "$1")
    IFS='x+' read -r w h x y <<<"$box"
    only_on "$1" "$P" && [ "$x" -gt 0 ] && [ "$y" -gt 0 ] && [ $((x + w)) -lt 1024 ] && [ $((y + h)) -lt 768 ]
}
sleep 3
settles_on "left monitor removed" "$SHOTS/monitors-after-removal.png" clear_of_edges

# 7. With the clock on the primary, the left monitor comes back. (The X
#    server may move the pointer while it rearranges the monitors, and the
#    clock follows the pointer.)
pointer 512 384
settles_on "before the monitor comes back" "$E2E_TMP/before.png" "$P"
relayout -800,0,1024,768 "${BOTH[@]}"
covers "left monitor back" -800,0,1024,768 992,736,1024,768
settles_on "left monitor back" "$SHOTS/monitors-left-back.png" on_monitors

# 8. The primary alone changes size, 1024x768 to 800x600 and back: the
#    icon keeps to its corner, the clock to the screen.
relayout 0,0,800,600 "${SMALL_PRIMARY[@]}"
covers "primary 800x600" 0,0,800,600 768,568,800,600
settles_on "primary 800x600" "$E2E_TMP/small.png" "$P"
relayout 0,0,1024,768 "${ALONE[@]}"
covers "primary 1024x768 again" 0,0,1024,768 992,736,1024,768
settles_on "primary 1024x768 again" "$E2E_TMP/large.png" "$P"

# 9. A click ends the saver cleanly.
xdotool click 1
e2e_wait 10 e2e_scr_gone || e2e_fail "the saver did not end on a click"
e2e_wait 10 grep -q '^exited 0 ' "$E2E_TMP/saver.txt" || e2e_fail "the saver's end: $(cat "$E2E_TMP/saver.txt")"

# The clock's place on a monitor: the centre of the ink inside its region
# (X coordinates), as x,y.
ink_centre() {
    local box w h x y rx ry
    box=$(convert "$1" -crop "$2" +repage -colorspace gray -threshold 0 -format '%@' info: 2>/dev/null)
    IFS='x+' read -r w h x y <<<"$box"
    IFS='x+' read -r _ _ rx ry <<<"$2"
    echo "$((rx + x + w / 2)),$((ry + y + h / 2))"
}
# near <x,y> <x,y>: within 40 pixels on each axis.
near() {
    local ax ay bx by
    IFS=, read -r ax ay <<<"$1"
    IFS=, read -r bx by <<<"$2"
    [ $((ax > bx ? ax - bx : bx - ax)) -le 40 ] && [ $((ay > by ? ay - by : by - ay)) -le 40 ]
}
# clocks_at <png>: a clock wholly on each monitor, at WANT_P and WANT_S.
clocks_at() {
    on_monitors "$1" && [ "$(ink "$1" "$P")" -gt 200 ] && [ "$(ink "$1" "$S")" -gt 200 ] &&
        near "$(ink_centre "$1" "$P")" "$WANT_P" && near "$(ink_centre "$1" "$S")" "$WANT_S"
}
# one_clock_at <png>: ink on the primary only, one clock's size, at WANT_P.
one_clock_at() {
    local w h
    IFS='x+' read -r w h _ _ <<<"$(ink_box "$1")"
    only_on "$1" "$P" && [ "$w" -lt 400 ] && [ "$h" -lt 400 ] && near "$(ink_centre "$1" "$P")" "$WANT_P"
}
start_saver() {
    e2e_probe run 180000 "$SCR_WIN" /s >"$E2E_TMP/saver.txt" &
    E2E_PIDS+=($!)
    e2e_wait 30 foreign window || e2e_fail "$1: the saver did not start"
    SAVER=$(foreign window | awk '{print $2}')
}
end_saver() {
    xdotool click 1
    e2e_wait 10 e2e_scr_gone || e2e_fail "$1: the saver did not end on a click"
}
two_again() {
    multi_monitor_layout "${BOTH[@]:3}" || e2e_fail "could not set the two monitors"
    e2e_wait 15 two_monitors || e2e_fail "Wine does not see the two monitors again"
}

# 10. A clock on every monitor: each follows the pointer on its own monitor
#     and otherwise keeps to its centre; each wanders on its own; a monitor
#     removed takes its clock along, one added gets one.
e2e_set_setting Monitors REG_DWORD 1
two_again
P=${BOTH[0]} S=${BOTH[1]} MASK=${BOTH[2]}
pointer 1112 300
start_saver "a clock on every monitor"
covers "a clock on every monitor" -800,0,1024,768 992,736,1024,768
WANT_P=1112,300 WANT_S=400,300
settles_on "every monitor, pointer on the primary" "$SHOTS/monitors-every-pointer-primary.png" clocks_at
pointer 250 200
WANT_P=1312,384 WANT_S=250,200
settles_on "every monitor, pointer on the left" "$SHOTS/monitors-every-pointer-left.png" clocks_at
for n in 1 2 3; do
    foreign post "$SAVER" 0x113 2 0
    sleep 3
    shot "$E2E_TMP/every-wander.png"
    on_monitors "$E2E_TMP/every-wander.png" && [ "$(ink "$E2E_TMP/every-wander.png" "$P")" -gt 200 ] &&
        [ "$(ink "$E2E_TMP/every-wander.png" "$S")" -gt 200 ] ||
        e2e_fail "every monitor: after wander $n not one clock on each monitor (ink $(ink_box "$E2E_TMP/every-wander.png"))"
done
cp "$E2E_TMP/every-wander.png" "$SHOTS/monitors-every-wandered.png"
relayout 0,0,1024,768 "${ALONE[@]}"
covers "every monitor, left removed" 0,0,1024,768 992,736,1024,768
pointer 512 384
WANT_P=512,384
settles_on "every monitor, left removed" "$SHOTS/monitors-every-left-removed.png" one_clock_at
relayout -800,0,1024,768 "${BOTH[@]}"
covers "every monitor, left back" -800,0,1024,768 992,736,1024,768
pointer 1312 384
WANT_P=1312,384 WANT_S=400,300
settles_on "every monitor, left back" "$SHOTS/monitors-every-left-back.png" clocks_at
end_saver "every monitor"
e2e_note "a clock on every monitor: followed the pointer, wandered, left with its monitor and came back with it"

# 11. The main monitor only: the other stays black wherever the pointer goes
#     and whatever the wandering, also after it was removed and added back.
e2e_set_setting Monitors REG_DWORD 2
pointer 1112 300
start_saver "main monitor only"
covers "main monitor only" -800,0,1024,768 992,736,1024,768
WANT_P=1112,300
settles_on "main only, pointer on the primary" "$SHOTS/monitors-main-pointer-primary.png" one_clock_at
pointer 400 300
WANT_P=1312,384
settles_on "main only, pointer on the left" "$SHOTS/monitors-main-pointer-left.png" one_clock_at
for n in 1 2 3; do
    foreign post "$SAVER" 0x113 2 0
    sleep 3
    shot "$E2E_TMP/main-wander.png"
    only_on "$E2E_TMP/main-wander.png" "$P" || e2e_fail "main only: after wander $n ink off the primary"
done
relayout 0,0,1024,768 "${ALONE[@]}"
covers "main only, left removed" 0,0,1024,768 992,736,1024,768
relayout -800,0,1024,768 "${BOTH[@]}"
covers "main only, left back" -800,0,1024,768 992,736,1024,768
pointer 250 200
settles_on "main only, left back" "$SHOTS/monitors-main-left-back.png" one_clock_at
end_saver "main only"
wine reg delete "$ZANTHIC_SETTINGS_KEY" /v Monitors /f >/dev/null 2>&1
multi_monitor_layout "${ALONE[@]:3}" || e2e_fail "could not remove the left monitor"
one_monitor() { [ "$(e2e_probe monitors | wc -l)" = 1 ]; }
e2e_wait 15 one_monitor || e2e_fail "the left monitor did not go"
e2e_note "the main monitor only: the left monitor stayed black"

# 12. The preview in a host window keeps its place and size while the
#     monitors change, and runs on.
HOST_FILE="$E2E_TMP/host.txt"
e2e_start "$E2E_BIN/e2e_host_window.exe" "$(e2e_winpath "$HOST_FILE")" 120
e2e_wait 30 test -s "$HOST_FILE" || e2e_fail "the host window did not appear"
HOST=$(tr -d '\r\n' <"$HOST_FILE")
preview() { e2e_probe children "$HOST" | grep -E ' text=Preview$' | sed -E 's/^child [0-9]+ pid=[0-9]+ //'; }
e2e_start "$ZANTHIC_SCR" /p "$HOST"
e2e_wait 30 sh -c "wine '$E2E_BIN/e2e_probe.exe' children $HOST | grep -q ' text=Preview'" || e2e_fail "no preview"
before=$(preview)
multi_monitor_layout "${BOTH[@]:3}" || e2e_fail "could not add the left monitor for the preview"
e2e_wait 15 two_monitors || e2e_fail "the left monitor did not come back"
foreign displaychanged
multi_monitor_layout "${SMALLER[@]:3}" || e2e_fail "could not resize the left monitor for the preview"
e2e_wait 15 sh -c "wine '$E2E_BIN/e2e_probe.exe' monitors | grep -q '^monitor -640,0,0,480 '" ||
    e2e_fail "the left monitor did not become 640x480"
foreign displaychanged
sleep 1
[ "$(preview)" = "$before" ] || e2e_fail "the preview changed with the monitors: $before, now $(preview)"
e2e_scr_running || e2e_fail "the preview ended with the monitor change"
e2e_note "preview unchanged: $before"
e2e_probe close "$HOST" || e2e_fail "could not close the host"
e2e_wait 10 e2e_scr_gone || e2e_fail "the preview outlived its host"

# 12b. The settings dialog over these monitors (the left one now 640x480):
#      with a clock on every monitor its preview shows both, outlined, a
#      clock on each; with the main monitor only, the left one stays black.
# preview_parts <png>: red ink of the left and of the main monitor, and the outline's pixels.
preview_parts() {
    local w h
    read -r w h < <(identify -format '%w %h\n' "$1")
    awk -v w="$w" -v h="$h" 'BEGIN {
        s = w / 1664; if (h / 768 < s) s = h / 768
        ox = (w - 1664 * s) / 2; oy = (h - 768 * s) / 2
        printf "%dx%d+%d+%d %dx%d+%d+%d\n", 640 * s - 4, 480 * s - 4, ox + 2, oy + 2, 1024 * s - 4, 768 * s - 4, ox + 640 * s + 2, oy + 2
    }' | while read -r left main; do
        echo "$(red_in "$1" "$left") $(red_in "$1" "$main") $(convert "$1" -fill white -opaque '#808080' -fill black +opaque white -format '%[fx:int(mean*w*h+0.5)]' info:)"
    done
}
red_in() { convert "$1" -crop "$2" +repage -fuzz 20% -fill white -opaque '#ff0000' -fill black +opaque white -format '%[fx:int(mean*w*h+0.5)]' info:; }
dialog_preview_shows() { # <Monitors value> <png>; prints the preview's red ink left and main, and its outline pixels
    local dlg preview r
    e2e_set_setting Monitors REG_DWORD "$1"
    e2e_start "$ZANTHIC_SCR" /c
    e2e_wait 30 sh -c "wine '$E2E_BIN/e2e_probe.exe' window 'Zanthic Settings' >/dev/null" || e2e_fail "no settings dialog"
    dlg=$(e2e_probe window "Zanthic Settings" | awk '{print $2}')
    preview=$(e2e_probe item "$dlg" 0) || e2e_fail "no preview in the dialog"
    sleep 3
    e2e_screenshot "$2" || e2e_fail "no screenshot"
    r=$(field rect "$preview")
    convert "$2" -crop "$(awk -F, '{ printf "%dx%d+%d+%d", $3 - $1, $4 - $2, $1 + 640, $2 }' <<<"$r")" +repage "$E2E_TMP/preview.png"
    e2e_probe close "$dlg" >/dev/null
    e2e_wait 10 e2e_scr_gone || e2e_fail "the dialog did not close"
    preview_parts "$E2E_TMP/preview.png"
}
read -r left main outline < <(dialog_preview_shows 1 "$SHOTS/monitors-dialog-every.png")
e2e_note "dialog, a clock on every monitor: red $left on the left monitor, $main on the main one, $outline outline pixels"
[ "$left" -gt 20 ] && [ "$main" -gt 20 ] && [ "$outline" -gt 100 ] || e2e_fail "the dialog's preview does not show a clock on each monitor"
read -r left main outline < <(dialog_preview_shows 2 "$SHOTS/monitors-dialog-main.png")
e2e_note "dialog, the main monitor only: red $left on the left monitor, $main on the main one, $outline outline pixels"
[ "$left" -eq 0 ] && [ "$main" -gt 20 ] && [ "$outline" -gt 100 ] || e2e_fail "the dialog's preview does not show the main monitor only"
wine reg delete 'HKCU\Software\Brindlewick\Zanthic Screen Saver\Settings2' /v Monitors /f >/dev/null 2>&1

# 13. Inside a virtual desktop a program changes the display size, 1024x768
#     to 800x600 and back: the window and its icon follow each time.
multi_monitor_layout "${ALONE[@]:3}" || e2e_fail "could not remove the left monitor"
e2e_use_virtual_desktop ZanthicMonitors 1024x768
e2e_probe run 120000 "$SCR_WIN" /s >"$E2E_TMP/desktop.txt" &
E2E_PIDS+=($!)
e2e_wait 30 foreign window || e2e_fail "the saver did not start in the virtual desktop"
SAVER=$(foreign window | awk '{print $2}')
covers "virtual desktop 1024x768" 0,0,1024,768 992,736,1024,768
foreign display 800 600 >/dev/null || e2e_fail "the display size could not be changed"
covers "virtual desktop 800x600" 0,0,800,600 768,568,800,600
foreign display 1024 768 >/dev/null || e2e_fail "the display size could not be changed back"
covers "virtual desktop 1024x768 again" 0,0,1024,768 992,736,1024,768
wine "$E2E_BIN/e2e_send_input.exe" key 0x41 >/dev/null 2>&1
e2e_wait 10 e2e_scr_gone || e2e_fail "the saver did not end on a key"
e2e_wait 10 grep -q '^exited 0 ' "$E2E_TMP/desktop.txt" || e2e_fail "the saver's end: $(cat "$E2E_TMP/desktop.txt")"
echo "multi-monitor: all checks passed"
