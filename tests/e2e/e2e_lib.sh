# Shared by the end-to-end scripts. CTest gives ZANTHIC_SCR (the built saver),
# E2E_BIN (this folder's helper programs); test.sh gives DISPLAY and WINEPREFIX.
set -uo pipefail
: "${ZANTHIC_SCR:?}" "${E2E_BIN:?}" "${DISPLAY:?}" "${WINEPREFIX:?}"
export WINEDEBUG=-all
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/wine-env.sh"
E2E_TMP=$(mktemp -d /tmp/zanthic-e2e.XXXXXX)
E2E_PIDS=()

e2e_fail() { echo "FAIL: $*" >&2; exit 1; }
e2e_note() { echo "-- $*"; }

e2e_cleanup() {
    local p
    for p in "${E2E_PIDS[@]}"; do kill "$p" 2>/dev/null; done
    e2e_kill_scr
    e2e_no_virtual_desktop
    e2e_no_dpi
    wine reg delete "$ZANTHIC_COMPANY_KEY" /f >/dev/null 2>&1
    rm -rf "$E2E_TMP"
}
trap e2e_cleanup EXIT

# Linux pids of the processes that run or name the saver, in this test's
# prefix only (other test runs on the machine have their own).
e2e_scr_pids() { wine_env_pids 'zanthic\.scr'; }
e2e_kill_scr() { local p; for p in $(e2e_scr_pids); do kill -9 "$p" 2>/dev/null; done; }

# e2e_wait <seconds> <command...>: true as soon as the command succeeds.
e2e_wait() {
    local limit=$1; shift
    local end=$((SECONDS + limit))
    while [ $SECONDS -le $end ]; do
        "$@" >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    return 1
}

# e2e_wait_ms <milliseconds> <command...>: e2e_wait with a finer limit.
e2e_wait_ms() {
    local limit=$1; shift
    local end=$(($(date +%s%3N) + limit))
    while :; do
        "$@" >/dev/null 2>&1 && return 0
        [ "$(date +%s%3N)" -lt "$end" ] || return 1
        sleep 0.05
    done
}

e2e_scr_running() { [ -n "$(e2e_scr_pids)" ]; }
e2e_scr_gone() { [ -z "$(e2e_scr_pids)" ]; }

# Runs one Windows program in the shared virtual desktop, in the background.
e2e_start() { wine "$@" >"$E2E_TMP/wine.$RANDOM.log" 2>&1 & E2E_PIDS+=($!); }

# e2e_use_virtual_desktop <name> <WxH>: a Wine virtual desktop for every
# program of the test (keys from SendInput then reach the foreground window),
# taken down again when the test ends. A name of the test's own, so that
# nothing of an earlier test's desktop is reused.
E2E_DESKTOP=""
e2e_use_virtual_desktop() {
    E2E_DESKTOP=$1
    wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /t REG_SZ /d "$1" /f >/dev/null 2>&1
    wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v "$1" /t REG_SZ /d "$2" /f >/dev/null 2>&1
}
e2e_no_virtual_desktop() {
    [ -n "$E2E_DESKTOP" ] || return 0
    wine reg delete 'HKCU\Software\Wine\Explorer' /v Desktop /f >/dev/null 2>&1
    wine reg delete 'HKCU\Software\Wine\Explorer\Desktops' /v "$E2E_DESKTOP" /f >/dev/null 2>&1
    E2E_DESKTOP=""
}

# e2e_set_dpi <dpi>: the screen's DPI for the programs started from now on
# (Wine reads LogPixels when a program starts), removed when the test ends.
E2E_DPI_KEY='HKCU\Control Panel\Desktop'
E2E_DPI_SET=""
e2e_set_dpi() {
    E2E_DPI_SET=1
    wine reg add "$E2E_DPI_KEY" /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1
}
e2e_no_dpi() {
    [ -n "$E2E_DPI_SET" ] || return 0
    wine reg delete "$E2E_DPI_KEY" /v LogPixels /f >/dev/null 2>&1
    E2E_DPI_SET=""
}

# e2e_set_setting <name> <type> <data>: one value of the saver's settings.
e2e_set_setting() {
    wine reg add "$ZANTHIC_SETTINGS_KEY" /v "$1" /t "$2" /d "$3" /f >/dev/null 2>&1
}

# e2e_foreign <args...>: the program that acts on the saver's window from
# outside (see foreign.cpp), output without CRs.
e2e_foreign() { wine "$E2E_BIN/e2e_foreign.exe" "$@" 2>/dev/null | tr -d '\r'; }
# e2e_field <name> <line>: the value of " name=value" in a helper's line.
e2e_field() { sed -nE "s/.* $1=([^ ]*).*/\1/p" <<<"$2"; }

# e2e_start_saver <saver> <result file> [ms]: the saver (a Windows path)
# started in "/s" as the system starts it, the pointer in the middle of the
# test's W x H screen, from a waiter that writes down its end into the file
# (waiting at most ms, default 120000), and settled; SAVER is then its window.
e2e_start_saver() {
    xdotool mousemove $((W / 2)) $((H / 2))
    e2e_probe run "${3:-120000}" "$1" /s >"$2" &
    E2E_PIDS+=($!)
    e2e_wait 30 e2e_foreign window || e2e_fail "the saver did not start"
    sleep 1
    SAVER=$(e2e_foreign window | awk '{print $2}')
}

e2e_screenshot() { import -window root "$1" 2>/dev/null; }

# Windows path of a Unix file, for arguments to Windows programs.
e2e_winpath() { winepath -w "$1" 2>/dev/null; }

# e2e_probe <args...>: the Windows-side probe (see probe.cpp), output without CRs.
# Wine's launcher now and then fails to start a program on a busy machine
# ("Application could not be started"): the probe is tried again then.
e2e_probe() {
    local out rc try
    for try in 1 2 3; do
        out=$(
            wine "$E2E_BIN/e2e_probe.exe" "$@" 2>/dev/null | tr -d '\r'
            exit "${PIPESTATUS[0]}"
        )
        rc=$?
        case "$out" in
            *"could not be started"* | *"ShellExecuteEx failed"*) sleep 0.5 ;;
            *)
                [ -z "$out" ] || printf '%s\n' "$out"
                return "$rc"
                ;;
        esac
    done
    return 1
}
