#!/usr/bin/env bash
# Runs a fuzzer under Wine's heap checking and fails on any heap error or
# warning it logs, but for the one the platform logs on its own: Wine 8's
# DrawTextA of SARA AM (0xD3) in a Thai font frees a block to the wrong heap
# ("mismatching heap"). A fuzzer names a case that draws that before it
# draws it; such a warning is excused in that case only.
#   heap_check.sh <fuzzer.exe> [args]    (WINEPREFIX and DISPLAY prepared)
export WINEDEBUG=-all,err+heap,warn+heap ZANTHIC_FUZZ_TRACE=${ZANTHIC_FUZZ_TRACE:-1}
log=$(mktemp)
trap 'rm -f "$log"' EXIT
wine "$@" 2>&1 | tr -d '\r' | tee "$log" | grep -v '^fuzz-case '
rc=${PIPESTATUS[0]}
awk '
    /^fuzz-case / { excused = 0; next }
    /^fuzz-platform-warning wine-thai-sara-am/ { excused = 1; known++; next }
    /err:heap|warn:heap/ {
        if (excused && /warn:heap:unsafe_block_from_ptr .*: mismatching heap$/) { excusedWarnings++; next }
        print "HEAP FAILURE: " $0; bad++
    }
    /FUZZ FAILURE/ { bad++ }
    END {
        if (known) printf "heap-check: %d cases draw the platform'"'"'s known case, %d of its warnings excused\n", known, excusedWarnings
        exit bad ? 1 : 0
    }' "$log" || rc=1
exit $rc
