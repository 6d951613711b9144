#!/usr/bin/env bash
# Stored profiles whose font no one could draw (heights of tens of thousands
# of pixels or more, widths near +-2^31, huge escapements, absurd weights),
# with absurd speeds and a long custom text: in a preview each ends with its
# host within a second and never spins; full screen each ends on a real key
# at once.
source "$(dirname "$0")/e2e_lib.sh"

W=1024 H=768
e2e_use_virtual_desktop ZanthicHostile "${W}x${H}"
SCR_WIN=$(e2e_winpath "$ZANTHIC_SCR")

# le32 <n>: the 4 little-endian bytes of a 32-bit integer, in hex.
le32() {
    local v=$(($1 & 0xFFFFFFFF))
    printf '%02x%02x%02x%02x' $((v & 255)) $(((v >> 8) & 255)) $(((v >> 16) & 255)) $(((v >> 24) & 255))
}
# logfont <height> <width> <escapement> <orientation> <weight>: a "System" LOGFONTA.
logfont() {
    printf '%s%s%s%s%s' "$(le32 "$1")" "$(le32 "$2")" "$(le32 "$3")" "$(le32 "$4")" "$(le32 "$5")"
    printf '0000000000000000'                    # italic .. pitch and family
    printf '53797374656d%052d' 0                 # "System", zero-padded to 32 bytes
}
FOUND=997acbe73f5c5d7d2664eb7a7f8dc6acf1ef9614c7883fca9787cbbfabb5c3d9c5d6a7743854c3068b0d0ce90c7420aaa20010656b16d1eb91cd25bc
HUGE_SPEED=1a4438726510dc6a  # 5.6e206
# Each profile: name | Font | TrackingSpeed | RotationSpeed | custom text length
profiles=(
    "found case|$FOUND|$HUGE_SPEED||"
    "height 32767|$(logfont 32767 0 0 0 700)|||"
    "height -32768|$(logfont -32768 0 0 0 700)|||"
    "height 65536|$(logfont 65536 0 0 0 700)|||"
    "height 10^9|$(logfont 1000000000 0 0 0 700)|$HUGE_SPEED||"
    "width 2^31-1 at -16|$(logfont -16 2147483647 0 0 700)|||"
    "width -2^31 at -16|$(logfont -16 -2147483648 0 0 700)|||"
    "width -2^31 at 300|$(logfont 300 -2147483648 0 0 700)|||"
    "huge escapement|$(logfont -16 0 2062246950 -1396273793 400)|$HUGE_SPEED||"
    "escapement at 32767|$(logfont 32767 0 2062246950 0 400)|||"
    "weight 2^31-1|$(logfont -2048 2048 0 0 2147483647)|||"
    "speeds 1e300 and -1e300|$(logfont -16 0 0 0 400)|9c7500883ce4377e|9c7500883ce437fe|"
    "speeds NaN and inf|$(logfont -16 0 0 0 400)|000000000000f87f|000000000000f07f|"
    "20000-character text|$(logfont -16 0 0 0 400)|||20000"
)

apply() {  # <profile>
    local font track rot text
    IFS='|' read -r _ font track rot text <<<"$1"
    wine reg delete "$ZANTHIC_COMPANY_KEY" /f >/dev/null 2>&1
    e2e_set_setting Font REG_BINARY "$font"
    [ -n "$track" ] && e2e_set_setting TrackingSpeed REG_BINARY "$track"
    [ -n "$rot" ] && e2e_set_setting RotationSpeed REG_BINARY "$rot"
    if [ -n "$text" ]; then
        e2e_set_setting UseCustomText REG_DWORD 1
        e2e_set_setting CustomText REG_SZ "$(head -c "$text" /dev/zero | tr '\0' 'W')"
    fi
    return 0
}
# cpu_ticks <pid>: user and system time of a Linux process, in clock ticks.
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat" 2>/dev/null; }
# not_spinning <what>: over a second the saver used under half a core.
not_spinning() {
    local pid a b hz
    local p
    pid=""
    # The saver's own process: its command line starts with its Windows path.
    for p in $(e2e_scr_pids); do
        tr '\0' ' ' <"/proc/$p/cmdline" 2>/dev/null | grep -qiF "$SCR_WIN " && pid=$p
    done
    [ -n "$pid" ] || e2e_fail "$1: the saver is not running"
    hz=$(getconf CLK_TCK)
    a=$(cpu_ticks "$pid")
    sleep 1
    b=$(cpu_ticks "$pid")
    [ -n "$b" ] || e2e_fail "$1: the saver ended by itself"
    e2e_note "$1: $((100 * (b - a) / hz)) % of a core"
    [ $((2 * (b - a))) -lt "$hz" ] || e2e_fail "$1: spinning ($((b - a)) ticks in 1 s)"
}

HOST_FILE=""
for p in "${profiles[@]}"; do
    name=${p%%|*}
    apply "$p"

    # In a preview: drawn without spinning, gone within a second of its host.
    HOST_FILE="$E2E_TMP/host.$RANDOM.txt"
    e2e_start "$E2E_BIN/e2e_host_window.exe" "$(e2e_winpath "$HOST_FILE")" 120
    e2e_wait 30 test -s "$HOST_FILE" || e2e_fail "the host window did not appear"
    HOST=$(tr -d '\r\n' <"$HOST_FILE")
    e2e_probe run 60000 "$SCR_WIN" /p "$HOST" >"$E2E_TMP/preview.txt" &
    E2E_PIDS+=($!)
    e2e_wait 30 e2e_scr_running || e2e_fail "$name: the preview did not start"
    not_spinning "$name, preview"
    e2e_probe close "$HOST" || e2e_fail "could not close the host"
    e2e_wait 15 sh -c "! wine '$E2E_BIN/e2e_probe.exe' children $HOST >/dev/null 2>&1" ||
        e2e_fail "$name: the host did not go"
    t0=$(date +%s%3N)
    e2e_wait_ms 1000 e2e_scr_gone || e2e_fail "$name: the preview outlived its host by more than a second"
    e2e_note "$name, preview: gone $(($(date +%s%3N) - t0)) ms after its host"
    e2e_wait 10 grep -q '^exited 0 ' "$E2E_TMP/preview.txt" || e2e_fail "$name: $(cat "$E2E_TMP/preview.txt")"

    # Full screen: a real key ends it at once.
    xdotool mousemove $((W / 2)) $((H / 2))
    e2e_probe run 60000 "$SCR_WIN" /s >"$E2E_TMP/saver.txt" &
    E2E_PIDS+=($!)
    e2e_wait 30 e2e_scr_running || e2e_fail "$name: the saver did not start"
    not_spinning "$name, full screen"
    wine "$E2E_BIN/e2e_send_input.exe" key 0x41 >/dev/null 2>&1 || e2e_fail "could not send the key"
    t0=$(date +%s%3N)
    e2e_wait_ms 1000 e2e_scr_gone || e2e_fail "$name: still running a second after the key"
    e2e_note "$name, full screen: gone $(($(date +%s%3N) - t0)) ms after the key"
    e2e_wait 10 grep -q '^exited 0 ' "$E2E_TMP/saver.txt" || e2e_fail "$name: $(cat "$E2E_TMP/saver.txt")"
done
echo "hostile fonts: all checks passed"
