#pragma once
#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>

// How many cases a fuzzer runs and from which seed: a fixed seed and a short
// run in the suite; ZANTHIC_FUZZ_CASES, ZANTHIC_FUZZ_SEED and
// ZANTHIC_FUZZ_CASE (one case alone, or the first of ZANTHIC_FUZZ_CASES) from
// the soak command or by hand;
// ZANTHIC_FUZZ_TRACE=1 names each case on the error stream as it starts
// (heap_check.sh scopes heap warnings by it), 2 also what it stores.
struct FuzzPlan {
    std::uint64_t seed;
    std::uint64_t first;
    std::uint64_t count;
};
FuzzPlan PlanFuzzRun(std::uint64_t suiteCases);

// Runs every case of the plan. A case that takes longer than limitMs, or
// that crashes (an access violation, a trap of the checked build), ends the
// process with a line naming the fuzzer, the seed and the case, so that it
// can be run again alone.
void RunFuzzCases(const char* fuzzer, const FuzzPlan& plan, DWORD limitMs,
                  const std::function<void(std::uint64_t caseNumber)>& runCase);

// Milliseconds since an arbitrary start, with sub-millisecond resolution.
double NowMs();

// A frame (or paint, message, event) a fuzzer timed; RunFuzzCases ends with
// a line "fuzz-cost <fuzzer>: worst frame <ms> ms, peak memory <MB> MB".
void NoteFrameMs(double ms);
