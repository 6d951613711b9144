#!/usr/bin/env bash
# The run-saver mode as the system starts it: "zanthic.scr /s" covers the
# screen with the clock at its centre, ends on mouse movement only during the
# start-up grace, after it steers the clock with the real pointer, and ends
# on a real key press within a second; on a bare X display it ends cleanly on
# a click.
source "$(dirname "$0")/e2e_lib.sh"

# A virtual desktop shared by every program of this test: keys from
# SendInput reach the saver, and its window is not waited on as a managed X
# window when it goes.
W=1024 H=768
e2e_use_virtual_desktop ZanthicSaver "${W}x${H}"

# The numerals and the hour and minute hands in green on the black screen,
# the rotating text and the second hand in blue: the green box is then the
# numeral ring, centred on the point the clock follows whatever the time.
e2e_set_setting Color REG_BINARY 00ff0000
e2e_set_setting DateColor REG_BINARY 0000ff00
e2e_set_setting SecondHandColor REG_BINARY 0000ff00

# clock_box: "<centre x> <centre y> <pixels>" of the green glyphs on screen.
clock_box() {
    local png="$E2E_TMP/shot.$RANDOM.png" info
    e2e_screenshot "$png" || return 1
    info=$(convert "$png" -fuzz 25% -fill white -opaque '#00ff00' -fill black +opaque white \
        -format '%@ %[fx:int(mean*w*h+0.5)]' info: 2>/dev/null) || return 1
    rm -f "$png"
    # %@ is the trimmed box WxH+X+Y.
    sed -E 's/^([0-9]+)x([0-9]+)\+(-?[0-9]+)\+(-?[0-9]+) ([0-9]+)$/\1 \2 \3 \4 \5/' <<<"$info" |
        awk '{ if ($5 == 0) exit 1; printf "%d %d %d\n", $3 + $1 / 2, $4 + $2 / 2, $5 }'
}
# clock_near <x> <y> <tolerance>: the clock's centre is there (true) or not.
clock_near() {
    local box cx cy
    box=$(clock_box) || return 1
    read -r cx cy _ <<<"$box"
    [ $((cx - $1)) -le "$3" ] && [ $(($1 - cx)) -le "$3" ] && [ $((cy - $2)) -le "$3" ] && [ $(($2 - cy)) -le "$3" ]
}
# run_saver <result file>: "zanthic.scr /s" in the background, its exit
# ("exited <code> <ms>") written to the file when it ends.
SCR_WIN=$(e2e_winpath "$ZANTHIC_SCR")
run_saver() {
    # At the centre: the window's first mouse message (the pointer under a new
    # window) sends the clock to the pointer, so it stays where it starts.
    xdotool mousemove $((W / 2)) $((H / 2))
    e2e_probe run 120000 "$SCR_WIN" /s >"$1" &
    E2E_PIDS+=($!)
    e2e_wait 30 started "$1" || e2e_fail "the saver did not start"
}
started() { e2e_scr_running || [ -s "$1" ]; }
# ended_cleanly <result file>: the saver's process ended with exit code 0.
ended_cleanly() { e2e_wait 10 grep -q '^exited 0 ' "$1" || e2e_fail "the saver's end: $(cat "$1")"; }
start_saver() {
    run_saver "$1"
    # Inside the virtual desktop no window of the saver is an X window.
    if xdotool search --name '^Zanthic Screen Saver$' >/dev/null 2>&1; then
        e2e_fail "the saver's window is not inside the virtual desktop"
    fi
    # Drawn and settled at the centre of the virtual screen.
    e2e_wait 30 clock_near $((W / 2)) $((H / 2)) 15 || e2e_fail "no clock at the centre ($(clock_box))"
    e2e_note "clock at $(clock_box)"
}

# 1. A pointer that keeps moving from before the start ends the saver during
#    its 500 ms grace (a move every 50 ms, so several fall within it).
(
    x=100
    for _ in $(seq 1 600); do
        xdotool mousemove $((x = 800 - x)) 300
        sleep 0.05
    done
) &
mover=$!
E2E_PIDS+=($mover)
run_saver "$E2E_TMP/grace.txt"
e2e_wait 30 e2e_scr_gone || e2e_fail "pointer motion during the grace did not end the saver"
kill "$mover" 2>/dev/null
wait "$mover" 2>/dev/null
e2e_note "pointer motion ended the saver during its grace"
ended_cleanly "$E2E_TMP/grace.txt"

# 2. After the grace the clock follows the pointer and movement does not end
#    the saver.
start_saver "$E2E_TMP/follow.txt"
sleep 1
e2e_scr_running || e2e_fail "the saver ended by itself"
xdotool mousemove 250 200
e2e_wait 30 clock_near 250 200 15 || e2e_fail "the clock did not follow the pointer ($(clock_box))"
e2e_note "followed the pointer to $(clock_box)"
xdotool mousemove 700 500
e2e_wait 30 clock_near 700 500 15 || e2e_fail "the clock did not follow the pointer ($(clock_box))"
e2e_note "followed the pointer to $(clock_box)"
e2e_scr_running || e2e_fail "pointer motion after the grace ended the saver"

# 3. A real key press ends the process within a second.
wine "$E2E_BIN/e2e_send_input.exe" key 0x41 >/dev/null 2>&1 || e2e_fail "could not send the key"
t0=$(date +%s%3N)
e2e_wait_ms 1000 e2e_scr_gone || e2e_fail "the saver was still running a second after the key"
e2e_note "saver gone $(($(date +%s%3N) - t0)) ms after the key"
ended_cleanly "$E2E_TMP/follow.txt"

# 4. Without a virtual desktop and without a window manager, hiding the
#    closing window waits on the X server for a while: a saver closing on a
#    click is not hung, and still ends with exit code 0.
e2e_no_virtual_desktop
for n in 1 2; do
    run_saver "$E2E_TMP/bare.$n.txt"
    e2e_wait 30 xdotool search --name '^Zanthic Screen Saver$' || e2e_fail "no X window of the saver"
    sleep 1
    xdotool click 1
    t0=$(date +%s%3N)
    e2e_wait 30 e2e_scr_gone || e2e_fail "a click did not end the saver"
    ended_cleanly "$E2E_TMP/bare.$n.txt"
    e2e_note "without a window manager: gone $(($(date +%s%3N) - t0)) ms after the click, $(cat "$E2E_TMP/bare.$n.txt")"
done
