#!/usr/bin/env bash
# Another program acting directly on the running "/s" window: moving, sizing,
# pushing it down the z-order or out of the top-most band, putting its own
# top-most window over it, or turning its drawing off with a sent
# WM_SETREDRAW. The saver stays over the whole virtual screen, shown and on
# top, within a frame; a real key still ends it at once. Hiding (ShowWindow
# or ShowWindowAsync with SW_HIDE) or minimising it takes the activation
# away (the system activates another window), which ends a saver as a key
# does: it ends cleanly, at once.
source "$(dirname "$0")/e2e_lib.sh"

W=1024 H=768
e2e_use_virtual_desktop ZanthicCover "${W}x${H}"
SCR_WIN=$(e2e_winpath "$ZANTHIC_SCR")

# ended_cleanly <result file> <what>: gone within a second, exit code 0.
ended_cleanly() {
    e2e_wait_ms 1000 e2e_scr_gone || e2e_fail "$2: still running a second later"
    e2e_wait 10 grep -q '^exited 0 ' "$1" || e2e_fail "$2: the saver's end: $(cat "$1")"
}

e2e_start_saver "$SCR_WIN" "$E2E_TMP/held.txt"
for how in move size bottom notopmost above redraw-off; do
    out=$(e2e_foreign uncover "$SAVER" "$how") || e2e_fail "$how: could not act on the window"
    [ "${out##* later }" = covering ] || e2e_fail "$how: not covering a frame later ($out)"
    e2e_scr_running || e2e_fail "$how: the saver ended"
    e2e_note "$how: $out"
done
# Still drawing: the clock's pixels come back where it is.
sleep 0.5
e2e_screenshot "$E2E_TMP/after.png"
lit=$(convert "$E2E_TMP/after.png" -fuzz 25% -fill white -opaque '#ff0000' -fill black +opaque white \
    -format '%[fx:int(mean*w*h+0.5)]' info: 2>/dev/null)
[ "${lit:-0}" -gt 100 ] || e2e_fail "nothing of the clock drawn after the manipulations ($lit pixels)"
e2e_note "clock drawn over $lit pixels after them"
wine "$E2E_BIN/e2e_send_input.exe" key 0x41 >/dev/null 2>&1 || e2e_fail "could not send the key"
ended_cleanly "$E2E_TMP/held.txt" "a key after the manipulations"

# Hiding or minimising the active window makes the system activate another:
# where it does, the saver ends as on a key; where it does not, the saver
# is back over the screen within a frame. Never running uncovered.
for how in hide hide-async minimize; do
    e2e_start_saver "$SCR_WIN" "$E2E_TMP/$how.txt"
    out=$(e2e_foreign uncover "$SAVER" "$how")
    if e2e_wait_ms 1000 e2e_scr_gone; then
        e2e_wait 10 grep -q '^exited 0 ' "$E2E_TMP/$how.txt" || e2e_fail "$how: the saver's end: $(cat "$E2E_TMP/$how.txt")"
        e2e_note "$how: ended as on a key ($out)"
        continue
    fi
    [ "${out##* later }" = covering ] || e2e_fail "$how: running, but not covering a frame later ($out)"
    state=$(e2e_foreign window)
    [ "$(sed -nE 's/.* visible=([01]) iconic=([01]).*/\1\2/p' <<<"$state")" = 10 ] || e2e_fail "$how: $state"
    e2e_note "$how: $out"
    wine "$E2E_BIN/e2e_send_input.exe" key 0x41 >/dev/null 2>&1 || e2e_fail "could not send the key"
    ended_cleanly "$E2E_TMP/$how.txt" "a key after $how"
done
echo "cover: all checks passed"
