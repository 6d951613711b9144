/*
 * Measures what the process holds at one moment, so that two samples can be compared for growth.
 * GDI objects are counted by reading the handle table directly, after a scan of the address space
 * has found it; heap use comes from walking each heap that can be locked. The table's address is
 * kept after the first search, and a failed search is kept too, giving -1 on each later count.
 */
#include "soak/ProcessStats.h"

#include <vector>

#include "framework/GdiObject.h"

namespace {

// One entry of the handle table, the same 24 bytes on both architectures.
struct GdiHandleEntry {
    std::uint64_t object;
    std::uint32_t owner;
    std::uint16_t unique;  // low 7 bits: type, bit 7: stock object, high byte: generation
    std::uint8_t type;
    std::uint8_t flags;
    std::uint64_t user;
};
// Indexing steps by this size, so a different layout would misread every entry after the first.
static_assert(sizeof(GdiHandleEntry) == 24);
constexpr size_t kHandleCount = 0x10000;
constexpr std::uint16_t kStockFlag = 0x80;

// A handle's low word indexes the table; its high word is the entry's unique field.
bool Describes(const GdiHandleEntry* table, HGDIOBJ h)
{
    // Handle 0x12340056, for example, selects entry 0x56 and needs unique to be 0x1234. A type of
    // 0 never matches.
    const auto v = reinterpret_cast<std::uintptr_t>(h);
    const GdiHandleEntry& e = table[v & 0xFFFF];
    return e.type != 0 && e.unique == ((v >> 16) & 0xFFFF);
}

const GdiHandleEntry* FindHandleTable()
{
    // Two live handles of different kinds must both match, which makes a chance match in unrelated
    // memory unlikely.
    HBRUSH probe1 = ::CreateSolidBrush(RGB(1, 2, 3));
    HPEN probe2 = ::CreatePen(PS_SOLID, 1, RGB(3, 2, 1));
    const GdiHandleEntry* found = nullptr;
    MEMORY_BASIC_INFORMATION mbi{};
    const char* p = nullptr;
    while (!found && ::VirtualQuery(p, &mbi, sizeof mbi) == sizeof mbi) {
        const char* base = static_cast<const char*>(mbi.BaseAddress);
        // The size test keeps all 65536 entries, 1,572,864 bytes, inside one readable region, so
        // any index from a handle can be read.
        if (mbi.State == MEM_COMMIT && mbi.Protect == PAGE_READWRITE && base == mbi.AllocationBase &&
            mbi.RegionSize >= kHandleCount * sizeof(GdiHandleEntry)) {
            auto* table = reinterpret_cast<const GdiHandleEntry*>(base);
            if (Describes(table, probe1) && Describes(table, probe2))
                found = table;
        }
        // Stops when the next address would wrap round or fail to advance, which would otherwise
        // loop forever.
        if (base + mbi.RegionSize <= base)
            break;
        p = base + mbi.RegionSize;
    }
    ::DeleteObject(probe1);
    ::DeleteObject(probe2);
    return found;
}

// Walks every heap of the process; busy adds the busy blocks' sizes, else
// the regions' committed sizes.
std::int64_t WalkHeaps(bool busy)
{
    DWORD n = ::GetProcessHeaps(0, nullptr);
    // Eight spare slots allow for heaps created between the two calls; the loop also checks the
    // vector's size in case the count outgrew it.
    std::vector<HANDLE> heaps(n + 8);
    n = ::GetProcessHeaps(static_cast<DWORD>(heaps.size()), heaps.data());
    std::int64_t total = 0;
    for (DWORD i = 0; i < n && i < heaps.size(); ++i) {
        // The lock keeps other threads from changing the heap during the walk; a heap that cannot
        // be locked adds nothing.
        if (!::HeapLock(heaps[i]))
            continue;
        // HeapWalk starts from the beginning only when lpData is null, so the entry is zeroed
        // afresh for each heap.
        PROCESS_HEAP_ENTRY entry{};
        while (::HeapWalk(heaps[i], &entry)) {
            if (busy && (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY))
                total += entry.cbData;
            if (!busy && (entry.wFlags & PROCESS_HEAP_REGION))
                total += entry.Region.dwCommittedSize;
        }
        ::HeapUnlock(heaps[i]);
    }
    return total;
}

}  // namespace

std::int64_t HeapBytesInUse() { return WalkHeaps(true); }

std::int64_t HeapBytesCommitted() { return WalkHeaps(false); }

long LiveGdiObjects()
{
    static const GdiHandleEntry* table = FindHandleTable();
    if (!table)
        return -1;
    long live = 0;
    for (size_t i = 0; i < kHandleCount; ++i) {
        if (table[i].type != 0 && !(table[i].unique & kStockFlag))
            ++live;
    }
    return live;
}

ProcessStats SampleProcessStats()
{
    ProcessStats s;
    s.gdiLive = LiveGdiObjects();
    s.gdiCreated = CGdiObject::CreatedCount();
    s.heapBytes = HeapBytesInUse();
    return s;
}
