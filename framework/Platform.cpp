#include "framework/Platform.h"
#include <cstdlib>

namespace {
DWORD RealTickCount() { return ::GetTickCount(); }
void RealLocalTime(SYSTEMTIME* st) { ::GetLocalTime(st); }
BOOL RealCursorPos(POINT* pt) { return ::GetCursorPos(pt); }
BOOL RealExitWindows(UINT flags, DWORD reason) { return ::ExitWindowsEx(flags, reason); }
void RealSrand(unsigned seed) { std::srand(seed); }
int RealRand() { return std::rand(); }
time_t RealTime() { return std::time(nullptr); }
}  // namespace

PlatformSeam& Platform()
{
    static PlatformSeam seam{RealTickCount, RealLocalTime, RealCursorPos, RealExitWindows,
                             RealSrand,     RealRand,      RealTime};
    return seam;
}
