#!/usr/bin/env bash
# Builds both architectures and measures the clock against its floors under
# Wine on private displays; prints one table and writes it, with the date and
# the machine, to bench/RESULTS.md.
#   ZANTHIC_ARCHES    architectures (default "i686 x86_64")
#   ZANTHIC_BUILD     build root (default <repo>/build)
#   BENCH_ROUNDS      rounds of each side-by-side comparison (default 5)
#   BENCH_SECONDS     seconds of each processor-time sample (default 20)
#   BENCH_PARTS       what to run: "cpu frame start" (default all)
#   BENCH_NO_RESULTS  set: print only, leave RESULTS.md alone
source "$(dirname "$0")/prologue.sh"
build=${ZANTHIC_BUILD:-$root/build}
arches=${ZANTHIC_ARCHES:-i686 x86_64}
rounds=${BENCH_ROUNDS:-5}
seconds=${BENCH_SECONDS:-20}
parts=${BENCH_PARTS:-cpu frame start}
sizes="1920x1080 3840x2160"
for arch in $arches; do
    zanthic_configure_build "$arch" "$build/$arch" >/dev/null || exit 1
done
out=$(mktemp -d /tmp/zanthic-bench.XXXXXX)
trap 'rm -rf "$out"' EXIT
hz=$(getconf CLK_TCK)

# Processor ticks (user + system) of a Linux process.
ticks() { sed 's/^.*) //' "/proc/$1/stat" 2>/dev/null | awk '{print $12 + $13}'; }
# Linux pids of this prefix's processes whose image (first argument, a Unix
# or Windows path) matches; not the launchers that wait for them.
prefix_pids() {
    local p image
    for p in $(pgrep -f "$1"); do
        [ "$p" = "$$" ] && continue
        image=$(tr '\0' '\n' <"/proc/$p/cmdline" 2>/dev/null | head -1)
        [[ "$image" =~ $1$ ]] || continue
        tr '\0' '\n' 2>/dev/null <"/proc/$p/environ" | grep -qxF "WINEPREFIX=$WINEPREFIX" && echo "$p"
    done
    return 0
}
wineserver_pid() {
    local p
    for p in $(pgrep -x 'wineserver|wineserver64'); do
        tr '\0' '\n' 2>/dev/null <"/proc/$p/environ" | grep -qxF "WINEPREFIX=$WINEPREFIX" && { echo "$p"; return; }
    done
}
median() { sort -g | awk '{v[NR] = $1} END {if (NR == 0) print "nan"; else if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

# cpu_share <image pattern> <program> [args]: share of one core used by the
# program, the Wine server and the X server over $seconds, the program having
# settled first. The program is ended afterwards.
cpu_share() {
    local pattern=$1 pid="" i
    shift
    wine "$@" >/dev/null 2>&1 &
    local launcher=$!
    for i in $(seq 1 100); do
        pid=$(prefix_pids "$pattern" | head -1)
        [ -n "$pid" ] && break
        sleep 0.1
    done
    [ -n "$pid" ] || { echo nan; return; }
    sleep 4
    local server; server=$(wineserver_pid)
    local w0 a0 b0 c0 w1 a1 b1 c1
    w0=$(awk '{print $1}' /proc/uptime); a0=$(ticks "$pid"); b0=$(ticks "$server"); c0=$(ticks "$WINE_ENV_XVFB_PID")
    sleep "$seconds"
    w1=$(awk '{print $1}' /proc/uptime); a1=$(ticks "$pid"); b1=$(ticks "$server"); c1=$(ticks "$WINE_ENV_XVFB_PID")
    kill -9 "$pid" 2>/dev/null
    wait "$launcher" 2>/dev/null
    wineserver -w
    awk -v a="$((a1 - a0))" -v b="$((b1 - b0))" -v c="$((c1 - c0))" -v w0="$w0" -v w1="$w1" -v hz="$hz" \
        'BEGIN {printf "%.4f %.4f %.4f %.4f", (a + b + c) / hz / (w1 - w0), a / hz / (w1 - w0), b / hz / (w1 - w0), c / hz / (w1 - w0)}'
    echo " pid $pid server $server x $WINE_ENV_XVFB_PID"
}

# One architecture at one screen size: the running saver against the naive
# clock, alternating, then the start-up and the frame benchmark.
run_group() {
    local arch=$1 size=$2 bin="$build/$1" file="$out/$1-$2"
    wine_env_start_xvfb "${size}x24" || return 1
    wine_env_make_prefix
    if [[ " $parts " == *" cpu "* ]]; then
        local r s n
        for r in $(seq 1 "$rounds"); do
            if [ $((r % 2)) -eq 1 ]; then
                s=$(cpu_share 'zanthic\.scr' "$bin/app/zanthic.scr" /s)
                n=$(cpu_share 'bench_naive_clock\.exe' "$bin/bench/bench_naive_clock.exe")
            else
                n=$(cpu_share 'bench_naive_clock\.exe' "$bin/bench/bench_naive_clock.exe")
                s=$(cpu_share 'zanthic\.scr' "$bin/app/zanthic.scr" /s)
            fi
            echo "cpu $s $n" >>"$file"
        done
    fi
    if [[ " $parts " == *" start "* ]] && [ "$size" = 1920x1080 ]; then
        wine "$bin/bench/bench_start.exe" "$rounds" 2000 "$(winepath -w "$bin/app/zanthic.scr") /s" \
            "$(winepath -w "$bin/bench/bench_minimal_window.exe")" 2>/dev/null | tr -d '\r' >>"$file"
    fi
    if [[ " $parts " == *" frame "* ]] && [ "$size" = 3840x2160 ]; then
        wine "$bin/bench/zanthic_bench.exe" 2000 2>/dev/null | tr -d '\r' >>"$file"
    fi
    wine_env_cleanup
}

for arch in $arches; do
    for size in $sizes; do
        (run_group "$arch" "$size") &
        sleep 3  # one display number each
    done
done
wait

for f in "$out"/*; do
    echo "== $(basename "$f")"
    cat "$f"
done
