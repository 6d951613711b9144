#pragma once
#include <windows.h>

#include <cstdio>

#include "framework/ScopedHandle.h"

// Appends one line to the file named by ZANTHIC_MPR_RECORD (nothing when unset).
inline void MprRecord(const char* line)
{
    char path[MAX_PATH];
    DWORD n = ::GetEnvironmentVariableA("ZANTHIC_MPR_RECORD", path, sizeof path);
    if (n == 0 || n >= sizeof path)
        return;
    HANDLE h =
        ::CreateFileA(path, FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return;
    CKernelHandle file(h);
    DWORD written = 0;
    ::WriteFile(file.h, line, static_cast<DWORD>(::lstrlenA(line)), &written, nullptr);
}

// Loading and unloading leave their trace, so a test tells a library that was
// never loaded from one whose entry point is missing, and FreeLibrary from
// the end of the process.
inline void MprRecordAttachDetach(DWORD reason, LPVOID reserved)
{
    if (reason == DLL_PROCESS_ATTACH)
        MprRecord("attach\n");
    else if (reason == DLL_PROCESS_DETACH)
        MprRecord(reserved ? "detach at exit\n" : "detach by FreeLibrary\n");
}
