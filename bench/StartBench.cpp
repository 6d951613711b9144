// Start-up and memory of two programs, side by side: each run starts one,
// times process creation to the first wait for input (the first frame has
// been painted by then), lets it run, reads its working set and ends it.
// The two alternate, the order swapping every round; medians are printed.
//   zanthic_start.exe <rounds> <settle ms> "<command A>" "<command B>"
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench/Measure.h"

namespace {

struct Run {
    double ms = 0;
    double workingSetKB = 0;
    bool ok = false;
};

Run Start(const char* command, DWORD settle)
{
    Run run;
    std::vector<char> line(command, command + lstrlenA(command) + 1);
    STARTUPINFOA si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    double t0 = Seconds();
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
        return run;
    DWORD wait = WaitForInputIdle(pi.hProcess, 30000);
    run.ms = (Seconds() - t0) * 1000;
    Sleep(settle);
    PROCESS_MEMORY_COUNTERS pmc{};
    pmc.cb = sizeof pmc;
    if (wait == 0 && GetProcessMemoryInfo(pi.hProcess, &pmc, sizeof pmc)) {
        run.workingSetKB = double(pmc.WorkingSetSize) / 1024;
        run.ok = true;
    }
    TerminateProcess(pi.hProcess, 0);
    WaitForSingleObject(pi.hProcess, 10000);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    Sleep(500);  // let the display settle before the next start
    return run;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 5) {
        std::fprintf(stderr, "usage: %s rounds settle-ms commandA commandB\n", argv[0]);
        return 2;
    }
    int rounds = std::max(1, std::atoi(argv[1]));
    DWORD settle = DWORD(std::max(0, std::atoi(argv[2])));
    std::vector<double> msA, msB, wsA, wsB, msRatio, wsRatio;
    Start(argv[3], settle);  // warm the file cache and the prefix for both
    Start(argv[4], settle);
    for (int i = 0; i < rounds; ++i) {
        Run a, b;
        if (i % 2) {
            b = Start(argv[4], settle);
            a = Start(argv[3], settle);
        } else {
            a = Start(argv[3], settle);
            b = Start(argv[4], settle);
        }
        if (!a.ok || !b.ok) {
            std::fprintf(stderr, "round %d: a program did not start\n", i);
            continue;
        }
        msA.push_back(a.ms);
        msB.push_back(b.ms);
        wsA.push_back(a.workingSetKB);
        wsB.push_back(b.workingSetKB);
        msRatio.push_back(a.ms / b.ms);
        wsRatio.push_back(a.workingSetKB / b.workingSetKB);
    }
    std::printf("startup_ms %.1f %.1f ratio %.2f\n", Median(msA), Median(msB), Median(msRatio));
    std::printf("working_set_kb %.0f %.0f ratio %.2f\n", Median(wsA), Median(wsB), Median(wsRatio));
    return msA.empty() ? 1 : 0;
}
