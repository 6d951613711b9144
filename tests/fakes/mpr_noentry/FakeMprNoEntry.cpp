#include "MprRecord.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID reserved)
{
    MprRecordAttachDetach(reason, reserved);
    return TRUE;
}

// Some other export, so the library is a plausible one.
extern "C" DWORD WINAPI PwdSetPasswordA(LPCSTR, HWND, DWORD, DWORD)
{
    MprRecord("set\n");
    return 0;
}
