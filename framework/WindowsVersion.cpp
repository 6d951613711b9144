/*
 * Answers version questions from a fresh GetVersionExA call each time; when that call fails, the
 * system counts as neither NT nor XP.
 */
#include "framework/WindowsVersion.h"

namespace {

bool ReadVersion(OSVERSIONINFOA& vi)
{
    vi = OSVERSIONINFOA{};
    // The call fails unless the structure's size is filled in first.
    vi.dwOSVersionInfoSize = sizeof vi;
    return ::GetVersionExA(&vi) != FALSE;
}

}  // namespace

bool IsNtPlatform()
{
    OSVERSIONINFOA vi;
    return ReadVersion(vi) && vi.dwPlatformId == VER_PLATFORM_WIN32_NT;
}

bool IsXPOrLater()
{
    OSVERSIONINFOA vi;
    // 5.0 fails, 5.1 passes, and 6.0 passes on its major number alone.
    return ReadVersion(vi) && vi.dwPlatformId == VER_PLATFORM_WIN32_NT &&
           (vi.dwMajorVersion > 5 || (vi.dwMajorVersion == 5 && vi.dwMinorVersion >= 1));
}

BOOL FlatMenusEnabled()
{
    if (!IsXPOrLater())
        return FALSE;
    BOOL value = FALSE;
    return ::SystemParametersInfoA(SPI_GETFLATMENU, 0, &value, 0) && value;
}
