#!/usr/bin/env bash
# Runs a fuzzer under Wine's heap checking and fails on any heap error or
# warning it logs, but for the two the platform logs on its own, with no code
# of ours about: Wine 8's DrawTextA of SARA AM (0xD3) in a Thai font frees a
# block to the wrong heap ("mismatching heap"), and its 32-bit PostMessage of
# a DDE message checks a parameter that is no memory handle ("block region
# not found"; the fuzzer is the sender there, standing in for the other
# program). A fuzzer names such a case before it draws or posts that; the
# warning of that kind is excused in that case only.
#   heap_check.sh <fuzzer.exe> [args]    (WINEPREFIX and DISPLAY prepared)
export WINEDEBUG=-all,err+heap,warn+heap ZANTHIC_FUZZ_TRACE=${ZANTHIC_FUZZ_TRACE:-1}
log=$(mktemp)
trap 'rm -f "$log"' EXIT
wine "$@" 2>&1 | tr -d '\r' | tee "$log" | grep -v '^fuzz-case '
rc=${PIPESTATUS[0]}
awk '
    /^fuzz-case / { thai = 0; dde = 0; next }
    /^fuzz-platform-warning wine-thai-sara-am/ { thai = 1; known++; next }
    /^fuzz-platform-warning wine-dde-post/ { dde = 1; known++; next }
    /err:heap|warn:heap/ {
        if (thai && /warn:heap:unsafe_block_from_ptr .*: mismatching heap$/) { excusedWarnings++; next }
        if (dde && /warn:heap:heap_validate_ptr .*: block region not found$/) { excusedWarnings++; next }
        print "HEAP FAILURE: " $0; bad++
    }
    /FUZZ FAILURE/ { bad++ }
    END {
        if (known) printf "heap-check: %d times the platform'"'"'s known cases, %d of their warnings excused\n", known, excusedWarnings
        exit bad ? 1 : 0
    }' "$log" || rc=1
exit $rc
