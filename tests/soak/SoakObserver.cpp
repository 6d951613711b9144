// Linked into the saver for the soak command only (zanthic_soak.exe): when
// ZANTHIC_SOAK_LOG names a file, it counts the paints of the saver's thread
// and appends a line every ZANTHIC_SOAK_PERIOD_MS (default 5000) of
//   <ms since start> <paints> <heap bytes in use> <GDI objects created> <live GDI objects>
//   <heap bytes committed> <largest painted area so far, pixels>
// The saver's own code is untouched; the process memory is read from outside.
#include <windows.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>

#include "framework/GdiObject.h"
#include "soak/ProcessStats.h"

namespace {

std::atomic<long> s_paints{0};
std::atomic<long> s_created{0};
std::atomic<long long> s_largestPaint{0};
HHOOK s_hook = nullptr;

LRESULT CALLBACK CountPaints(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HC_ACTION && wParam == PM_REMOVE && reinterpret_cast<const MSG*>(lParam)->message == WM_PAINT) {
        ++s_paints;
        RECT rc{};
        if (::GetUpdateRect(reinterpret_cast<const MSG*>(lParam)->hwnd, &rc, FALSE)) {
            const long long area = static_cast<long long>(rc.right - rc.left) * (rc.bottom - rc.top);
            if (area > s_largestPaint)
                s_largestPaint = area;
        }
        // Read on the saver's own thread, which is the only one that creates.
        s_created = CGdiObject::CreatedCount();
    }
    return ::CallNextHookEx(s_hook, code, wParam, lParam);
}

struct SamplerArgs {
    HANDLE file;
    DWORD period;
    DWORD start;
};
SamplerArgs s_args{};

DWORD WINAPI Sample(void*)
{
    const SamplerArgs args = s_args;
    for (;;) {
        const long live = LiveGdiObjects();
        const long long heap = HeapBytesInUse();
        const long long committed = HeapBytesCommitted();
        char line[200];
        int n = std::snprintf(line, sizeof line, "%lu %ld %lld %ld %ld %lld %lld\n",
                              static_cast<unsigned long>(::GetTickCount() - args.start), s_paints.load(), heap,
                              s_created.load(), live, committed, s_largestPaint.load());
        DWORD written = 0;
        ::WriteFile(args.file, line, static_cast<DWORD>(n), &written, nullptr);
        ::Sleep(args.period);
    }
}

struct SoakObserver {
    SoakObserver()
    {
        const char* path = std::getenv("ZANTHIC_SOAK_LOG");
        if (!path || !*path)
            return;
        HANDLE file = ::CreateFileA(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE)
            return;
        const char* period = std::getenv("ZANTHIC_SOAK_PERIOD_MS");
        long ms = period ? std::strtol(period, nullptr, 10) : 0;
        s_hook = ::SetWindowsHookExA(WH_GETMESSAGE, CountPaints, nullptr, ::GetCurrentThreadId());
        s_args = SamplerArgs{file, static_cast<DWORD>(ms > 0 ? ms : 5000), ::GetTickCount()};
        if (HANDLE thread = ::CreateThread(nullptr, 0, Sample, nullptr, 0, nullptr))
            ::CloseHandle(thread);
    }
};

// Before the application object's start-up, on the thread that runs it.
SoakObserver s_observer;

}  // namespace
