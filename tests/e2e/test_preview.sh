#!/usr/bin/env bash
# The preview mode against a host window of another program: the saver puts
# one child window over the host's whole client area, lives exactly as long
# as its host, and leaves nothing running when there is no host.
#
# What the child draws is not read here: Wine 8 gives a process's paint DC for
# a child of another process's window no X drawable, so nothing it draws there
# reaches the screen. The drawing, in the stored colours, is proved by the
# clock window's own tests with the same launcher inside the test program.
source "$(dirname "$0")/e2e_lib.sh"

SCR_WIN=$(e2e_winpath "$ZANTHIC_SCR")
HOST="" HOST_FILE=""

# start_host <seconds>: a host window that lives that long; sets HOST and HOST_FILE.
start_host() {
    HOST_FILE="$E2E_TMP/host.$RANDOM.txt"
    e2e_start "$E2E_BIN/e2e_host_window.exe" "$(e2e_winpath "$HOST_FILE")" "$1"
    e2e_wait 30 test -s "$HOST_FILE" || e2e_fail "the host window did not appear"
    HOST=$(tr -d '\r\n' <"$HOST_FILE")
}
host_alive() { e2e_probe children "$1" >/dev/null; }
host_dead() { ! host_alive "$1"; }
# The saver's child of the host: text "Preview", made by another process.
preview_line() {
    local out host_pid
    out=$(e2e_probe children "$1") || return 1
    host_pid=$(sed -nE 's/^client .* pid=([0-9]+)$/\1/p' <<<"$out")
    grep -E ' text=Preview$' <<<"$out" | grep -v " pid=$host_pid " | head -1 | grep .
}

check_preview() {  # <how the handle was given>
    local how=$1 line client
    e2e_wait 30 preview_line "$HOST" || e2e_fail "$how: no preview window inside the host"
    line=$(preview_line "$HOST")
    client=$(e2e_probe children "$HOST" | sed -nE 's/^client ([0-9]+) ([0-9]+) .*/0,0,\1,\2/p')
    e2e_note "$how: $line"
    [ "$(e2e_probe children "$HOST" | grep -c ' text=Preview$')" -eq 1 ] || e2e_fail "$how: more than one preview window"
    [ "$(e2e_field rect "$line")" = "$client" ] || e2e_fail "$how: child covers $(e2e_field rect "$line"), client is $client"
    [ "$(e2e_field visible "$line")" = 1 ] || e2e_fail "$how: the preview window is hidden"
    local style=$((16#$(e2e_field style "$line")))
    [ $((style & 0x40000000)) -ne 0 ] || e2e_fail "$how: not a child window"
    [ $((style & 0x80000000)) -eq 0 ] || e2e_fail "$how: a popup window"
    e2e_scr_running || e2e_fail "$how: the saver is not running"
}

# Both forms of the handle; the host goes by closing its window, then by its
# process dying. Either way the saver must be gone within a second.
for form in two-args colon; do
    start_host 120
    if [ "$form" = two-args ]; then e2e_start "$ZANTHIC_SCR" /p "$HOST"; else e2e_start "$ZANTHIC_SCR" "/p:$HOST"; fi
    check_preview "$form"
    if [ "$form" = two-args ]; then
        e2e_probe close "$HOST" || e2e_fail "could not close the host"
    else
        host_pid=$(pgrep -af "e2e_host_window\.exe .*$(basename "$HOST_FILE")" | grep -v '^[0-9]* start\.exe' |
            awk '{print $1; exit}')
        [ -n "$host_pid" ] || e2e_fail "host process not found"
        kill -9 "$host_pid"
    fi
    # Without a window manager Wine first waits up to 2 s for the host's X
    # window to be withdrawn; the host is gone once its handle is.
    e2e_wait 15 host_dead "$HOST" || e2e_fail "$form: the host window did not go"
    t0=$(date +%s%3N)
    e2e_wait_ms 1000 e2e_scr_gone || e2e_fail "$form: the saver outlived its host by more than a second"
    e2e_note "$form: saver gone at most $(($(date +%s%3N) - t0)) ms after its host"
done

# No usable host: the saver ends at once and by itself, showing nothing.
start_host 1
e2e_wait 30 host_dead "$HOST" || e2e_fail "the short-lived host did not end"
for args in "/p 0" "/p:0" "/p" "/p $HOST" "/p:$HOST"; do
    # shellcheck disable=SC2086
    result=$(e2e_probe run 1000 "$SCR_WIN" $args)
    e2e_note "$args: $result"
    [[ $result == exited\ 0\ * ]] || e2e_fail "$args: the saver did not end within a second ($result)"
done
e2e_scr_gone || e2e_fail "a saver process was left running"
echo "preview: all checks passed"
