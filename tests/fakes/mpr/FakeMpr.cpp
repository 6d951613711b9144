/*
 * Records loading, unloading and password-change calls through MprRecord, so a test can read back
 * the arguments it passed.
 */
#include <cinttypes>
#include <cstdio>

#include "MprRecord.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID reserved)
{
    MprRecordAttachDetach(reason, reserved);
    return TRUE;
}

extern "C" DWORD WINAPI PwdChangePasswordA(LPCSTR provider, HWND hwnd, DWORD reserved1, DWORD reserved2)
{
    char line[512];
    // The cap of 64 characters leaves room for the numbers after the name.
    std::snprintf(line, sizeof line, "call %.64s %" PRIdPTR " %lu %lu\n", provider ? provider : "(null)",
                  reinterpret_cast<intptr_t>(hwnd), static_cast<unsigned long>(reserved1),
                  static_cast<unsigned long>(reserved2));
    MprRecord(line);
    return 0;
}
