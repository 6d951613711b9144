#include <windows.h>

#include <gtest/gtest.h>

#include "base/Numeric.h"
#include "base/Platform.h"

namespace {
// No test may ever power anything off: a test that means to reach the call
// replaces this entry with a recorder of its own.
BOOL RefusePowerOff(UINT, DWORD)
{
    ADD_FAILURE() << "ExitWindowsEx reached without a test double";
    return FALSE;
}
// Nor may a test start the user's mail program or browser.
HINSTANCE RefuseShellExecute(HWND, LPCSTR, LPCSTR file, LPCSTR, LPCSTR, INT)
{
    ADD_FAILURE() << "ShellExecuteA reached without a test double: " << (file ? file : "(null)");
    return nullptr;
}
}  // namespace

// Every test program: no system error boxes, GoogleTest's own main loop.
int main(int argc, char** argv)
{
    UseDoublePrecision();
    ::SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
    Platform().ExitWindowsEx = &RefusePowerOff;
    Platform().ShellExecuteA = &RefuseShellExecute;
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
