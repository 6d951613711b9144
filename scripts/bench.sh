#!/usr/bin/env bash
# Builds both architectures and measures the clock against its floors under
# Wine on private displays; prints one table and writes it, with the date and
# the machine, to bench/RESULTS.md.
#   ZANTHIC_ARCHES    architectures (default "i686 x86_64")
#   ZANTHIC_BUILD     build root (default <repo>/build)
#   BENCH_ROUNDS      rounds of each side-by-side comparison (default 5)
#   BENCH_SECONDS     seconds of each processor-time sample (default 20)
#   (the still saver is sampled after 12 s of settling, the others after 4 s)
#   BENCH_PARTS       what to run: "cpu frame start clocks monitors web"
#                     (default all; clocks and monitors need root, for the
#                     multi-monitor display; web is the page in headless
#                     Chromium)
#   BENCH_SIZES       screen sizes (default 1920x1080 3840x2160 3200x1080)
#   BENCH_NO_RESULTS  set: print only, leave RESULTS.md alone
source "$(dirname "$0")/prologue.sh"
build=$build_root
arches=${ZANTHIC_ARCHES:-i686 x86_64}
rounds=${BENCH_ROUNDS:-5}
seconds=${BENCH_SECONDS:-20}
parts=${BENCH_PARTS:-cpu frame start clocks monitors web}
# The last is two screens side by side (1920 + 1280 wide), as one virtual screen.
sizes=${BENCH_SIZES:-1920x1080 3840x2160 3200x1080}
for arch in $arches; do
    zanthic_configure_build "$arch" "$build/$arch" >/dev/null || exit 1
done
out=$(mktemp -d /tmp/zanthic-bench.XXXXXX)
trap 'rm -rf "$out"' EXIT

# Processor time of a Linux process, every thread, in nanoseconds: the
# scheduler's own count, where the tick counts of /proc/<pid>/stat (10 ms)
# are too coarse for a program that uses one per cent of a core.
ticks() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{n += $1} END {print n + 0}'; }
median() { sort -g | awk '{v[NR] = $1} END {if (NR == 0) print "nan"; else if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

# Voluntary context switches of all of a process's threads: each one is a
# thread going to sleep (on a timer, an event, a reply of the Wine server or
# of the X server), so the count is how often the process was woken.
switches() { cat /proc/"$1"/task/*/status 2>/dev/null | awk '/^voluntary_ctxt_switches/ {n += $2} END {print n + 0}'; }

# cpu_share <image pattern> <program> [args]: share of one core used by the
# program, the Wine server and the X server over $seconds, the program having
# settled first, then the program's wake-ups per second. The program is
# ended afterwards.
cpu_share() {
    local pattern=$1 pid="" i
    shift
    wine "$@" >/dev/null 2>&1 &
    local launcher=$!
    for i in $(seq 1 100); do
        pid=$(wine_env_pids -i "$pattern" | head -1)
        [ -n "$pid" ] && break
        sleep 0.1
    done
    [ -n "$pid" ] || { echo nan nan nan nan nan; return; }
    sleep "$settle"
    local server; server=$(wine_env_pids -i 'wineserver(64)?' | head -1)
    local w0 a0 b0 c0 s0 w1 a1 b1 c1 s1
    local xpid=${BENCH_X_PID:-$WINE_ENV_XVFB_PID}
    w0=$(awk '{print $1}' /proc/uptime); a0=$(ticks "$pid"); b0=$(ticks "$server"); c0=$(ticks "$xpid"); s0=$(switches "$pid")
    sleep "$seconds"
    w1=$(awk '{print $1}' /proc/uptime); a1=$(ticks "$pid"); b1=$(ticks "$server"); c1=$(ticks "$xpid"); s1=$(switches "$pid")
    # The process's own wake-ups: every thread of a Wine process sleeps in
    # the server's wait and is woken by a 16-byte message on its wait pipe
    # (a timer, a message, an event); replies to its own calls do not count.
    if [ -n "${wakes_file:-}" ]; then
        timeout 10 strace -f -qq -e trace=read -p "$pid" -o "$out/strace.$pid" 2>/dev/null
        echo "wakes $(grep -c ', 16) = 16$' "$out/strace.$pid" 2>/dev/null | awk '{printf "%.2f", $1 / 10}')" >>"$wakes_file"
        rm -f "$out/strace.$pid"
    fi
    kill -9 "$pid" 2>/dev/null
    wait "$launcher" 2>/dev/null
    wineserver -w
    awk -v a="$((a1 - a0))" -v b="$((b1 - b0))" -v c="$((c1 - c0))" -v s="$((s1 - s0))" -v w0="$w0" -v w1="$w1" \
        'BEGIN {t = (w1 - w0) * 1e9; printf "%.5f %.5f %.5f %.5f %.2f\n", (a + b + c) / t, a / t, b / t, c / t, s / (w1 - w0)}'
}

# The saver's stored settings for a run: the defaults (the ring turning),
# the ring still, or a 72-point Tahoma turned by 45 degrees (the stored
# record: height -96 at 96 DPI, escapement and orientation 450).
big_font=a0ffffff00000000c2010000c20100009001000000000000000000005461686f6d610000000000000000000000000000000000000000000000000000
profile() {
    wine reg delete "$ZANTHIC_SETTINGS_KEY" /f >/dev/null 2>&1
    case $1 in
        still) wine reg add "$ZANTHIC_SETTINGS_KEY" /v RotationSpeed /t REG_BINARY /d 0000000000000000 /f ;;
        big) wine reg add "$ZANTHIC_SETTINGS_KEY" /v Font /t REG_BINARY /d "$big_font" /f ;;
        every) wine reg add "$ZANTHIC_SETTINGS_KEY" /v Monitors /t REG_DWORD /d 1 /f ;;
    esac >/dev/null 2>&1
    wineserver -w
}

# One architecture at one screen size: the running saver against the naive
# clock, alternating, then the start-up and the frame benchmark.
run_group() {
    local arch=$1 size=$2 bin="$build/$1" file="$out/$1-$2"
    wine_env_start_xvfb "${size}x24" || return 1
    wine_env_make_prefix
    if [[ " $parts " == *" cpu "* ]]; then
        # Per round the naive clock and each profile of the saver, the order
        # turned about every other round; the still saver is settled longer
        # (the fly-in eases to exact rest first). 4K and two screens: only
        # the defaults.
        local kinds="cpu still big" r k order line
        [ "$size" = 1920x1080 ] || kinds=cpu
        for r in $(seq 1 "$rounds"); do
            order="naive $kinds"
            [ $((r % 2)) -eq 0 ] && order=$(tr ' ' '\n' <<<"$order" | tac | tr '\n' ' ')
            declare -A got=()
            for k in $order; do
                case $k in
                    naive) got[naive]=$(settle=4 cpu_share 'bench_naive_clock\.exe' "$bin/bench/bench_naive_clock.exe") ;;
                    cpu) profile defaults; got[cpu]=$(settle=4 cpu_share 'zanthic\.scr' "$bin/app/zanthic.scr" /s) ;;
                    still) profile still; got[still]=$(settle=12 wakes_file="$file" cpu_share 'zanthic\.scr' "$bin/app/zanthic.scr" /s) ;;
                    big) profile big; got[big]=$(settle=6 cpu_share 'zanthic\.scr' "$bin/app/zanthic.scr" /s) ;;
                esac
            done
            for k in $kinds; do echo "$k ${got[$k]} ${got[naive]}" >>"$file"; done
            unset got
        done
        profile defaults
    fi
    if [[ " $parts " == *" start "* ]] && [ "$size" = 1920x1080 ]; then
        # The saver as it ships: without its debug information.
        local shipped="$out/$arch-shipped.scr"
        "$arch-w64-mingw32-strip" -o "$shipped" "$bin/app/zanthic.scr"
        wine "$bin/bench/bench_start.exe" "$rounds" 2000 "$(winepath -w "$shipped") /s" \
            "$(winepath -w "$bin/bench/bench_minimal_window.exe")" 2>/dev/null | tr -d '\r' >>"$file"
    fi
    if [[ " $parts " == *" frame "* ]] && [ "$size" = 3840x2160 ]; then
        wine "$bin/bench/zanthic_bench.exe" "${BENCH_FRAMES:-2000}" 2>/dev/null | tr -d '\r' >>"$file"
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

# A clock on every monitor against one clock, on three monitors of
# different sizes (scripts/multi-monitor.sh), one architecture at a time.
if [[ " $parts " == *" clocks "* ]]; then
    source "$root/scripts/multi-monitor.sh"
    for arch in $arches; do
        (
            multi_monitor_start "1920x1080+0+0*" "1280x1024+1920+0" "800x600+3200+0" || exit 0
            trap 'wine_env_cleanup; multi_monitor_stop' EXIT
            wine_env_make_prefix
            sleep 3  # Wine reads the monitors as its desktop starts
            wine "$build/$arch/bench/zanthic_bench.exe" "${BENCH_FRAMES:-2000}" clocks 2>/dev/null |
                tr -d '\r' >"$out/$arch-clocks"
        )
    done
fi

# The running saver with a clock on every monitor against one clock across
# them, on two and on three monitors (scripts/multi-monitor.sh), one
# architecture at a time: each line the share of a core and the process's
# wake-ups of both.
if [[ " $parts " == *" monitors "* ]]; then
    source "$root/scripts/multi-monitor.sh"
    for arch in $arches; do
        for layout in "1920x1080+0+0* 1280x1024+1920+0" "1920x1080+0+0* 1280x1024+1920+0 800x600+3200+0"; do
            (
                multi_monitor_start $layout || exit 0
                trap 'wine_env_cleanup; multi_monitor_stop' EXIT
                BENCH_X_PID=$MULTI_MONITOR_PID
                wine_env_make_prefix
                sleep 3  # Wine reads the monitors as its desktop starts
                n=$(wc -w <<<"$layout")
                for r in $(seq 1 "$rounds"); do
                    profile defaults; one=$(settle=4 cpu_share 'zanthic\.scr' "$build/$arch/app/zanthic.scr" /s)
                    profile every; each=$(settle=4 cpu_share 'zanthic\.scr' "$build/$arch/app/zanthic.scr" /s)
                    echo "monitors$n $each $one" >>"$out/$arch-monitors"
                done
            )
        done
    done
fi

# The web page: one WebAssembly build for every browser.
if [[ " $parts " == *" web "* ]]; then
    zanthic_configure_web "$build/web" >/dev/null 2>&1 &&
        node "$root/web/bench/web_bench.js" "$build/web/site" "${BENCH_WEB_FRAMES:-200}" >"$out/web"
fi

# The table: one row per goal and architecture figure, each with its goal.
# A cpu or still line: the saver's five figures, then the naive clock's
# (share of a core in all, program, Wine server, X server; wake-ups a second).
ratio_of() {  # file kind: median of the per-round saver / naive ratios
    awk -v k="$2" '$1 == k {if ($2 > 0 && $7 > 0) print $2 / $7}' "$1" 2>/dev/null | median
}
share_of() { awk -v k="$2" -v c="$3" '$1 == k {print $c}' "$1" 2>/dev/null | median; }
field() { awk -v k="$2" -v n="$3" '$1 == k && (NF < 4 || $2 != "skipped") {print $n; exit}' "$1" 2>/dev/null; }
face_field() { awk -v k="$2" -v n="$3" '$1 == "face" && $2 == k {print $n; exit}' "$1" 2>/dev/null; }
call_field() { awk -v k="$2" '$1 == "call" && $2 == k {print $3; exit}' "$1" 2>/dev/null; }
verdict() { awk -v v="$1" -v op="$2" -v g="$3" 'BEGIN {if (v == "" || v == "nan") print "not measured"; else if ((op == "<=" && v + 0 <= g + 0) || (op == ">=" && v + 0 >= g + 0)) print "met"; else print "**missed**"}'; }
cell() { printf '%s (%s)' "${1:-n/a}" "$(verdict "$1" "$2" "$3")"; }

# table_row <goal> <figure> <size> <cell> [args]: one row, the function
# <cell> giving each architecture's entry from its results at that size.
table_row() {
    local line="| $1 | $2 |" arch
    for arch in i686 x86_64; do line+=" $($4 "$out/$arch-$3" "${@:5}") |"; done
    echo "$line"
}
# The cells: the figure against its goal, then what it was made of.
share_cell() {  # <file> <cpu|still> <goal>
    local r s n w wn
    r=$(ratio_of "$1" "$2"); s=$(share_of "$1" "$2" 2); n=$(share_of "$1" "$2" 7)
    w=$(share_of "$1" "$2" 6); wn=$(share_of "$1" "$2" 11)
    echo "$(cell "$(printf '%.2f' "${r:-nan}" 2>/dev/null)" "<=" "$3"): ${s:-?} vs ${n:-?} of a core; process wake-ups ${w:-?} vs ${wn:-?} /s"
}
wake_cell() {  # <file> <kind> <goal>: woken from its waits (strace), then every sleep counted
    local w; w=$(awk '$1 == "wakes" {print $2}' "$1" 2>/dev/null | median)
    echo "$(cell "$w" "<=" "$3"): all voluntary context switches, server replies included, $(share_of "$1" "$2" 6) /s"
}
size_cell() {  # <file> <other size> <goal>: the saver's share here / there
    local here there
    here=$(share_of "$1" cpu 2); there=$(share_of "${1%-*}-$2" cpu 2)
    echo "$(cell "$(awk -v a="${here:-0}" -v b="${there:-0}" 'BEGIN {if (a > 0 && b > 0) printf "%.2f", a / b; else print "nan"}')" "<=" "$3"): $here vs $there of a core"
}
monitors_cell() {  # <file> <monitors> <goal>
    local k="monitors$2" r
    r=$(ratio_of "$1" "$k")
    echo "$(cell "$(printf '%.2f' "${r:-nan}" 2>/dev/null)" "<=" "$3"): $(share_of "$1" "$k" 2) vs $(share_of "$1" "$k" 7) of a core; wake-ups $(share_of "$1" "$k" 6) vs $(share_of "$1" "$k" 11) /s"
}
rest_cell() {
    echo "$(cell "$(field "$1" rest 2)" "<=" 2): $(field "$1" rest 3) frames/s, settled after $(field "$1" rest 4) s; all messages $(field "$1" rest 5)/s"
}
display_off_cell() {
    echo "$(cell "$(field "$1" displayoff 2)" "<=" 0): timer wake-ups $(field "$1" displayoff 3)/s; all messages $(field "$1" displayoff 4)/s"
}
face_cell() {  # <file> <font>
    echo "$(cell "$(face_field "$1" "$2" 5)" "<=" 1.2): $(face_field "$1" "$2" 3) vs $(face_field "$1" "$2" 4) us"
}
steady_cell() { cell "$(field "$1" steady "$2")" "<=" 0; }  # <file> <column>
clocks_cell() {  # <file>
    local n
    n=$(field "$1" clocks 2)
    echo "$(cell "$(field "$1" clocks 5)" "<=" "${n:-0}"): $(field "$1" clocks 4) vs $(field "$1" clocks 3) us, ${n:-?} monitors"
}
repaint_cell() { echo "$(cell "$(field "$1" screen 6)" ">=" 10): $(field "$1" screen 5) us"; }
# <file> <line> <ratio column> <op> <goal> <ours column> <floor column> <unit>
versus_cell() { echo "$(cell "$(field "$1" "$2" "$3")" "$4" "$5"): $(field "$1" "$2" "$6") vs $(field "$1" "$2" "$7") $8"; }

table=$(mktemp)
{
    printf '| goal | figure | i686 | x86_64 |\n|---|---|---|---|\n'
    table_row 1 "saver, stored defaults (the ring turning) / naive clock, 1920x1080 (<= 0.35)" 1920x1080 share_cell cpu 0.35
    table_row 1 "saver, ring still, clock settled / naive clock, 1920x1080 (<= 0.15)" 1920x1080 share_cell still 0.15
    table_row 1 "saver, ring still, clock settled: the process woken from its waits a second, every thread, strace (<= 2)" 1920x1080 wake_cell still 2
    table_row 1 "saver, 72-pt font turned 45 degrees, ring turning / naive clock, 1920x1080 (<= 0.6)" 1920x1080 share_cell big 0.6
    table_row 1 "saver, stored defaults, 3840x2160 / the same at 1920x1080 (<= 1.1)" 3840x2160 size_cell 1920x1080 1.1
    table_row 1 "saver, stored defaults / naive clock, two screens 1920 + 1280 x 1080 as one (information)" 3200x1080 share_cell cpu 99
    table_row 8 "saver, a clock on each of 2 monitors / one clock across them (<= 1.3)" monitors monitors_cell 2 1.3
    table_row 8 "saver, a clock on each of 3 monitors / one clock across them (<= 1.6)" monitors monitors_cell 3 1.6
    table_row 7 "clock's timer wake-ups per second, still and settled (<= 2)" 3840x2160 rest_cell
    table_row 7 "frames while every display is off, 10 s (0)" 3840x2160 display_off_cell
    for font in default arial-48; do
        table_row 2 "face frame / plain DrawText floor, font $font (<= 1.2)" 3840x2160 face_cell "$font"
    done
    for k in "2 heap allocations" "3 GDI objects created"; do
        table_row 3 "${k#* } per steady frame, paint included (0)" 3840x2160 steady_cell "${k%% *}"
    done
    table_row 4 "one tick's paint, 3840 x 2160 / 1920 x 1080 window (<= 1.1)" 3840x2160 versus_cell screen 4 "<=" 1.1 3 2 us
    table_row 4 "whole 3840 x 2160 repaint / one tick (>= 10)" 3840x2160 repaint_cell
    table_row 5 "start-up to first frame / one-window program (<= 1.5)" 1920x1080 versus_cell startup_ms 5 "<=" 1.5 2 3 ms
    table_row 5 "working set as shipped (stripped) / one-window program (<= 1.5)" 1920x1080 versus_cell working_set_kb 5 "<=" 1.5 2 3 KB
    table_row 8 "one tick, a clock on every monitor / one clock across them (<= monitors)" clocks clocks_cell
    w=$out/web
    echo "| web | the page's frame in headless Chromium, 1920 x 1080, ring turning, pointer moving (<= 2500 us) | $(cell "$(field "$w" web 2)" "<=" 2500): $(field "$w" web 3) frames/s, $(field "$w" web 4) paints/s | (one build for both) |"
    echo "| web | the page's frames while its tab is hidden, 5 s (0) | $(cell "$(field "$w" web 5)" "<=" 0) | (one build for both) |"
    for c in GetClipBox SetTextColor GetTextExtentPoint32 TextOut "DrawText(DT_CALCRECT)" "DrawText(centred)"; do
        a=$(call_field "$out/i686-3840x2160" "$c"); b=$(call_field "$out/x86_64-3840x2160" "$c")
        echo "| 6 | one $c call, us (i686 / x86_64: $(awk -v a="${a:-0}" -v b="${b:-0}" 'BEGIN {if (b > 0) printf "%.1f", a / b; else print "?"}')) | ${a:-n/a} | ${b:-n/a} |"
    done
} >"$table"

echo
cat "$table"
if [ -z "${BENCH_NO_RESULTS:-}" ]; then
    {
        echo "# Benchmark results"
        echo
        echo "Written by \`./scripts/bench.sh\` on $(date -u '+%Y-%m-%d %H:%M UTC'): $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | sed 's/.*: //'),"
        echo "$(wine --version 2>/dev/null), architectures $arches; $rounds rounds per comparison, processor"
        echo "time sampled over $seconds s per run. Figures are medians; ratios are medians of ratios taken"
        echo "in the same run, alternating."
        echo
        cat "$table"
        echo
        cat "$root/bench/RESULTS-notes.md"
    } >"$root/bench/RESULTS.md"
fi
rm -f "$table"
