# Shared by the installer tests. CTest (release/CMakeLists.txt) gives
# ZANTHIC_INSTALLER, ZANTHIC_VERSION, ZANTHIC_SCR_I686, ZANTHIC_SCR_X86_64,
# ZANTHIC_TEXTS, ZANTHIC_UNINSTALL_EXE (what makensis takes besides),
# E2E_BIN (the i686 helper programs, which run in both kinds of prefix) and
# MAKENSIS. Each test installs into Wine prefixes of its own and looks at a
# display of its own (nothing else draws there), made here and removed at
# its end.
set -uo pipefail
: "${ZANTHIC_INSTALLER:?}" "${ZANTHIC_VERSION:?}" "${ZANTHIC_SCR_I686:?}" "${ZANTHIC_SCR_X86_64:?}"
: "${E2E_BIN:?}" "${MAKENSIS:?}" "${ZANTHIC_TEXTS:?}" "${ZANTHIC_UNINSTALL_EXE:?}"
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/wine-env.sh"
wine_env_start_xvfb || { echo "FAIL: no display" >&2; exit 1; }
trap wine_env_cleanup EXIT

UNINSTALL_KEY='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Zanthic Screen Saver'
DESKTOP_KEY='HKCU\Control Panel\Desktop'
SCR_NATIVE='C:\windows\system32\zanthic.scr'
SCR_WOW64='C:\windows\syswow64\zanthic.scr'

# release_prefix <win64|win32>: a fresh prefix of that kind becomes
# WINEPREFIX; the end-to-end library is then loaded against it.
release_prefix() {
    local t0=$SECONDS
    wine_env_make_prefix "$1"
    # The saver's windows go without the unmanaged-window wait.
    wine reg add 'HKCU\Software\Wine\AppDefaults\zanthic.scr\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
    wineserver -w
    [ -d "$WINEPREFIX/drive_c/windows/system32" ] || { echo "FAIL: no $1 prefix" >&2; exit 1; }
    if [ "$1" = win64 ]; then REG_VIEW=/reg:64; else REG_VIEW=""; fi
    ZANTHIC_SCR=$WINEPREFIX/drive_c/windows/system32/zanthic.scr
    export ZANTHIC_SCR
    source "$(dirname "${BASH_SOURCE[0]}")/../e2e/e2e_lib.sh"
    trap release_cleanup EXIT
    e2e_note "fresh $1 prefix in $((SECONDS - t0)) s"
}
release_cleanup() {
    e2e_cleanup
    wine_env_cleanup
}

# cancel_setup_message <exe> <what> <pattern>: an installer run
# interactively; fails unless the message it shows has a text matching the
# pattern, then cancels the message. Returns the installer's exit code.
cancel_setup_message() {
    local setup box text
    wine "$1" >/dev/null 2>&1 &
    setup=$!
    E2E_PIDS+=($setup)
    e2e_wait 60 e2e_probe window "Zanthic Screen Saver Setup" || e2e_fail "$2: Setup showed no message"
    box=$(e2e_probe window "Zanthic Screen Saver Setup" | cut -d' ' -f2)
    text=$(e2e_probe children "$box" | tr -d '\r' | tr '\n' ' ')
    grep -q "text=$3" <<<"$text" || e2e_fail "$2: the message says: $text"
    e2e_probe close "$box" || e2e_fail "$2: could not cancel the message"
    wait "$setup"
}

# reg_value <key> <name> [view]: the value's data, or false when it is missing.
reg_value() {
    local out
    out=$(wine reg query "$1" /v "$2" ${3-$REG_VIEW} 2>/dev/null | tr -d '\r') || return 1
    awk -v name="$2" '{
        for (i = 2; i <= NF; i++) if ($i ~ /^REG_/) break
        if (i > NF) next
        n = $1; for (j = 2; j < i; j++) n = n " " $j
        if (n != name) next
        d = $(i + 1); for (j = i + 2; j <= NF; j++) d = d " " $j
        print d; found = 1
    } END { exit !found }' <<<"$out"
}
reg_key_exists() { wine reg query "$1" ${2-$REG_VIEW} >/dev/null 2>&1; }

# expect_value <key> <name> <data> <what>
expect_value() {
    local got
    got=$(reg_value "$1" "$2") || e2e_fail "$4: no value $2 under $1"
    [ "$got" = "$3" ] || e2e_fail "$4: $2 is \"$got\", expected \"$3\""
}
expect_no_value() { ! reg_value "$1" "$2" >/dev/null || e2e_fail "$3: $2 under $1 is still there"; }

# run_setup <exe> <args...>: runs an installer and waits for it; fails
# unless it ends with exit code 0 (or $SETUP_CODE). Prints its time. Through
# wine itself, not the probe: NSIS takes /S only unquoted, and the probe
# quotes every argument.
run_setup() {
    local exe=$1 t0 rc; shift
    t0=$(date +%s%3N)
    timeout 120 wine "$exe" "$@" >/dev/null 2>&1
    rc=$?
    [ "$rc" -eq "${SETUP_CODE:-0}" ] || e2e_fail "$(basename "$exe") $*: exit code $rc, expected ${SETUP_CODE:-0}"
    e2e_note "$(basename "$exe") $*: exit code $rc in $(($(date +%s%3N) - t0)) ms"
}

# make_installer <version a.b.c> <i686 saver> <x86_64 saver> <out>: an
# installer of that version from this script, around other savers.
make_installer() {
    local v=$1 quad
    quad=$(sed -E 's/^([0-9]+)\.([0-9]+)\.([0-9]+)$/\1.\2.0.\3/' <<<"$v")
    "$MAKENSIS" -V1 -DVERSION="$v" -DVERSION_QUAD="$quad" -DSCR_I686="$2" -DSCR_X86_64="$3" \
        -DTEXTS="$ZANTHIC_TEXTS" -DUNINSTALL_EXE="$ZANTHIC_UNINSTALL_EXE" -DOUTFILE="$4" "$(dirname "${BASH_SOURCE[0]}")/../../release/zanthic.nsi" >/dev/null ||
        e2e_fail "could not make the $v installer"
}

# uninstall <args...>: the uninstaller the entry names, called directly as
# a script calls it: when it returns, everything is gone.
uninstall() {
    local cmd dir t0 rc
    cmd=$(reg_value "$UNINSTALL_KEY" UninstallString) || e2e_fail "no uninstall entry"
    cmd=${cmd#\"} cmd=${cmd%\"}
    dir=$(dirname "$(winepath -u "$cmd" 2>/dev/null)")
    t0=$(date +%s%3N)
    timeout 60 wine "$cmd" "$@" >/dev/null 2>&1
    rc=$?
    [ "$rc" -eq 0 ] || e2e_fail "the uninstaller $*: exit code $rc"
    uninstalled "$dir" || e2e_fail "the uninstaller $* returned before it was done: $(ls "$dir" 2>/dev/null)"
    e2e_note "uninstall $*: all gone when it returned, in $(($(date +%s%3N) - t0)) ms"
}
uninstalled() { [ ! -e "$1" ] && ! reg_key_exists "$UNINSTALL_KEY"; }

# uninstall_quiet: the entry's quiet uninstall, as a deployment script runs
# it from a batch file: when it returns, everything is gone.
uninstall_quiet() {
    local cmd dir t0 rc
    cmd=$(reg_value "$UNINSTALL_KEY" QuietUninstallString) || e2e_fail "no quiet uninstall in the entry"
    dir=$(reg_value "$UNINSTALL_KEY" InstallLocation) || e2e_fail "no install location in the entry"
    [[ $cmd == "\"$dir\\uninstall.exe\" /S" ]] || e2e_fail "quiet uninstall: $cmd"
    printf '%s %s\r\nexit /b %%errorlevel%%\r\n' "$cmd" "$*" >"$WINEPREFIX/drive_c/uninstall-quiet.bat"
    t0=$(date +%s%3N)
    timeout 60 wine cmd /c 'C:\uninstall-quiet.bat' >/dev/null 2>&1
    rc=$?
    [ "$rc" -eq 0 ] || e2e_fail "the quiet uninstall $*: exit code $rc"
    uninstalled "$(unix_of "$dir")" ||
        e2e_fail "the quiet uninstall returned before it was done: $(ls "$(unix_of "$dir")" 2>/dev/null)"
    e2e_note "quiet uninstall $*: all gone when it returned, in $(($(date +%s%3N) - t0)) ms"
}

# Unix path of a file in the prefix's C: drive, from its Windows path.
unix_of() { local p=${1#C:\\}; echo "$WINEPREFIX/drive_c/${p//\\//}"; }

# expect_file <windows path> <built file> <what>: installed, byte for byte.
expect_file() {
    cmp -s "$(unix_of "$1")" "$2" || e2e_fail "$3: $1 is not $2"
}

# The installed saver in each mode the system starts it with.
SCREEN_W=1024 SCREEN_H=768
red_pixels() {
    local png="$E2E_TMP/shot.$RANDOM.png" n
    e2e_screenshot "$png" || return 1
    n=$(convert "$png" -fuzz 20% -fill white -opaque '#ff0000' -fill black +opaque white \
        -format '%[fx:int(mean*w*h+0.5)]' info: 2>/dev/null)
    rm -f "$png"
    echo "${n:-0}"
}
clock_drawn() { [ "$(red_pixels)" -gt 300 ]; }
no_clock() { [ "$(red_pixels)" -lt 20 ]; }

# check_run_saver <windows path>: "/s" draws the clock full screen (the
# default red) and a click ends it with exit code 0.
check_run_saver() {
    local res="$E2E_TMP/run.$RANDOM.txt"
    no_clock || e2e_fail "$1 /s: the screen is not black before the start"
    xdotool mousemove $((SCREEN_W / 2)) $((SCREEN_H / 2))
    e2e_probe run 60000 "$1" /s >"$res" &
    E2E_PIDS+=($!)
    e2e_wait 30 clock_drawn || e2e_fail "$1 /s: no clock on the screen"
    sleep 1
    xdotool click 1
    e2e_wait 15 grep -q '^exited 0 ' "$res" || e2e_fail "$1 /s: did not end cleanly on a click: $(cat "$res")"
    e2e_wait 10 no_clock || e2e_fail "$1 /s: the clock stayed on the screen"
    e2e_note "$1 /s: drew the clock, ended on a click"
}

# check_preview <windows path>: "/p <hwnd>" puts one child window in a host
# of another process, and goes with the host.
check_preview() {
    local file="$E2E_TMP/host.$RANDOM.txt" host out host_pid
    e2e_start "$E2E_BIN/e2e_host_window.exe" "$(e2e_winpath "$file")" 60
    e2e_wait 30 test -s "$file" || e2e_fail "the host window did not appear"
    host=$(tr -d '\r\n' <"$file")
    e2e_start "$1" /p "$host"
    preview_child() {
        out=$(e2e_probe children "$host") || return 1
        host_pid=$(sed -nE 's/^client .* pid=([0-9]+)$/\1/p' <<<"$out")
        grep -E ' text=Preview$' <<<"$out" | grep -v " pid=$host_pid " | grep -q .
    }
    e2e_wait 30 preview_child || e2e_fail "$1 /p: no preview window inside the host"
    e2e_probe close "$host" || e2e_fail "could not close the host"
    e2e_wait 15 e2e_scr_gone || e2e_fail "$1 /p: the saver outlived its host"
    e2e_note "$1 /p $host: preview child in the host, gone with it"
}

# check_configure <windows path>: "/c" either shows the settings dialog
# (closed again here) or, in a build without the dialog, ends at once;
# either way with exit code 0 and nothing left running.
check_configure() {
    local res="$E2E_TMP/cfg.$RANDOM.txt" dlg
    e2e_probe run 60000 "$1" /c >"$res" &
    E2E_PIDS+=($!)
    dialog_or_end() { [ -s "$res" ] || e2e_probe window "Zanthic Settings"; }
    e2e_wait 30 dialog_or_end || e2e_fail "$1 /c: neither a dialog nor an end"
    if [ -s "$res" ]; then
        grep -q '^exited 0 ' "$res" || e2e_fail "$1 /c: $(cat "$res")"
        e2e_note "$1 /c: no settings dialog in this build; ended with 0"
        return
    fi
    dlg=$(e2e_probe window "Zanthic Settings" | cut -d' ' -f2)
    e2e_probe close "$dlg" || e2e_fail "could not close the dialog"
    e2e_wait 15 grep -q '^exited 0 ' "$res" || e2e_fail "$1 /c: not ended by closing its dialog: $(cat "$res")"
    e2e_note "$1 /c: showed the settings dialog (window $dlg), ended when closed"
}

# walk_pages <caption> <pages> <exe> [args...]: the program run interactively
# and taken through its pages with their default choices (Next, Install,
# Uninstall, Finish), except that the Finish page opens no settings. Each
# page is titled with the caption alone, never with a space after it; fails
# unless it shows at least that many pages (a quick Installing page may
# pass unseen) and ends with exit code 0.
walk_pages() {
    local caption=$1 want=$2 pid seen=0 page last="" line hwnd t0=$SECONDS rc l t r b pl pt clicked=0
    shift 2
    wine "$@" >/dev/null 2>&1 &
    pid=$!
    E2E_PIDS+=($pid)
    rect_of() { sed -nE 's/.* rect=([-0-9]+),([-0-9]+),([-0-9]+),([-0-9]+)( .*)?$/\1 \2 \3 \4/p'; }
    while kill -0 "$pid" 2>/dev/null; do
        [ $((SECONDS - t0)) -lt 120 ] || e2e_fail "$caption: still running after $seen pages"
        ! e2e_probe window "$caption " >/dev/null 2>&1 || e2e_fail "$caption: page $((seen + 1)) titled \"$caption \""
        line=$(e2e_probe window "$caption" 2>/dev/null) || { sleep 0.3; continue; }
        hwnd=$(cut -d' ' -f2 <<<"$line")
        page=$(e2e_probe children "$hwnd" 2>/dev/null | grep -m1 ' class=#32770 ' | cut -d' ' -f2)
        [ -n "$page" ] || { sleep 0.3; continue; }
        if [ "$page" != "$last" ]; then
            last=$page seen=$((seen + 1)) clicked=0
            sleep 0.5
            # The Finish page's ticked "Open the screen-saver settings", off.
            read -r l t r b < <(e2e_probe children "$page" 2>/dev/null |
                grep -m1 ' class=Button .*text=Open the screen-saver settings$' | rect_of)
            if [ -n "${b:-}" ]; then
                read -r pl pt _ < <(e2e_probe window "$page" | rect_of)
                xdotool mousemove $((pl + (l + r) / 2)) $((pt + (t + b) / 2)) click 1
                sleep 0.3
            fi
            b=""
        fi
        # Once a page: a second click could skip the page after it.
        if [ "$clicked" = 0 ] && e2e_probe item "$hwnd" 1 2>/dev/null | grep -q ' enabled=1 '; then
            read -r l t r b < <(e2e_probe item "$hwnd" 1 | rect_of)
            xdotool mousemove $(((l + r) / 2)) $(((t + b) / 2)) click 1
            b="" clicked=1
        fi
        sleep 0.5
    done
    wait "$pid"
    rc=$?
    [ "$rc" -eq 0 ] || e2e_fail "$caption: exit code $rc"
    [ "$seen" -ge "$want" ] || e2e_fail "$caption: $seen pages, expected at least $want"
    e2e_note "$caption: $seen pages, each titled \"$caption\", in $((SECONDS - t0)) s"
}
