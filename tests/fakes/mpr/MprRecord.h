#pragma once
#include <windows.h>

#include "tests/fakes/RecordLine.h"

// Appends one line to the file named by ZANTHIC_MPR_RECORD (nothing when unset).
inline void MprRecord(const char* line) { AppendRecordLine("ZANTHIC_MPR_RECORD", line); }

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
