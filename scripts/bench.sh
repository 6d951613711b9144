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
        image=$(tr '\0' '\n' 2>/dev/null <"/proc/$p/cmdline" | head -1)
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

# The table: one row per goal and architecture figure, each with its goal.
ratio_of() {  # file: median of the per-round saver / naive ratios of the cpu lines
    awk '/^cpu / {if ($2 > 0 && $12 > 0) print $2 / $12}' "$1" 2>/dev/null | median
}
share_of() { awk -v c="$2" '/^cpu / {print $c}' "$1" 2>/dev/null | median; }
field() { awk -v k="$2" -v n="$3" '$1 == k && (NF < 4 || $2 != "skipped") {print $n; exit}' "$1" 2>/dev/null; }
face_field() { awk -v k="$2" -v n="$3" '$1 == "face" && $2 == k {print $n; exit}' "$1" 2>/dev/null; }
call_field() { awk -v k="$2" '$1 == "call" && $2 == k {print $3; exit}' "$1" 2>/dev/null; }
verdict() { awk -v v="$1" -v op="$2" -v g="$3" 'BEGIN {if (v == "" || v == "nan") print "not measured"; else if ((op == "<=" && v + 0 <= g + 0) || (op == ">=" && v + 0 >= g + 0)) print "met"; else print "**missed**"}'; }
cell() { printf '%s (%s)' "${1:-n/a}" "$(verdict "$1" "$2" "$3")"; }

table=$(mktemp)
{
    printf '| goal | figure | i686 | x86_64 |\n|---|---|---|---|\n'
    for size in $sizes; do
        row="| 1 | saver at rest / naive clock, $size (<= 0.8) |"
        for arch in i686 x86_64; do
            f="$out/$arch-$size"
            r=$(ratio_of "$f"); s=$(share_of "$f" 2); n=$(share_of "$f" 12)
            row+=" $(cell "$(printf '%.2f' "${r:-nan}" 2>/dev/null)" "<=" 0.8): ${s:-?} vs ${n:-?} of a core |"
        done
        echo "$row"
    done
    for font in default arial-48; do
        row="| 2 | face frame / plain DrawText floor, font $font (<= 1.2) |"
        for arch in i686 x86_64; do
            f="$out/$arch-3840x2160"
            row+=" $(cell "$(face_field "$f" "$font" 5)" "<=" 1.2): $(face_field "$f" "$font" 3) vs $(face_field "$f" "$font" 4) us |"
        done
        echo "$row"
    done
    for k in "2 heap allocations" "3 GDI objects created"; do
        row="| 3 | ${k#* } per steady frame, paint included (0) |"
        for arch in i686 x86_64; do
            v=$(field "$out/$arch-3840x2160" steady "${k%% *}")
            row+=" $(cell "$v" "<=" 0) |"
        done
        echo "$row"
    done
    row="| 4 | one tick's paint, 3840 x 2160 / 1920 x 1080 window (<= 1.1) |"
    for arch in i686 x86_64; do
        f="$out/$arch-3840x2160"
        row+=" $(cell "$(field "$f" screen 4)" "<=" 1.1): $(field "$f" screen 3) vs $(field "$f" screen 2) us |"
    done
    echo "$row"
    row="| 4 | whole 3840 x 2160 repaint / one tick (>= 10) |"
    for arch in i686 x86_64; do
        f="$out/$arch-3840x2160"
        row+=" $(cell "$(field "$f" screen 6)" ">=" 10): $(field "$f" screen 5) us |"
    done
    echo "$row"
    row="| 5 | start-up to first frame / one-window program (<= 1.5) |"
    for arch in i686 x86_64; do
        f="$out/$arch-1920x1080"
        row+=" $(cell "$(field "$f" startup_ms 5)" "<=" 1.5): $(field "$f" startup_ms 2) vs $(field "$f" startup_ms 3) ms |"
    done
    echo "$row"
    row="| 5 | working set / one-window program (<= 1.5) |"
    for arch in i686 x86_64; do
        f="$out/$arch-1920x1080"
        row+=" $(cell "$(field "$f" working_set_kb 5)" "<=" 1.5): $(field "$f" working_set_kb 2) vs $(field "$f" working_set_kb 3) KB |"
    done
    echo "$row"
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
