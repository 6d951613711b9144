# Sourced by the command scripts (through prologue.sh) and the test
# libraries: a private Xvfb display and fresh Wine prefixes, all removed
# again by wine_env_cleanup; the processes of a prefix; where the saver keeps
# its settings.

# Kept when sourced again (the end-to-end library loads this too).
WINE_ENV_XVFB_PID=${WINE_ENV_XVFB_PID:-}
WINE_ENV_PREFIXES=(${WINE_ENV_PREFIXES[@]+"${WINE_ENV_PREFIXES[@]}"})

# The saver's keys in a prefix's registry.
ZANTHIC_COMPANY_KEY='HKCU\Software\Brindlewick'
ZANTHIC_PRODUCT_KEY="$ZANTHIC_COMPANY_KEY\\Zanthic Screen Saver"
ZANTHIC_SETTINGS_KEY="$ZANTHIC_PRODUCT_KEY\\Settings2"

wine_env_start_xvfb() {
    local size=${1:-1024x768x24} n
    for n in $(seq 91 150); do
        [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
        Xvfb ":$n" -screen 0 "$size" -nolisten tcp >/dev/null 2>&1 &
        WINE_ENV_XVFB_PID=$!
        local i
        for i in $(seq 1 100); do
            [ -e "/tmp/.X11-unix/X$n" ] && break
            kill -0 "$WINE_ENV_XVFB_PID" 2>/dev/null || break
            sleep 0.1
        done
        if [ -e "/tmp/.X11-unix/X$n" ] && kill -0 "$WINE_ENV_XVFB_PID" 2>/dev/null; then
            export DISPLAY=":$n"
            return 0
        fi
    done
    echo "could not start Xvfb" >&2
    return 1
}

# Where Debian keeps Wine's own Windows fonts (package fonts-wine).
WINE_ENV_FONTS=${ZANTHIC_WINE_FONTS:-/usr/share/wine/fonts}

# wine_env_make_prefix [win64|win32]: a fresh Wine prefix of that kind
# (default win64) in a new temporary folder, exported as WINEPREFIX and
# removed by wine_env_cleanup; every prefix the scripts and tests make comes
# from here, so each has the same fonts and settings.
wine_env_make_prefix() {
    local dir
    dir=$(mktemp -d /tmp/zanthic-wine.XXXXXX)
    WINE_ENV_PREFIXES+=("$dir")
    export WINEPREFIX=$dir WINEARCH=${1:-win64}
    export WINEDEBUG=-all
    # No Mono or Gecko prompts, no menu entries on the host.
    export WINEDLLOVERRIDES="mscoree=d;mshtml=d;winemenubuilder.exe=d"
    wineboot -i >/dev/null 2>&1
    wine_env_install_fonts
    # A crash ends the process with its code instead of waiting on a dialog.
    wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
    wineserver -w
}

# Windows' fonts (Tahoma behind "MS Shell Dlg", Marlett for the caption
# buttons, MS Sans Serif, System, ...): a fresh prefix sees none of Wine's
# own copies until they are in its Fonts folder, and measures every dialog
# in a substitute. Programs started afterwards find them.
wine_env_install_fonts() {
    local fonts="$WINEPREFIX/drive_c/windows/Fonts"
    if ! compgen -G "$WINE_ENV_FONTS/*.tt[fc]" >/dev/null; then
        echo "wine-env: no Windows fonts in $WINE_ENV_FONTS" >&2
        return 1
    fi
    mkdir -p "$fonts" && cp "$WINE_ENV_FONTS"/*.* "$fonts/"
}

# wine_env_pids [-i] <pattern>: Linux pids of this prefix's processes (not
# this shell) whose command line matches the extended regular expression;
# with -i only those whose image, the first argument (a Unix or Windows
# path), ends with a match: not the launchers and waiters that name it.
wine_env_pids() {
    local image_only="" p image
    [ "$1" = -i ] && { image_only=1; shift; }
    for p in $(pgrep -f "$1"); do
        [ "$p" = "$$" ] && continue
        if [ -n "$image_only" ]; then
            image=$(tr '\0' '\n' 2>/dev/null <"/proc/$p/cmdline" | head -1)
            [[ "$image" =~ $1$ ]] || continue
        fi
        tr '\0' '\n' 2>/dev/null <"/proc/$p/environ" | grep -qxF "WINEPREFIX=$WINEPREFIX" && echo "$p"
    done
    return 0
}

wine_env_cleanup() {
    local p
    for p in ${WINE_ENV_PREFIXES[@]+"${WINE_ENV_PREFIXES[@]}"}; do
        WINEPREFIX="$p" wineserver -k >/dev/null 2>&1 || true
        rm -rf "$p"
    done
    WINE_ENV_PREFIXES=()
    if [ -n "$WINE_ENV_XVFB_PID" ]; then
        kill "$WINE_ENV_XVFB_PID" >/dev/null 2>&1 || true
        wait "$WINE_ENV_XVFB_PID" 2>/dev/null || true
        WINE_ENV_XVFB_PID=""
    fi
}
