# Sourced by the command scripts (through prologue.sh): a private Xvfb
# display and a fresh Wine prefix, both removed again by wine_env_cleanup.

WINE_ENV_XVFB_PID=""
WINE_ENV_PREFIX=""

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

wine_env_make_prefix() {
    WINE_ENV_PREFIX=$(mktemp -d /tmp/zanthic-wine.XXXXXX)
    wine_env_new_prefix "$WINE_ENV_PREFIX" win64
}

# Where Debian keeps Wine's own Windows fonts (package fonts-wine).
WINE_ENV_FONTS=${ZANTHIC_WINE_FONTS:-/usr/share/wine/fonts}

# wine_env_new_prefix <dir> <win64|win32>: a fresh Wine prefix of that kind
# in <dir>, exported as WINEPREFIX; every prefix the scripts and tests make
# comes from here, so each has the same fonts and settings.
wine_env_new_prefix() {
    export WINEPREFIX=$1 WINEARCH=$2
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

wine_env_cleanup() {
    if [ -n "$WINE_ENV_PREFIX" ]; then
        WINEPREFIX="$WINE_ENV_PREFIX" wineserver -k >/dev/null 2>&1 || true
        rm -rf "$WINE_ENV_PREFIX"
        WINE_ENV_PREFIX=""
    fi
    if [ -n "$WINE_ENV_XVFB_PID" ]; then
        kill "$WINE_ENV_XVFB_PID" >/dev/null 2>&1 || true
        wait "$WINE_ENV_XVFB_PID" 2>/dev/null || true
        WINE_ENV_XVFB_PID=""
    fi
}
