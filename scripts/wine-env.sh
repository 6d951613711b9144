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
    mkdir -p "$fonts" && cp "$WINE_ENV_FONTS"/*.* "$fonts/" || return 1
    wine_env_script_fonts
}

# The faces Japanese, Chinese, Korean, Arabic and Hebrew Windows draw their
# dialogs, captions and lists in, under those names, from Debian's Noto CJK
# and DejaVu families (their metric stand-ins here); and Windows' font links
# behind the faces that lack those scripts (Tahoma, the shell's dialog
# fonts), in a CJK system's order, so that a caption or label in any of them
# shows its letters.
WINE_ENV_CJK=${ZANTHIC_CJK_FONT:-NotoSansCJK-Regular.ttc}
wine_env_script_fonts() {
    local face
    local -A families=(
        ['MS UI Gothic']='Noto Sans CJK JP' ['MS Gothic']='Noto Sans CJK JP' ['MS PGothic']='Noto Sans CJK JP'
        ['Meiryo']='Noto Sans CJK JP' ['Meiryo UI']='Noto Sans CJK JP' ['Yu Gothic UI']='Noto Sans CJK JP'
        ['SimSun']='Noto Sans CJK SC' ['NSimSun']='Noto Sans CJK SC' ['Microsoft YaHei']='Noto Sans CJK SC'
        ['Microsoft YaHei UI']='Noto Sans CJK SC'
        ['Gulim']='Noto Sans CJK KR' ['Dotum']='Noto Sans CJK KR' ['Malgun Gothic']='Noto Sans CJK KR'
        ['Microsoft Sans Serif']='DejaVu Sans'
    )
    if ! fc-list : family | grep -q 'Noto Sans CJK JP'; then
        echo "wine-env: no Noto Sans CJK fonts (fonts-noto-cjk)" >&2
        return 1
    fi
    # One import: a REGEDIT4 file's multi-strings are bytes of the code page.
    local link file="$WINEPREFIX/drive_c/zanthic-fonts.reg"
    link=$({ printf '%s\0' "DejaVuSans.ttf,DejaVu Sans" "$WINE_ENV_CJK,Noto Sans CJK JP" \
        "$WINE_ENV_CJK,Noto Sans CJK SC" "$WINE_ENV_CJK,Noto Sans CJK KR"; printf '\0'; } |
        od -An -v -tx1 | tr -s ' \n' ' ' | sed -E 's/^ //; s/ $//; s/ /,/g')
    {
        printf 'REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Wine\\Fonts\\Replacements]\n'
        for face in "${!families[@]}"; do printf '"%s"="%s"\n' "$face" "${families[$face]}"; done
        printf '\n[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows NT\\CurrentVersion\\FontLink\\SystemLink]\n'
        for face in 'Tahoma' 'MS Shell Dlg' 'MS Shell Dlg 2' 'Microsoft Sans Serif' 'MS Sans Serif'; do
            printf '"%s"=hex(7):%s\n' "$face" "$link"
        done
    } >"$file"
    wine regedit /S 'C:\zanthic-fonts.reg' >/dev/null 2>&1
    rm -f "$file"
}

# wine_env_system_fonts <language tag>: the caption, menu and message fonts
# of that language's Windows (the stand-ins above), as programs started
# afterwards see them; "en" gives back the shell's dialog font.
wine_env_system_fonts() {
    local face weight name
    case $1 in
        ja) face='Meiryo UI' ;;
        zh-CN) face='Microsoft YaHei UI' ;;
        ko) face='Malgun Gothic' ;;
        he) face='Microsoft Sans Serif' ;;  # Wine's Tahoma has no Hebrew
        *) face='MS Shell Dlg' ;;
    esac
    for name in CaptionFont SmCaptionFont MenuFont MessageFont StatusFont IconFont; do
        weight=9001
        [ "$name" = CaptionFont ] && weight=bc02
        wine reg add 'HKCU\Control Panel\Desktop\WindowMetrics' /v "$name" /t REG_BINARY /f /d \
            "f5ffffff000000000000000000000000${weight}00000000000000000022$(printf '%s' "$face" |
                iconv -f UTF-8 -t UTF-16LE | od -An -v -tx1 | tr -d ' \n')$(printf '%0*d' $(((32 - ${#face}) * 4)) 0)" \
            >/dev/null 2>&1
    done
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
