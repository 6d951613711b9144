#!/usr/bin/env bash
# A real key ends the running "/s" cleanly every time: gone within a second,
# exit code 0, never the watchdog's "hung" code, however long the saver ran
# before (the watchdog may be between two looks or in the middle of one when
# the key comes). Every other run is on the display itself, without a
# virtual desktop: there Wine's hiding of the closing window waits up to two
# seconds for a window manager the test display has not, which is when an
# ask of the watchdog can meet a window that is busy closing. Those runs
# may take three seconds. ZANTHIC_KEY_ENDS runs (default 12); scripts/soak.sh
# runs it hundreds of times per architecture.
source "$(dirname "$0")/e2e_lib.sh"

W=1024 H=768
runs=${ZANTHIC_KEY_ENDS:-12}
SCR_WIN=$(e2e_winpath "$ZANTHIC_SCR")

ok=0 slow=0 codes=()
for i in $(seq 1 "$runs"); do
    result="$E2E_TMP/run$i.txt"
    if [ $((i % 2)) -eq 1 ]; then
        e2e_use_virtual_desktop ZanthicKeyEnds "${W}x${H}"
        limit=1000
    else
        e2e_no_virtual_desktop
        limit=3000
    fi
    xdotool mousemove $((W / 2)) $((H / 2))
    e2e_probe run 60000 "$SCR_WIN" /s >"$result" &
    E2E_PIDS+=($!)
    e2e_wait 30 e2e_foreign window || e2e_fail "run $i: the saver did not start"
    # From just after the start to well past the watchdog's last look.
    sleep "$(awk -v r="$RANDOM" 'BEGIN { printf "%.2f", 0.3 + (r % 300) / 100 }')"
    wine "$E2E_BIN/e2e_send_input.exe" key 0x41 >/dev/null 2>&1 || e2e_fail "run $i: could not send the key"
    t0=$(date +%s%3N)
    e2e_wait_ms "$limit" e2e_scr_gone || slow=$((slow + 1))
    e2e_wait 10 grep -q '^exited ' "$result" || e2e_fail "run $i: no end after the key ($(cat "$result"))"
    code=$(awk '{print $2; exit}' "$result")
    codes+=("$code")
    [ "$code" = 0 ] && ok=$((ok + 1)) || e2e_note "run $i: exit code $code $(($(date +%s%3N) - t0)) ms after the key"
    e2e_wait 10 e2e_scr_gone || e2e_fail "run $i: the saver kept running"
done
e2e_note "key ends: $ok of $runs exited 0; $slow took longer than they may"
echo "key-ends $ok/$runs"
[ "$ok" -eq "$runs" ] || e2e_fail "$((runs - ok)) of $runs ends on a key did not exit 0: ${codes[*]}"
[ "$slow" -eq 0 ] || e2e_fail "$slow of $runs saver(s) still ran too long after the key"
echo "key ends: all checks passed"
