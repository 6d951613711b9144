#include "support/Fakes.h"

DWORD FakeClock::s_tick = 0;
SYSTEMTIME FakeClock::s_time{};
std::deque<int> FakeRandom::s_values;
int FakeRandom::s_nDrawn = 0;
unsigned FakeRandom::s_nSeed = 0;
POINT FakeCursor::s_pt{};

void FakeClock::Install(DWORD tick, int year, int month, int day, int hour, int minute, int second)
{
    s_tick = tick;
    s_time = SYSTEMTIME{};
    s_time.wYear = static_cast<WORD>(year);
    s_time.wMonth = static_cast<WORD>(month);
    s_time.wDay = static_cast<WORD>(day);
    s_time.wHour = static_cast<WORD>(hour);
    s_time.wMinute = static_cast<WORD>(minute);
    s_time.wSecond = static_cast<WORD>(second);
    Platform().GetTickCount = &FakeClock::Tick;
    Platform().GetLocalTime = &FakeClock::LocalTime;
}

int FakeRandom::Rand()
{
    // Counted before the empty check, so draws answered with 0 count too: values {5} and two draws
    // give 5, 0 and s_nDrawn 2.
    ++s_nDrawn;
    if (s_values.empty())
        return 0;
    int v = s_values.front();
    s_values.pop_front();
    return v;
}

void FakeRandom::Install(std::initializer_list<int> values)
{
    s_values.assign(values.begin(), values.end());
    s_nDrawn = 0;
    s_nSeed = 0;
    Platform().Rand = &FakeRandom::Rand;
    Platform().Srand = &FakeRandom::Srand;
    Platform().Time = &FakeRandom::Time;
}

void FakeRandom::Queue(std::initializer_list<int> values) { s_values.insert(s_values.end(), values); }

void FakeCursor::Install(int x, int y)
{
    s_pt = POINT{x, y};
    Platform().GetCursorPos = &FakeCursor::Get;
}

std::vector<FakeMonitors::Monitor> FakeMonitors::s_monitors;
int FakeMonitors::s_nCount = 0;

BOOL FakeMonitors::Enum(MonitorCallback pfnEach, void* pContext)
{
    for (const Monitor& m : s_monitors)
        if (!pfnEach(m.handle, pContext))
            return FALSE;
    return TRUE;
}

BOOL FakeMonitors::Rect(HMONITOR hMonitor, RECT* pRect)
{
    for (const Monitor& m : s_monitors)
        if (m.handle == hMonitor && !::IsRectEmpty(&m.rect)) {
            *pRect = m.rect;
            return TRUE;
        }
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (!hMonitor || !::GetMonitorInfoA(hMonitor, &info))
        return FALSE;
    *pRect = info.rcMonitor;
    return TRUE;
}

void FakeMonitors::Install(std::vector<Monitor> monitors)
{
    s_monitors = std::move(monitors);
    s_nCount = static_cast<int>(s_monitors.size());
    Platform().MonitorCount = &FakeMonitors::Count;
    Platform().EnumMonitors = &FakeMonitors::Enum;
    Platform().MonitorRect = &FakeMonitors::Rect;
}

int PowerOffRecord::s_nCalls = 0;
UINT PowerOffRecord::s_flags = 0;
DWORD PowerOffRecord::s_reason = 0;

void PowerOffRecord::Install()
{
    s_nCalls = 0;
    s_flags = 0;
    s_reason = 0;
    Platform().ExitWindowsEx = &Record;
}
