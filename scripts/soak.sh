#!/usr/bin/env bash
# Soak: the real saver in /s and in /p for a set time with the pointer moved
# now and then, the clock in-process for a million face frames, the fuzzers
# at full size, and the saver ended by a real key again and again, on both
# architectures at once (each run on its own Xvfb display and Wine prefix).
# Prints the table and writes it, with the date and the machine, into
# tests/RELIABILITY.md.
#   ./scripts/soak.sh [minutes]    minutes per mode (default 10, or ZANTHIC_SOAK_MINUTES)
#   ZANTHIC_SOAK_FRAMES  face frames in-process (default 1000000; 0 for none)
#   ZANTHIC_SOAK_FUZZERS the fuzzers to run, by name (default all)
#   ZANTHIC_FUZZ_CASES   cases per fuzzer (default 10000)
#   ZANTHIC_SOAK_KEYS    ends on a key per architecture (default 200)
#   ZANTHIC_SOAK_PARTS   "saver inprocess keys" (default all three)
#   ZANTHIC_SOAK_FROM    a folder of an earlier run's logs: only tabulate them
#   ZANTHIC_ARCHES, ZANTHIC_BUILD as for test.sh
source "$(dirname "$0")/prologue.sh"

minutes=${1:-${ZANTHIC_SOAK_MINUTES:-10}}
seconds=$(awk -v m="$minutes" 'BEGIN { s = int(m * 60); print (s < 20 ? 20 : s) }')
frames=${ZANTHIC_SOAK_FRAMES:-1000000}
cases=${ZANTHIC_FUZZ_CASES:-10000}
keys=${ZANTHIC_SOAK_KEYS:-200}
arches=${ZANTHIC_ARCHES:-"i686 x86_64"}
build=$build_root
report=${ZANTHIC_SOAK_REPORT:-$root/tests/RELIABILITY.md}

results=${ZANTHIC_SOAK_FROM:-}
if [ -z "$results" ]; then
    for arch in $arches; do
        echo "== build $arch"
        zanthic_configure_build "$arch" "$build/$arch" >/dev/null || exit 1
    done
    results=$(mktemp -d /tmp/zanthic-soak.XXXXXX)
fi
echo "== soak: $seconds s per mode, $frames face frames, $cases cases per fuzzer; logs in $results"

rss_kb() { awk '/^VmRSS:/ { print $2 }' "/proc/$1/status" 2>/dev/null; }

# run_saver <arch> <s|p>: the saver with its observer for $seconds; writes
# <arch>-<mode>.observer (the saver's own lines), .memory ("<s> <rss kB>")
# .exit (the saver's end as a Windows waiter saw it: "exited <code> <ms>"
# or "running") and .status ("ok" or what went wrong).
run_saver() {
    local arch=$1 mode=$2 out="$results/$1-$2"
    (
        trap wine_env_cleanup EXIT
        wine_env_start_xvfb 1024x768x24 || { echo "no display" >"$out.status"; exit 1; }
        wine_env_make_prefix
        : >"$out.observer"
        : >"$out.memory"
        export ZANTHIC_SOAK_LOG ZANTHIC_SOAK_PERIOD_MS=5000
        ZANTHIC_SOAK_LOG=$(winepath -w "$out.observer")
        local exe="$build/$arch/tests/soak/zanthic_soak.exe" pid="" t x y lo_x=0 hi_x=1023 lo_y=0 hi_y=767
        # Started by a Windows waiter, which writes down how it ended.
        local probe="$build/$arch/tests/e2e/e2e_probe.exe" wait_ms=$(((seconds + 60) * 1000))
        : >"$out.exit"
        if [ "$mode" = s ]; then
            xdotool mousemove 512 384
            wine "$probe" run "$wait_ms" "$(winepath -w "$exe")" /s >"$out.exit" 2>/dev/null &
        else
            local hostfile="$results/$arch-host.txt"
            wine "$build/$arch/tests/e2e/e2e_host_window.exe" "$(winepath -w "$hostfile")" $((seconds + 120)) 320 240 \
                >/dev/null 2>&1 &
            for _ in $(seq 1 300); do [ -s "$hostfile" ] && break; sleep 0.1; done
            [ -s "$hostfile" ] || { echo "no host window" >"$out.status"; exit 1; }
            wine "$probe" run "$wait_ms" "$(winepath -w "$exe")" /p "$(tr -d '\r\n' <"$hostfile")" >"$out.exit" 2>/dev/null &
            lo_x=20 hi_x=300 lo_y=40 hi_y=230
        fi
        for _ in $(seq 1 300); do pid=$(wine_env_pids -i 'zanthic_soak\.exe' | head -1); [ -n "$pid" ] && break; sleep 0.1; done
        [ -n "$pid" ] || { echo "the saver did not start" >"$out.status"; exit 1; }
        local start=$SECONDS next_move=$((SECONDS + 3))
        while [ $((t = SECONDS - start)) -le "$seconds" ]; do
            if [ ! -d "/proc/$pid" ]; then
                for _ in $(seq 1 50); do [ -s "$out.exit" ] && break; sleep 0.1; done
                echo "the saver ended after $t s: $(tr -d '\r\n' <"$out.exit")" >"$out.status"
                exit 1
            fi
            echo "$t $(rss_kb "$pid")" >>"$out.memory"
            [ "$t" -ge 10 ] && [ ! -f "$out.smaps-start" ] && cp "/proc/$pid/smaps" "$out.smaps-start"
            # The pointer now and then, as someone passing by would move it.
            if [ $SECONDS -ge $next_move ]; then
                x=$((lo_x + RANDOM % (hi_x - lo_x))) y=$((lo_y + RANDOM % (hi_y - lo_y)))
                xdotool mousemove "$x" "$y"
                next_move=$((SECONDS + 10 + RANDOM % 30))
            fi
            sleep 5
        done
        [ -d "/proc/$pid" ] || { echo "the saver ended at the end" >"$out.status"; exit 1; }
        cp "/proc/$pid/smaps" "$out.smaps-end"
        echo ok >"$out.status"
    )
}

# run_inprocess <arch>: the frame soak and every fuzzer at full size.
run_inprocess() {
    local arch=$1 out="$results/$1-inprocess" exe rc=0
    local jobs=()
    if [ "$frames" -gt 0 ]; then
        (
            trap wine_env_cleanup EXIT
            wine_env_start_xvfb 1024x768x24 || exit 1
            wine_env_make_prefix
            ZANTHIC_SOAK_FRAMES=$frames ZANTHIC_SOAK_PAINTS=$((frames / 100)) \
                wine "$build/$arch/tests/soak/frame_soak_tests.exe" >"$out.frames" 2>&1
        ) &
        jobs+=($!)
        sleep 5
    fi
    # The fuzzers under Wine's heap checking, as in the suite (the notify
    # fuzzer with the Simple MAPI double loaded first, as there). Each on a
    # display and prefix of its own: their windows take the activation, and a
    # saver or a palette that loses it to another program's window ends.
    for exe in "$build/$arch"/tests/fuzz/*_fuzz_tests.exe; do
        [ -f "$exe" ] || continue
        [[ " ${ZANTHIC_SOAK_FUZZERS:-$(basename "$exe" .exe)} " == *" $(basename "$exe" .exe) "* ]] || continue
        (
            trap wine_env_cleanup EXIT
            wine_env_start_xvfb 1024x768x24 || exit 1
            wine_env_make_prefix
            ZANTHIC_FUZZ_CASES=$cases WINEDLLOVERRIDES="$WINEDLLOVERRIDES;mapi32=n,b" \
                bash "$root/tests/fuzz/heap_check.sh" "$exe" >"$out.$(basename "$exe" .exe)" 2>&1
        ) &
        jobs+=($!)
        sleep 5
    done
    for j in "${jobs[@]}"; do wait "$j" || rc=1; done
    [ $rc -eq 0 ] && echo ok >"$out.status" || echo "a test failed (see $out.*)" >"$out.status"
}

# run_keys <arch>: the suite's key-end test, $keys times over.
run_keys() {
    local arch=$1 out="$results/$1-keys"
    (
        trap wine_env_cleanup EXIT
        wine_env_start_xvfb 1024x768x24 || exit 1
        wine_env_make_prefix
        ZANTHIC_KEY_ENDS=$keys ZANTHIC_SCR="$build/$arch/app/zanthic.scr" E2E_BIN="$build/$arch/tests/e2e" \
            bash "$root/tests/e2e/test_key_ends.sh" >"$out.log" 2>&1
    ) && echo ok >"$out.status" || echo "failed (see $out.log)" >"$out.status"
}

pids=()
parts=${ZANTHIC_SOAK_PARTS:-"saver inprocess keys"}
[ -n "${ZANTHIC_SOAK_FROM:-}" ] && parts=""
for arch in $arches; do
    # One at a time into the background: each picks a free display number
    # only after the one before has taken its own.
    if [[ " $parts " == *" saver "* ]]; then
        run_saver "$arch" s & pids+=($!)
        sleep 5
        run_saver "$arch" p & pids+=($!)
        sleep 5
    fi
    [[ " $parts " == *" inprocess "* ]] && { run_inprocess "$arch" & pids+=($!); sleep 40; }
    [[ " $parts " == *" keys "* ]] && { run_keys "$arch" & pids+=($!); sleep 5; }
done
[ ${#pids[@]} -eq 0 ] || wait "${pids[@]}"

# smaps_by_kind <smaps>: resident kB of the Unix-side C heap, of anonymous
# memory (the Windows heaps and virtual memory among it) and of mapped files.
smaps_by_kind() {
    awk '/^[0-9a-f]+-[0-9a-f]+ / { kind = ($6 == "[heap]") ? "unix" : ($6 == "" ? "anon" : "file"); next }
         /^Rss:/ { kb[kind] += $2 }
         END { printf "%d %d %d\n", kb["unix"], kb["anon"], kb["file"] }' "$1" 2>/dev/null
}

# The table: each value at the start, after the warm-up (half the run) and at the end.
mb() { awk -v k="$1" 'BEGIN { if (k == "") print "?"; else printf "%.1f", k / 1024 }'; }
at() {  # <file> <column> <s>: the column of the first line at or after that time (s; ms in observer files)
    awk -v c="$2" -v t="$3" '$1 >= t { print $c; found = 1; exit } END { if (!found) print "" }' "$1"
}
last() { awk -v c="$2" 'NF { v = $c } END { print v }' "$1"; }
# skipped <run> <part>: the run has no result because its part was not asked for.
skipped() { [ ! -f "$1.status" ] && [ -n "$parts" ] && [[ " $parts " != *" $2 "* ]]; }
table=$(mktemp)
status=0
{
    echo "| run | time | frames (paints) | heap in use, bytes | GDI objects created | live GDI objects | process memory (RSS) |"
    echo "|---|---|---|---|---|---|---|"
    for arch in $arches; do
        for mode in s p; do
            f="$results/$arch-$mode"
            skipped "$f" saver && continue
            st=$(cat "$f.status" 2>/dev/null || echo "did not run")
            [ "$st" = ok ] || status=1
            warm=$((seconds / 2))
            for point in start warm end; do
                case $point in
                    start) ms=10000 s=10 label="start (10 s)" ;;
                    warm) ms=$((warm * 1000)) s=$warm label="after warm-up ($warm s)" ;;
                    end) ms="" s="" label="end ($seconds s)" ;;
                esac
                if [ -n "$ms" ]; then
                    obs=$(awk -v t="$ms" '$1 >= t { print; exit }' "$f.observer")
                    rss=$(at "$f.memory" 2 "$s")
                else
                    obs=$(awk 'NF { v = $0 } END { print v }' "$f.observer")
                    rss=$(last "$f.memory" 2)
                fi
                read -r _ paints heap created live _ <<<"$obs"
                echo "| $arch /$mode${st:+ ($st)} | $label | ${paints:-?} | ${heap:-?} | ${created:-?} | ${live:-?} | $(mb "$rss") MB |"
            done
        done
        f="$results/$arch-keys"
        if [ -f "$f.status" ]; then
            st=$(cat "$f.status")
            [ "$st" = ok ] || status=1
            ends=$(sed -nE 's/^key-ends ([0-9]+\/[0-9]+)$/\1/p' "$f.log" | tail -1)
            others=$(sed -nE 's/^-- (run [0-9]+: exit code .*)$/\1/p' "$f.log" | paste -sd ';' | sed 's/;/; /g')
            echo "| $arch /s ended by a key ($st) | ${ends:-?} exited 0 | ${others:-no other exit code} | | | | |"
        fi
        f="$results/$arch-inprocess"
        skipped "$f" inprocess && continue
        st=$(cat "$f.status" 2>/dev/null || echo "did not run")
        [ "$st" = ok ] || status=1
        tr -d '\r' <"$f.frames" 2>/dev/null |
            sed -nE 's/^soak-row ([a-z-]+) frames=([0-9]+) heap=([0-9]+),([0-9]+) gdi_created=([0-9]+),([0-9]+) gdi_live=(-?[0-9]+),(-?[0-9]+)$/\1 \2 \3 \4 \5 \6 \7 \8/p' |
            while read -r what n h0 h1 c0 c1 l0 l1; do
                echo "| $arch in-process $what ($st) | after warm-up → end | $n | $h0 → $h1 | $c0 → $c1 | $l0 → $l1 | |"
            done
        for fz in "$f".*_fuzz_tests; do
            [ -f "$fz" ] || continue
            name=${fz##*.}
            result=$(grep -E '^\[  (PASSED|FAILED)  \]' "$fz" | tail -1 | tr -d '\r')
            summary=$(sed -nE 's/^fuzz-summary [^:]*: //p' "$fz" | tr -d '\r' | paste -sd ';' | sed 's/;/; /g')
            heap=$(grep -c 'HEAP FAILURE' "$fz")
            # "fuzz-cost <name>: worst frame <t>, peak memory <m> MB", in the last two columns.
            cost=$(sed -nE 's/^fuzz-cost [^:]*: worst frame (.*), peak memory (.*)$/worst frame \1 | peak \2/p' "$fz" |
                tr -d '\r' | tail -1)
            echo "| $arch $name | $cases cases | ${result:-did not finish} | ${summary:-} | heap failures: $heap | ${cost:- | } |"
        done
    done
} >"$table"

{
    echo
    echo "Process memory (RSS) from 10 s to the end, by kind of mapping:"
    echo
    echo "| run | Unix-side C heap ([heap]) | anonymous (Windows heaps, virtual memory) | mapped files |"
    echo "|---|---|---|---|"
    for arch in $arches; do
        for mode in s p; do
            f="$results/$arch-$mode"
            [ -f "$f.smaps-start" ] && [ -f "$f.smaps-end" ] || continue
            read -r u0 a0 m0 <<<"$(smaps_by_kind "$f.smaps-start")"
            read -r u1 a1 m1 <<<"$(smaps_by_kind "$f.smaps-end")"
            echo "| $arch /$mode | $u0 → $u1 kB | $a0 → $a1 kB | $m0 → $m1 kB |"
        done
    done
} >>"$table"

echo
cat "$table"

cpu=$(sed -nE 's/^model name\s*:\s*//p' /proc/cpuinfo | head -1)
{
    echo "<!-- soak:begin (written by scripts/soak.sh) -->"
    echo "Run $(date -u '+%Y-%m-%d %H:%M UTC') on $(uname -srm), ${cpu:-unknown CPU}, $(nproc) cores shared," \
        "$(wine --version 2>/dev/null), Xvfb 1024 x 768: $seconds s per mode, $frames face frames," \
        "$cases cases per fuzzer."
    echo
    cat "$table"
    echo "<!-- soak:end -->"
} >"$results/block.md"
if [ -f "$report" ] && grep -q '<!-- soak:begin' "$report"; then
    awk -v block="$results/block.md" '
        /<!-- soak:begin/ { while ((getline line < block) > 0) print line; skip = 1; next }
        /<!-- soak:end -->/ { skip = 0; next }
        !skip { print }' "$report" >"$report.new" && mv "$report.new" "$report"
else
    { echo "# Reliability"; echo; cat "$results/block.md"; } >"$report"
fi
echo "written: $report (logs kept in $results)"
exit $status
