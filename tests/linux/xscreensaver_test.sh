#!/usr/bin/env bash
# XScreenSaver itself runs the hack: on a private Xvfb, with a settings file
# whose programs list holds only the stock entry ("Zanthic" zanthic -root,
# the hack found on the PATH), activated by xscreensaver-command. The clock
# must be on the screen, that is in XScreenSaver's own window, which covers
# the root; after the deactivation the hack must be gone and the clock with
# it. XScreenSaver launches no hacks as root, so a root run goes through the
# unprivileged user nobody.
#   xscreensaver_test.sh <hack>
set -uo pipefail
hack=$1
source "$(dirname "$0")/../../scripts/wine-env.sh"

work=$(mktemp -d /tmp/zanthic-xss.XXXXXX)
saver_pid=""
cleanup() {
    [ -n "$saver_pid" ] && kill "$saver_pid" 2>/dev/null && wait "$saver_pid" 2>/dev/null
    wine_env_cleanup
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; [ -f "$work/log" ] && tail -20 "$work/log" >&2; exit 1; }

wine_env_start_xvfb 800x600x24 || fail "no Xvfb"
as_user=()
if [ "$(id -u)" -eq 0 ]; then
    as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi
cat >"$work/.xscreensaver" <<CONF
mode:		one
selected:	0
lock:		False
splash:		False
fade:		False
unfade:		False
timeout:	1:00:00
programs:	"Zanthic"  zanthic -root  \\n
CONF
mkdir -p "$work/bin" && ln -s "$hack" "$work/bin/zanthic"
[ ${#as_user[@]} -eq 0 ] || chown -R nobody "$work"
run() { HOME="$work" PATH="$work/bin:$PATH" "${as_user[@]}" "$@"; }
red_pixels() {
    import -window root "$work/shot.png" || fail "no screenshot"
    convert "$work/shot.png" -fx '(r>0.4 && g<0.2 && b<0.2) ? 1 : 0' -format '%[fx:int(mean*w*h+0.5)]' info:
}

run xscreensaver -no-splash -verbose >"$work/log" 2>&1 &
saver_pid=$!
for _ in $(seq 1 50); do run xscreensaver-command -version >/dev/null 2>&1 && break; sleep 0.1; done
run xscreensaver-command -activate >/dev/null 2>&1 || fail "xscreensaver did not answer"

pid=""
for _ in $(seq 1 50); do
    pid=$(sed -nE 's|.*forked "zanthic -*root" in pid ([0-9]+) on window.*|\1|p' "$work/log" | tail -1)
    [ -n "$pid" ] && break
    sleep 0.1
done
[ -n "$pid" ] || fail "xscreensaver did not start the hack"
sleep 2
kill -0 "$pid" 2>/dev/null || fail "the hack ended by itself"

red=$(red_pixels)
echo "red pixels while active: $red"
[ "$red" -ge 200 ] || fail "the clock is not on the screen ($red red pixels)"

run xscreensaver-command -deactivate >/dev/null 2>&1
# The daemon unblanks first and only then ends its graphics process, which
# ends the hack: about two seconds of its own, more on a loaded machine.
for _ in $(seq 1 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && fail "the hack outlived the screen saver's stop"
red=$(red_pixels)
echo "red pixels after the deactivation: $red"
[ "$red" -eq 0 ] || fail "the clock is still on the screen ($red red pixels)"
echo "PASS"
