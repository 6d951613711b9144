#!/usr/bin/env bash
# Builds zanthic.scr and starts it under Wine with a screen-saver switch
# (default /s; any switch can be given, for example /c or "/p 1234").
# With a display it runs there, in your Wine prefix; with none it starts a
# private Xvfb and prefix, runs a few seconds and saves a screenshot. It
# builds only the saver, not the tests.
#   ZANTHIC_ARCH   i686 or x86_64 (default x86_64)
#   ZANTHIC_SECONDS  how long to run without a display (default 6)
source "$(dirname "$0")/prologue.sh"

arch=${ZANTHIC_ARCH:-x86_64}
build=$build_root/$arch
zanthic_configure_build "$arch" "$build" -- zanthic || exit 1
scr=$build/app/zanthic.scr
[ -f "$scr" ] || { echo "no $scr" >&2; exit 1; }
[ $# -gt 0 ] || set -- /s

if [ -n "${DISPLAY:-}" ]; then
    export WINEDEBUG=${WINEDEBUG:--all}
    exec wine "$scr" "$@"
fi

trap wine_env_cleanup EXIT
wine_env_start_xvfb || exit 1
wine_env_make_prefix
wine "$scr" "$@" >/dev/null 2>&1 &
sleep "${ZANTHIC_SECONDS:-6}"
shot=${ZANTHIC_SCREENSHOT:-$root/build/zanthic-$(date +%Y%m%d-%H%M%S).png}
mkdir -p "$(dirname "$shot")"
import -window root "$shot"
wineserver -k >/dev/null 2>&1 || true
echo "$shot"
