#!/usr/bin/env bash
# Builds both architectures and measures the clock against its floors under
# Wine on private displays; prints one table and writes it, with the date and
# the machine, to bench/RESULTS.md.
#   ZANTHIC_ARCHES    architectures (default "i686 x86_64")
#   ZANTHIC_BUILD     build root (default <repo>/build)
#   BENCH_ROUNDS      rounds of each side-by-side comparison (default 5)
#   BENCH_SECONDS     seconds of each processor-time sample (default 20)
#   (the still saver is sampled after 12 s of settling, the others after 4 s)
#   BENCH_PARTS       what to run: "cpu frame start clocks web" (default all;
#                     clocks needs root, for the multi-monitor display; web
#                     is the page in headless Chromium)
#   BENCH_SIZES       screen sizes (default 1920x1080 3840x2160 3200x1080)
#   BENCH_NO_RESULTS  set: print only, leave RESULTS.md alone
source "$(dirname "$0")/prologue.sh"
build=$build_root
arches=${ZANTHIC_ARCHES:-i686 x86_64}
rounds=${BENCH_ROUNDS:-5}
seconds=${BENCH_SECONDS:-20}
parts=${BENCH_PARTS:-cpu frame start clocks web}
# The last is two screens side by side (1920 + 1280 wide), as one virtual screen.
sizes=${BENCH_SIZES:-1920x1080 3840x2160 3200x1080}
for arch in $arches; do
    zanthic_configure_build "$arch" "$build/$arch" >/dev/null || exit 1
done
out=$(mktemp -d /tmp/zanthic-bench.XXXXXX)
trap 'rm -rf "$out"' EXIT
hz=$(getconf CLK_TCK)

# Processor ticks (user + system) of a Linux process.
ticks() { sed 's/^.*) //' "/proc/$1/stat" 2>/dev/null | awk '{print $12 + $13}'; }
median() { sort -g | awk '{v[NR] = $1} END {if (NR == 0) print "nan"; else if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

# Voluntary context switches of all of a process's threads: each one is the
# thread going to sleep, so the count is how often it was woken.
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
    w0=$(awk '{print $1}' /proc/uptime); a0=$(ticks "$pid"); b0=$(ticks "$server"); c0=$(ticks "$WINE_ENV_XVFB_PID"); s0=$(switches "$pid")
    sleep "$seconds"
    w1=$(awk '{print $1}' /proc/uptime); a1=$(ticks "$pid"); b1=$(ticks "$server"); c1=$(ticks "$WINE_ENV_XVFB_PID"); s1=$(switches "$pid")
    kill -9 "$pid" 2>/dev/null
    wait "$launcher" 2>/dev/null
    wineserver -w
    awk -v a="$((a1 - a0))" -v b="$((b1 - b0))" -v c="$((c1 - c0))" -v s="$((s1 - s0))" -v w0="$w0" -v w1="$w1" -v hz="$hz" \
        'BEGIN {printf "%.4f %.4f %.4f %.4f %.2f\n", (a + b + c) / hz / (w1 - w0), a / hz / (w1 - w0), b / hz / (w1 - w0), c / hz / (w1 - w0), s / (w1 - w0)}'
}

# The saver's stored rotation speed: 0 (the ring still) or the default.
ring_still() { wine reg add "$ZANTHIC_SETTINGS_KEY" /v RotationSpeed /t REG_BINARY /d 0000000000000000 /f >/dev/null 2>&1; wineserver -w; }
ring_turning() { wine reg delete "$ZANTHIC_SETTINGS_KEY" /v RotationSpeed /f >/dev/null 2>&1; wineserver -w; }

# One architecture at one screen size: the running saver against the naive
# clock, alternating, then the start-up and the frame benchmark.
run_group() {
    local arch=$1 size=$2 bin="$build/$1" file="$out/$1-$2"
    wine_env_start_xvfb "${size}x24" || return 1
    wine_env_make_prefix
    if [[ " $parts " == *" cpu "* ]]; then
        # Per round the turning saver, the still one (settled longer: the
        # fly-in eases to exact rest first) and the naive clock, in turn.
        local r t s n
        for r in $(seq 1 "$rounds"); do
            if [ $((r % 2)) -eq 1 ]; then
                ring_turning; t=$(settle=4 cpu_share 'zanthic\.scr' "$bin/app/zanthic.scr" /s)
                n=$(settle=4 cpu_share 'bench_naive_clock\.exe' "$bin/bench/bench_naive_clock.exe")
                ring_still; s=$(settle=12 cpu_share 'zanthic\.scr' "$bin/app/zanthic.scr" /s)
            else
                ring_still; s=$(settle=12 cpu_share 'zanthic\.scr' "$bin/app/zanthic.scr" /s)
                n=$(settle=4 cpu_share 'bench_naive_clock\.exe' "$bin/bench/bench_naive_clock.exe")
                ring_turning; t=$(settle=4 cpu_share 'zanthic\.scr' "$bin/app/zanthic.scr" /s)
            fi
            echo "cpu $t $n" >>"$file"
            echo "still $s $n" >>"$file"
        done
        ring_turning
    fi
    if [[ " $parts " == *" start "* ]] && [ "$size" = 1920x1080 ]; then
        wine "$bin/bench/bench_start.exe" "$rounds" 2000 "$(winepath -w "$bin/app/zanthic.scr") /s" \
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
    echo "$(cell "$(printf '%.2f' "${r:-nan}" 2>/dev/null)" "<=" "$3"): ${s:-?} vs ${n:-?} of a core; thread wake-ups ${w:-?} vs ${wn:-?} /s"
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
    for kind in cpu still; do
        for size in $sizes; do
            if [ "$kind" = cpu ]; then goal=0.5 what="ring turning"; else goal=0.2 what="ring still, clock settled"; fi
            where=$size; [ "$size" = 3200x1080 ] && where="two screens, 1920 + 1280 x 1080"
            table_row 1 "saver, $what / naive clock, $where (<= $goal)" "$size" share_cell "$kind" "$goal"
        done
    done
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
    table_row 5 "working set / one-window program (<= 1.5)" 1920x1080 versus_cell working_set_kb 5 "<=" 1.5 2 3 KB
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
