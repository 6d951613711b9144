#pragma once
#include <windows.h>

#include <cstdint>
#include <string>

// What a soak watches in its own process, read from the platform itself.
struct ProcessStats {
    std::int64_t heapBytes = 0;  // busy bytes in every heap of the process
    long gdiCreated = 0;         // objects made through the GDI wrappers so far
    long gdiLive = 0;            // live GDI objects of the process, -1 when unknown
};

// Bytes in busy blocks of every heap of the process (HeapWalk), so the C
// runtime's heap and the system's own allocations alike.
std::int64_t HeapBytesInUse();
// Bytes the heaps of the process hold from the system, busy or free.
std::int64_t HeapBytesCommitted();

// Live GDI objects of this process, stock objects not counted. The system's
// GetGuiResources answers 0 under Wine, so this reads Wine's GDI handle
// table, found as the mapping whose entries describe two fresh handles; -1
// when no such table is found.
long LiveGdiObjects();

ProcessStats SampleProcessStats();
