#!/usr/bin/env bash
# Faults from outside: a preview host destroyed while the clock paints, a
# preview or full-screen saver whose thread stops answering, the display
# size changing under the saver, and /p with the desktop window's handle.
source "$(dirname "$0")/e2e_lib.sh"

W=1024 H=768
e2e_use_virtual_desktop ZanthicFaults "${W}x${H}"
SCR_WIN=$(e2e_winpath "$ZANTHIC_SCR")

start_host() {
    HOST_FILE="$E2E_TMP/host.$RANDOM.txt"
    e2e_start "$E2E_BIN/e2e_host_window.exe" "$(e2e_winpath "$HOST_FILE")" 120
    e2e_wait 30 test -s "$HOST_FILE" || e2e_fail "the host window did not appear"
    HOST=$(tr -d '\r\n' <"$HOST_FILE")
}
host_gone() { ! wine "$E2E_BIN/e2e_probe.exe" children "$HOST" >/dev/null 2>&1; }
preview_child() {
    e2e_probe children "$HOST" | grep ' text=Preview$' | sed -nE 's/^child ([0-9]+) .*/\1/p' | head -1 | grep .
}
# gone_with_host <what> <result file>: the host goes; the saver follows within a second.
gone_with_host() {
    e2e_probe close "$HOST" || e2e_fail "$1: could not close the host"
    e2e_wait 15 host_gone || e2e_fail "$1: the host did not go"
    local t0
    t0=$(date +%s%3N)
    e2e_wait_ms 1000 e2e_scr_gone || e2e_fail "$1: the preview outlived its host by more than a second"
    e2e_note "$1: gone $(($(date +%s%3N) - t0)) ms after its host"
    e2e_wait 10 grep -q '^exited 0 ' "$2" || e2e_fail "$1: $(cat "$2")"
}

# 1. The host destroyed while the clock paints (large glyphs, so each frame
#    takes a while), at a different moment each time.
e2e_set_setting Font REG_BINARY "$(printf '00f8ffff000000000000000000000000bc020000%016d53797374656d%052d' 0 0)"
for delay in 0.05 0.13 0.31 0.57 0.9; do
    start_host
    e2e_probe run 60000 "$SCR_WIN" /p "$HOST" >"$E2E_TMP/paint.txt" &
    E2E_PIDS+=($!)
    e2e_wait 30 preview_child || e2e_fail "no preview in the host"
    sleep "$delay"
    gone_with_host "host destroyed ${delay}s into the preview" "$E2E_TMP/paint.txt"
done
wine reg delete "$ZANTHIC_COMPANY_KEY" /f >/dev/null 2>&1

# 2. The clock's thread stops answering (suspended from outside) and the
#    host's process ends. (A host that closes its window itself would wait on
#    the stuck thread to destroy the child it holds, so the host is killed.)
start_host
e2e_probe run 60000 "$SCR_WIN" /p "$HOST" >"$E2E_TMP/stuck.txt" &
E2E_PIDS+=($!)
e2e_wait 30 preview_child || e2e_fail "no preview in the host"
e2e_foreign suspend "$(preview_child)" || e2e_fail "could not suspend the preview's thread"
# Every process of this host (its launchers too): named by its handle file.
for p in $(pgrep -f "e2e_host_window\.exe .*$(basename "$HOST_FILE")"); do kill -9 "$p"; done
e2e_wait 15 host_gone || e2e_fail "the host did not go"
t0=$(date +%s%3N)
e2e_wait_ms 1000 e2e_scr_gone || e2e_fail "the stuck preview outlived its host by more than a second"
e2e_note "host killed while the preview's thread is stuck: gone $(($(date +%s%3N) - t0)) ms after it"
e2e_wait 10 grep -q '^exited 0 ' "$E2E_TMP/stuck.txt" || e2e_fail "stuck preview: $(cat "$E2E_TMP/stuck.txt")"

# 3. /p with the desktop window, as its handle and as numbers that name it.
desk=$(wine "$E2E_BIN/e2e_foreign.exe" desktop 2>/dev/null | tr -d '\r')
[ -n "$desk" ] || e2e_fail "no desktop handle"
for h in "$desk" $((desk - 4294967296)) $(((desk & 0xFFFF) - 65536)) $((desk & 0xFFFF)) \
    $((desk + 4294967296)); do
    result=$(e2e_probe run 1000 "$SCR_WIN" /p "$h")
    e2e_note "/p $h (the desktop is $desk): $result"
    [[ $result == exited\ 0\ * ]] || e2e_fail "/p $h: the saver did not end at once ($result)"
done
e2e_scr_gone || e2e_fail "a saver process was left running"

# 4. Full screen, the display size changes under the saver: it covers the
#    new screen and a key still ends it.
xdotool mousemove $((W / 2)) $((H / 2))
e2e_probe run 60000 "$SCR_WIN" /s >"$E2E_TMP/display.txt" &
E2E_PIDS+=($!)
e2e_wait 30 e2e_foreign window || e2e_fail "the saver did not start"
sleep 1
if e2e_foreign display 800 600 >/dev/null; then
    e2e_wait 10 sh -c "wine '$E2E_BIN/e2e_foreign.exe' window | grep -q 'rect=0,0,800,600 vscreen=0,0,800,600 visible=1 iconic=0'" ||
        e2e_fail "the saver does not cover the new screen: $(e2e_foreign window)"
    e2e_note "display now 800x600: $(e2e_foreign window)"
    e2e_foreign display "$W" "$H" >/dev/null
    e2e_wait 10 sh -c "wine '$E2E_BIN/e2e_foreign.exe' window | grep -q 'rect=0,0,$W,$H vscreen=0,0,$W,$H visible=1'" ||
        e2e_fail "the saver does not cover the restored screen: $(e2e_foreign window)"
else
    e2e_fail "the display size could not be changed"
fi
wine "$E2E_BIN/e2e_send_input.exe" key 0x41 >/dev/null 2>&1
e2e_wait_ms 1000 e2e_scr_gone || e2e_fail "still running a second after the key"
e2e_wait 10 grep -q '^exited 0 ' "$E2E_TMP/display.txt" || e2e_fail "display change: $(cat "$E2E_TMP/display.txt")"

# 5. Full screen, the saver's thread stops answering: a key gives the screen
#    back within about a second all the same.
e2e_start_saver "$SCR_WIN" "$E2E_TMP/hung.txt" 60000
e2e_foreign suspend "$SAVER" || e2e_fail "could not suspend the saver's thread"
sleep 1.5
e2e_scr_running || e2e_fail "the stuck saver ended without input"
wine "$E2E_BIN/e2e_send_input.exe" key 0x41 >/dev/null 2>&1
t0=$(date +%s%3N)
e2e_wait_ms 2000 e2e_scr_gone || e2e_fail "the stuck saver kept the screen after a key"
e2e_note "stuck saver gone $(($(date +%s%3N) - t0)) ms after the key: $(cat "$E2E_TMP/hung.txt")"
echo "faults: all checks passed"
