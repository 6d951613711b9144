/*
 * Runs numbered cases one after another on the calling thread while a second thread watches the
 * clock. RunFuzzCases publishes the case number and its start time in statics; Watch compares that
 * time with the limit, and OnCrash is called for an exception nobody handled. Both end in Abandon,
 * which prints how to repeat the case and terminates the process. Times given to NoteFrameMs and
 * the peak memory go into the closing line.
 */
#include "fuzz/FuzzRun.h"

#include <psapi.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace {

const char* s_fuzzer = "";
std::uint64_t s_seed = 0;
// These three are atomic because the watcher thread reads them while the cases run.
std::atomic<std::uint64_t> s_case{0};
std::atomic<double> s_caseStart{0.0};
std::atomic<bool> s_running{false};
DWORD s_limitMs = 0;
double s_worstFrameMs = 0;

std::uint64_t EnvNumber(const char* name, std::uint64_t fallback)
{
    const char* v = std::getenv(name);
    // An empty variable counts as unset. Base 0 lets the prefix choose the base: "0x10" is 16 and
    // "010" is 8.
    return v && *v ? std::strtoull(v, nullptr, 0) : fallback;
}

void Abandon(const char* what)
{
    std::fprintf(
        stderr, "\nFUZZ FAILURE: %s in %s, seed %llu, case %llu (ZANTHIC_FUZZ_SEED=%llu ZANTHIC_FUZZ_CASE=%llu)\n",
        what, s_fuzzer, static_cast<unsigned long long>(s_seed), static_cast<unsigned long long>(s_case.load()),
        static_cast<unsigned long long>(s_seed), static_cast<unsigned long long>(s_case.load()));
    // TerminateProcess flushes no stream buffers, so the message must be out before it.
    std::fflush(stderr);
    ::TerminateProcess(::GetCurrentProcess(), 97);
}

DWORD WINAPI Watch(void*)
{
    for (;;) {
        ::Sleep(100);
        if (s_running && NowMs() - s_caseStart > s_limitMs)
            Abandon("a hang");
    }
}

LONG WINAPI OnCrash(EXCEPTION_POINTERS* info)
{
    char what[64];
    std::snprintf(what, sizeof what, "exception 0x%08lx",
                  static_cast<unsigned long>(info->ExceptionRecord->ExceptionCode));
    Abandon(what);
    return EXCEPTION_CONTINUE_SEARCH;
}

}  // namespace

double NowMs()
{
    static const double perMs = [] {
        LARGE_INTEGER f;
        ::QueryPerformanceFrequency(&f);
        return static_cast<double>(f.QuadPart) / 1000.0;
    }();
    LARGE_INTEGER c;
    ::QueryPerformanceCounter(&c);
    return static_cast<double>(c.QuadPart) / perMs;
}

void NoteFrameMs(double ms) { s_worstFrameMs = std::max(s_worstFrameMs, ms); }

FuzzPlan PlanFuzzRun(std::uint64_t suiteCases)
{
    FuzzPlan plan{EnvNumber("ZANTHIC_FUZZ_SEED", 20261222), 0, EnvNumber("ZANTHIC_FUZZ_CASES", suiteCases)};
    if (const char* one = std::getenv("ZANTHIC_FUZZ_CASE"); one && *one) {
        plan.first = std::strtoull(one, nullptr, 0);
        // With ZANTHIC_FUZZ_CASE=7 and no count given, the plan is first 7, count 1: that case
        // alone.
        plan.count = EnvNumber("ZANTHIC_FUZZ_CASES", 1);
    }
    return plan;
}

void RunFuzzCases(const char* fuzzer, const FuzzPlan& plan, DWORD limitMs,
                  const std::function<void(std::uint64_t caseNumber)>& runCase)
{
    // Being static, one watcher is started at the first call and serves the later ones.
    static const HANDLE watcher = ::CreateThread(nullptr, 0, Watch, nullptr, 0, nullptr);
    (void)watcher;
    s_fuzzer = fuzzer;
    s_seed = plan.seed;
    s_limitMs = limitMs;
    LPTOP_LEVEL_EXCEPTION_FILTER previous = ::SetUnhandledExceptionFilter(OnCrash);
    // Each case named on the error stream, between the platform's own warnings.
    const bool trace = EnvNumber("ZANTHIC_FUZZ_TRACE", 0) != 0;
    for (std::uint64_t n = plan.first; n < plan.first + plan.count; ++n) {
        if (trace) {
            std::fprintf(stderr, "fuzz-case %s %llu\n", fuzzer, static_cast<unsigned long long>(n));
            std::fflush(stderr);
        }
        s_case = n;
        // The start time is set before s_running; the other way round, the watcher could measure a
        // new case from an old start.
        s_caseStart = NowMs();
        s_running = true;
        runCase(n);
        s_running = false;
    }
    ::SetUnhandledExceptionFilter(previous);
    PROCESS_MEMORY_COUNTERS pmc{};
    pmc.cb = sizeof pmc;
    ::GetProcessMemoryInfo(::GetCurrentProcess(), &pmc, sizeof pmc);
    char frame[32] = "none timed";
    if (s_worstFrameMs > 0)
        std::snprintf(frame, sizeof frame, "%.1f ms", s_worstFrameMs);
    std::printf("fuzz-cost %s: worst frame %s, peak memory %.1f MB\n", fuzzer, frame,
                static_cast<double>(pmc.PeakWorkingSetSize) / (1024.0 * 1024.0));
    std::fflush(stdout);
}
