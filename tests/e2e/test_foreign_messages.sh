#!/usr/bin/env bash
# Messages another program posts to the running "/s" (any program of the same
# user may post to a top-level window): timer messages of the power-off,
# messages whose parameters are pointers or that only the system sends, a
# quit message, window-management commands, caption clicks and a flood of
# WM_CLOSE. None powers off before its time, crashes the saver, moves,
# sizes, hides or minimises it; it keeps covering the screen and a real key
# still ends it at once. Forged session notices (locked, disconnected) do
# not stop its drawing: the session is not. The saver is the real one built
# with a power-off seam that only writes down when it would have come.
source "$(dirname "$0")/e2e_lib.sh"

W=1024 H=768
e2e_use_virtual_desktop ZanthicForeign "${W}x${H}"
REC_SCR=$(e2e_winpath "$E2E_BIN/recording/zanthic.scr")
LOG="$E2E_TMP/poweroff.log"
export ZANTHIC_POWEROFF_LOG
ZANTHIC_POWEROFF_LOG=$(e2e_winpath "$LOG")

# covering <why>: the window is there, over the whole virtual screen, shown
# and not minimised, and the saver's process still runs.
covering() {
    local line
    line=$(e2e_foreign window) || e2e_fail "$1: the saver's window is gone"
    [ "$(e2e_field rect "$line")" = "$(e2e_field vscreen "$line")" ] || e2e_fail "$1: $line"
    [ "$(e2e_field visible "$line")" = 1 ] || e2e_fail "$1: hidden ($line)"
    [ "$(e2e_field iconic "$line")" = 0 ] || e2e_fail "$1: minimised ($line)"
    e2e_scr_running || e2e_fail "$1: the saver ended"
}
no_poweroff() { [ ! -s "$LOG" ] || e2e_fail "$1: powered off ($(cat "$LOG"))"; }

# start <result file>: the recording saver started and settled, covering.
start() {
    e2e_start_saver "$REC_SCR" "$1"
    covering "start"
}
# end_by_key <result file>: a real key ends the saver within a second, cleanly.
end_by_key() {
    wine "$E2E_BIN/e2e_send_input.exe" key 0x41 >/dev/null 2>&1 || e2e_fail "could not send the key"
    local t0
    t0=$(date +%s%3N)
    e2e_wait_ms 1000 e2e_scr_gone || e2e_fail "the saver was still running a second after the key"
    e2e_note "ended $(($(date +%s%3N) - t0)) ms after the key"
    e2e_wait 10 grep -q '^exited 0 ' "$1" || e2e_fail "the saver's end: $(cat "$1")"
}

# 1. Power-off after one hour; the tick count runs 360 times faster, so the
#    hour is ten seconds of the test. Posted timer messages before then do
#    nothing; the first after it powers off, once.
e2e_set_setting ShutDownComputer REG_DWORD 1
e2e_set_setting ShutDownComputerInterval REG_DWORD 1
export ZANTHIC_TICK_SCALE=360
t_start=$(date +%s%3N)
start "$E2E_TMP/hour.txt"
e2e_foreign post "$SAVER" 0x113 9 0 5
e2e_foreign post "$SAVER" 0x113 9 0x12345678       # a timer procedure nobody set
sleep 0.5
covering "posted WM_TIMER 9"
no_poweroff "posted WM_TIMER 9 within the hour"

cases=(
    "0x4e 0 0x10 WM_NOTIFY with a garbage pointer"
    "0x2b 0 0x10 WM_DRAWITEM with a garbage pointer"
    "0x4a 0 0x10 WM_COPYDATA with a garbage pointer"
    "0x0c 0 0x10 WM_SETTEXT with a garbage pointer"
    "0x47 0 0x10 WM_WINDOWPOSCHANGED with a garbage pointer"
    "0x24 0 0x10 WM_GETMINMAXINFO with a garbage pointer"
    "0x01 0 0x10 WM_CREATE with a garbage pointer"
    "0x02 0 0 WM_DESTROY"
    "0x82 0 0 WM_NCDESTROY"
    "0x06 0 0 WM_ACTIVATE inactive"
    "0x1c 0 0 WM_ACTIVATEAPP inactive"
    "0x12 0 0 WM_QUIT to the window"
    "0x0b 0 0 WM_SETREDRAW off"
    "0x112 0xF020 0 SC_MINIMIZE"
    "0x112 0xF023 0 SC_MINIMIZE with low bits"
    "0x112 0xF010 0 SC_MOVE"
    "0x112 0xF012 0 SC_MOVE from the caption"
    "0x112 0xF000 0 SC_SIZE"
    "0x112 0xF008 0 SC_SIZE from a corner"
    "0x112 0xF030 0 SC_MAXIMIZE"
    "0x112 0xF120 0 SC_RESTORE"
    "0x112 0xF060 0 SC_CLOSE"
    "0x112 0xF100 0x20 SC_KEYMENU"
    "0x112 0xF040 0 SC_NEXTWINDOW"
    "0x112 0xF130 0 SC_TASKLIST"
    "0xa1 2 0x01000100 WM_NCLBUTTONDOWN on the caption"
    "0xa1 17 0x01000100 WM_NCLBUTTONDOWN on a corner"
    "0xa3 2 0x01000100 WM_NCLBUTTONDBLCLK on the caption"
)
for c in "${cases[@]}"; do
    read -r msg wp lp what <<<"$c"
    # The system itself refuses to post some messages that carry pointers.
    if ! e2e_foreign post "$SAVER" "$msg" "$wp" "$lp"; then
        e2e_note "$what: the system refuses to post it"
        continue
    fi
    sleep 0.3
    covering "$what"
    e2e_note "$what: still covering the screen"
done
e2e_foreign quit "$SAVER" || e2e_fail "could not post the thread's quit"
sleep 0.3
covering "WM_QUIT to the thread"
e2e_foreign flood "$SAVER" 2000 >"$E2E_TMP/flood.txt" || e2e_fail "the WM_CLOSE flood could not post"
covering "a WM_CLOSE flood ($(cat "$E2E_TMP/flood.txt"))"
e2e_note "WM_CLOSE flood: $(cat "$E2E_TMP/flood.txt"), still covering the screen"
no_poweroff "the posted messages"

# The hour passes (ten seconds after the start): the next timer message,
# even a posted one, finds it over.
while [ $(($(date +%s%3N) - t_start)) -lt 11500 ]; do sleep 0.2; done
no_poweroff "before any timer message after the hour"
e2e_foreign post "$SAVER" 0x113 9 0 3
e2e_wait 5 test -s "$LOG" || e2e_fail "no power-off after the hour"
[ "$(grep -c poweroff "$LOG")" -eq 1 ] || e2e_fail "more than one power-off: $(cat "$LOG")"
e2e_note "power-off after the hour: $(cat "$LOG")"
covering "after the power-off"
end_by_key "$E2E_TMP/hour.txt"

# 2. Session notices any program can send: the ring goes on turning after
#    each, as the session under test is neither locked nor away.
drawing() {
    e2e_screenshot "$E2E_TMP/a.png"
    sleep 1
    e2e_screenshot "$E2E_TMP/b.png"
    local changed
    changed=$(compare -metric AE "$E2E_TMP/a.png" "$E2E_TMP/b.png" null: 2>&1 | awk '{print int($1)}')
    [ "${changed:-0}" -gt 0 ] || e2e_fail "$1: the screen stood still for a second ($changed pixels changed)"
    e2e_note "$1: $changed pixels changed in a second"
}
rm -f "$LOG"
unset ZANTHIC_TICK_SCALE
start "$E2E_TMP/session.txt"
drawing "before any notice"
for notice in "7 WTS_SESSION_LOCK" "4 WTS_REMOTE_DISCONNECT" "2 WTS_CONSOLE_DISCONNECT"; do
    read -r change what <<<"$notice"
    e2e_foreign post "$SAVER" 0x2b1 "$change" 0 || e2e_fail "could not post $what"
    e2e_foreign send "$SAVER" 0x2b1 "$change" 0 || e2e_fail "could not send $what"
    sleep 0.3
    covering "a forged $what"
    drawing "a forged $what"
done
end_by_key "$E2E_TMP/session.txt"

# 3. A thousand hours in real time: posted timer messages never power off.
rm -f "$LOG"
unset ZANTHIC_TICK_SCALE
e2e_set_setting ShutDownComputerInterval REG_DWORD 1000
start "$E2E_TMP/long.txt"
e2e_foreign post "$SAVER" 0x113 9 0 50
sleep 0.5
no_poweroff "posted WM_TIMER 9 with 1000 hours"
covering "posted WM_TIMER 9 with 1000 hours"
end_by_key "$E2E_TMP/long.txt"
echo "e2e_foreign messages: all checks passed"
