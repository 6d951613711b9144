# Sourced: a private X display with several monitors that Wine sees side by
# side, each with its own size and place, changeable while programs run.
#
# Xorg's dummy video driver gives its screen sixteen RandR outputs (DUMMY0 to
# DUMMY15); an output becomes a monitor once it has a mode, and Wine builds
# its monitors from those outputs. (Xvfb's screens under Xinerama all lie at
# 0,0, and of an Xorg layout of several Xinerama screens Wine lists only the
# first, so neither serves.) Xorg takes a configuration file by its full path
# only when run as root, which the test machines are.
#
#   multi_monitor_start [WxH+X+Y...] starts the display, exports DISPLAY, sets the layout
#   multi_monitor_layout WxH+X+Y...  the monitors now, one per output in order:
#                                   WxH+X+Y in X's coordinates (never negative), a
#                                   trailing * for the primary; outputs not named go off
#   multi_monitor_stop              ends the display (and only it)
# Wine puts the primary monitor at 0,0: one left of it has negative coordinates.

MULTI_MONITOR_PID=""
MULTI_MONITOR_DIR=""
MULTI_MONITOR_OUTPUTS=16

multi_monitor_start() {
    local n i
    MULTI_MONITOR_DIR=$(mktemp -d /tmp/zanthic-monitors.XXXXXX)
    mkdir -p "$MULTI_MONITOR_DIR/conf.d"
    # Memory for a frame buffer of up to 4096 x 4096 at 32 bits.
    cat >"$MULTI_MONITOR_DIR/xorg.conf" <<'EOF'
Section "ServerFlags"
    Option "AutoAddDevices" "false"
    Option "AutoAddGPU" "false"
    Option "DontVTSwitch" "true"
EndSection
Section "Device"
    Identifier "dummy"
    Driver "dummy"
    VideoRam 65536
EndSection
Section "Monitor"
    Identifier "monitor"
    HorizSync 5.0-1000.0
    VertRefresh 5.0-200.0
EndSection
Section "Screen"
    Identifier "screen"
    Device "dummy"
    Monitor "monitor"
    DefaultDepth 24
    SubSection "Display"
        Depth 24
        Modes "1024x768"
    EndSubSection
EndSection
EOF
    for n in $(seq 160 220); do
        [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
        Xorg ":$n" -config "$MULTI_MONITOR_DIR/xorg.conf" -configdir "$MULTI_MONITOR_DIR/conf.d" \
            -logfile "$MULTI_MONITOR_DIR/Xorg.log" -noreset -nolisten tcp -novtswitch -sharevts \
            >"$MULTI_MONITOR_DIR/Xorg.out" 2>&1 &
        MULTI_MONITOR_PID=$!
        for i in $(seq 1 100); do
            [ -e "/tmp/.X11-unix/X$n" ] && break
            kill -0 "$MULTI_MONITOR_PID" 2>/dev/null || break
            sleep 0.1
        done
        if [ -e "/tmp/.X11-unix/X$n" ] && kill -0 "$MULTI_MONITOR_PID" 2>/dev/null &&
            DISPLAY=":$n" xrandr >/dev/null 2>&1; then
            export DISPLAY=":$n"
            [ $# -eq 0 ] || multi_monitor_layout "$@"
            return
        fi
        kill "$MULTI_MONITOR_PID" 2>/dev/null
        wait "$MULTI_MONITOR_PID" 2>/dev/null
        MULTI_MONITOR_PID=""
    done
    echo "could not start the multi-monitor display (Xorg with the dummy driver):" >&2
    tail -5 "$MULTI_MONITOR_DIR/Xorg.out" >&2
    return 1
}

# multi_monitor_mode <output> <WxH>: the output may show that size, a mode
# made for it when the server has none of that name (the dummy driver takes
# any timings within the monitor's ranges).
multi_monitor_mode() {
    local w=${2%x*} h=${2#*x}
    xrandr --addmode "$1" "$2" 2>/dev/null && return 0
    xrandr --newmode "$2" $(((w + 160) * (h + 30) * 60 / 1000))e-3 \
        "$w" $((w + 48)) $((w + 80)) $((w + 160)) "$h" $((h + 3)) $((h + 6)) $((h + 30)) 2>/dev/null
    # An output that already has the mode refuses it again; the mode is then there.
    xrandr --addmode "$1" "$2" 2>/dev/null
    xrandr | awk -v o="$1" -v m="$2" '$1 == o { on = 1; next } /^[^ ]/ { on = 0 } on && $1 == m { f = 1 } END { exit !f }'
}

multi_monitor_layout() {
    local args=() i=0 monitor mode pos primary
    for monitor in "$@"; do
        primary=()
        if [[ $monitor == *\* ]]; then
            primary=(--primary)
            monitor=${monitor%\*}
        fi
        mode=${monitor%%+*}
        pos=${monitor#*+}
        multi_monitor_mode "DUMMY$i" "$mode" || return 1
        args+=(--output "DUMMY$i" --mode "$mode" --pos "${pos/+/x}" "${primary[@]}")
        i=$((i + 1))
    done
    for ((; i < MULTI_MONITOR_OUTPUTS; i++)); do args+=(--output "DUMMY$i" --off); done
    xrandr "${args[@]}" || return 1
    # The driver counts an output connected once it shows a mode, but the
    # server reports that (to Wine, which asks for the current state without
    # probing) only after the next probe of the outputs: probe them now.
    xrandr -q >/dev/null
}

multi_monitor_stop() {
    if [ -n "$MULTI_MONITOR_PID" ]; then
        kill "$MULTI_MONITOR_PID" 2>/dev/null
        wait "$MULTI_MONITOR_PID" 2>/dev/null
        MULTI_MONITOR_PID=""
    fi
    [ -z "$MULTI_MONITOR_DIR" ] || rm -rf "$MULTI_MONITOR_DIR"
    MULTI_MONITOR_DIR=""
}
