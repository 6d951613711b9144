// The saver as the system runs it, but powering off is only recorded: one
// line "poweroff tick=<seam tick> flags=<hex>" appended to the file that
// ZANTHIC_POWEROFF_LOG names. ZANTHIC_TICK_SCALE=<n> makes the tick count
// run n times faster than real time, so that hours pass within a test.
#include <windows.h>

#include <cstdio>
#include <cstdlib>

#include "app/SaverApp.h"
#include "base/Platform.h"
#include "framework/WinApp.h"

namespace {

CSaverApp theApp;
DWORD s_dwRealStart = 0;
DWORD s_dwScale = 1;

DWORD ScaledTick() { return s_dwRealStart + (::GetTickCount() - s_dwRealStart) * s_dwScale; }

BOOL RecordPowerOff(UINT flags, DWORD)
{
    if (const char* path = std::getenv("ZANTHIC_POWEROFF_LOG"))
        if (FILE* f = std::fopen(path, "a")) {
            std::fprintf(f, "poweroff tick=%lu flags=%x\n", static_cast<unsigned long>(Platform().GetTickCount()),
                         flags);
            std::fclose(f);
        }
    return TRUE;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    Platform().ExitWindowsEx = &RecordPowerOff;
    if (const char* scale = std::getenv("ZANTHIC_TICK_SCALE")) {
        s_dwRealStart = ::GetTickCount();
        s_dwScale = static_cast<DWORD>(std::strtoul(scale, nullptr, 10));
        if (s_dwScale > 1)
            Platform().GetTickCount = &ScaledTick;
    }
    return AfxWinMain();
}
