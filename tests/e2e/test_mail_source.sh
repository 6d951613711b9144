#!/usr/bin/env bash
# With notifications on (the default), Wine's own Simple MAPI library and no
# Outlook, the real saver chooses Simple MAPI: its mail icon sits in the
# primary monitor's bottom-right corner. With notifications off there is none.
source "$(dirname "$0")/e2e_lib.sh"

W=1024 H=768
e2e_use_virtual_desktop ZanthicMail "${W}x${H}"
SCR_WIN=$(e2e_winpath "$ZANTHIC_SCR")

# mail_icon <result file>: the saver's mail icon control, as the probe lists it.
mail_icon() {
    local hwnd
    hwnd=$(e2e_probe find "Zanthic Screen Saver") || return 1
    e2e_probe children "$hwnd" | grep -E 'class=Static text=mail$' >"$1"
}
run_saver() {
    xdotool mousemove $((W / 2)) $((H / 2))
    e2e_probe run 120000 "$SCR_WIN" /s >"$1" &
    E2E_PIDS+=($!)
    e2e_wait 30 e2e_probe find "Zanthic Screen Saver" || e2e_fail "the saver's window did not appear"
}
stop_saver() {
    # A key ends it (another program's WM_CLOSE would be ignored).
    wine "$E2E_BIN/e2e_send_input.exe" key 0x41 >/dev/null 2>&1 || e2e_fail "could not send the key"
    e2e_wait 30 e2e_scr_gone || e2e_fail "the saver did not end"
    e2e_wait 10 grep -q '^exited 0 ' "$1" || e2e_fail "the saver's end: $(cat "$1")"
}

# No Outlook in this prefix, so the choice is Simple MAPI.
wine reg query 'HKCR\Outlook.Application' >/dev/null 2>&1 && e2e_fail "an Outlook class is registered"

run_saver "$E2E_TMP/on.txt"
e2e_wait 20 mail_icon "$E2E_TMP/icon.txt" || e2e_fail "no mail icon with Wine's Simple MAPI"
grep -q "visible=1 .* rect=$((W - 32)),$((H - 32)),$W,$H " "$E2E_TMP/icon.txt" ||
    e2e_fail "the mail icon is not in the bottom-right corner: $(cat "$E2E_TMP/icon.txt")"
e2e_note "mail icon: $(cat "$E2E_TMP/icon.txt")"
stop_saver "$E2E_TMP/on.txt"

e2e_set_setting ShowNewMailNotification REG_DWORD 0
run_saver "$E2E_TMP/off.txt"
sleep 2
mail_icon "$E2E_TMP/none.txt" && e2e_fail "a mail icon with notifications off"
e2e_note "no mail icon with notifications off"
stop_saver "$E2E_TMP/off.txt"
