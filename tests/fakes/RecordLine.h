#pragma once
#include <windows.h>

#include "framework/ScopedHandle.h"

// Appends one line to the file named by the environment variable (nothing
// when it is unset), so a test reads how a stand-in library was called.
inline void AppendRecordLine(const char* variable, const char* line)
{
    char path[MAX_PATH];
    DWORD n = ::GetEnvironmentVariableA(variable, path, sizeof path);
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
