#!/usr/bin/env bash
# Builds the X11 hack natively and runs it. With a display it opens a window
# of its own there (any of the hack's switches can be given, for example
# -root or -face roman); with none it draws on the root of a private Xvfb
# for a few seconds and prints a screenshot's path as its last line.
#   ZANTHIC_SECONDS  how long to run without a display (default 6)
source "$(dirname "$0")/prologue.sh"

build=$build_root/linux
zanthic_configure_linux "$build" >/dev/null || exit 1
hack=$build/zanthic
[ -x "$hack" ] || { echo "no $hack" >&2; exit 1; }

if [ -n "${DISPLAY:-}" ]; then
    exec "$hack" "$@"
fi

trap wine_env_cleanup EXIT
wine_env_start_xvfb || exit 1
"$hack" -root "$@" &
pid=$!
sleep "${ZANTHIC_SECONDS:-6}"
shot=${ZANTHIC_SCREENSHOT:-$root/build/zanthic-linux-$(date +%Y%m%d-%H%M%S).png}
mkdir -p "$(dirname "$shot")"
import -window root "$shot"
kill -TERM "$pid" 2>/dev/null
wait "$pid"
status=$?
[ "$status" -eq 0 ] || { echo "the hack ended with status $status" >&2; exit 1; }
echo "$shot"
