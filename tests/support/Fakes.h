#pragma once
#include <windows.h>

#include <ctime>
#include <deque>
#include <vector>
#include <initializer_list>

#include "base/Platform.h"

// Fakes of the platform seam. A test holds a ScopedPlatform, installs the
// fakes it needs, and the whole seam goes back when the test scope ends.

class ScopedPlatform {
public:
    ScopedPlatform() : m_saved(Platform()) {}
    ~ScopedPlatform() { Platform() = m_saved; }
    ScopedPlatform(const ScopedPlatform&) = delete;
    ScopedPlatform& operator=(const ScopedPlatform&) = delete;

private:
    PlatformSeam m_saved;
};

// A tick count and a local time the test sets.
struct FakeClock {
    static DWORD s_tick;
    static SYSTEMTIME s_time;
    static DWORD Tick() { return s_tick; }
    static void LocalTime(SYSTEMTIME* st) { *st = s_time; }
    // Installs both into the seam.
    static void Install(DWORD tick, int year, int month, int day, int hour, int minute, int second);
};

// The random values the product draws, in order (0 once they run out).
struct FakeRandom {
    static std::deque<int> s_values;
    static int s_nDrawn;
    static unsigned s_nSeed;
    static int Rand();
    static void Srand(unsigned seed) { s_nSeed = seed; }
    static time_t Time() { return 1234567; }
    // Installs all three into the seam.
    static void Install(std::initializer_list<int> values = {});
    static void Queue(std::initializer_list<int> values);
};

// A cursor position the test sets (the seam's GetCursorPos).
struct FakeCursor {
    static POINT s_pt;
    static BOOL Get(POINT* pt)
    {
        *pt = s_pt;
        return TRUE;
    }
    static void Install(int x, int y);
};

// Monitors the test lays out (the seam's count, enumeration and rectangles):
// Xvfb shows one. A handle of the layout gives its rectangle; any other the
// system's answer, so the primary monitor's handle is a layout's first entry
// when that is to stand for it.
struct FakeMonitors {
    struct Monitor {
        HMONITOR handle;
        RECT rect;  // empty: the system's answer for the handle
    };
    static std::vector<Monitor> s_monitors;
    static int s_nCount;  // what the system counts; the layout's size by default
    static int Count() { return s_nCount; }
    static BOOL Enum(MonitorCallback pfnEach, void* pContext);
    static BOOL Rect(HMONITOR hMonitor, RECT* pRect);
    // Installs the layout into the seam.
    static void Install(std::vector<Monitor> monitors);
    // A handle the system does not know.
    static HMONITOR Fake(int n) { return reinterpret_cast<HMONITOR>(static_cast<INT_PTR>(0x5000 + n)); }
    // The real primary monitor's handle.
    static HMONITOR Primary() { return ::MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY); }
};

// The power-off, recorded (the seam's ExitWindowsEx).
struct PowerOffRecord {
    static int s_nCalls;
    static UINT s_flags;
    static DWORD s_reason;
    static BOOL Record(UINT flags, DWORD reason)
    {
        ++s_nCalls;
        s_flags = flags;
        s_reason = reason;
        return TRUE;
    }
    static void Install();
};
