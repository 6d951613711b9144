/*
 * Replaces the global operator new and delete, so that each request through new adds one to an
 * atomic counter that HeapAllocations reads. Frees do not lower it, so a test compares two
 * readings. Plain requests pair malloc with free, aligned ones _aligned_malloc with _aligned_free,
 * and the pairs must not be mixed.
 */
#include "support/HeapCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long> s_allocations{0};

void* Allocate(std::size_t n)
{
    ++s_allocations;
    // malloc(0) may return null, which would be taken for a failure here; asking for one byte
    // avoids that.
    if (void* p = std::malloc(n ? n : 1))
        return p;
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t n, std::align_val_t al)
{
    ++s_allocations;
    std::size_t a = static_cast<std::size_t>(al);
    if (void* p = _aligned_malloc(n ? n : 1, a))
        return p;
    throw std::bad_alloc();
}
}  // namespace

long HeapAllocations() { return s_allocations; }

void* operator new(std::size_t n) { return Allocate(n); }
void* operator new[](std::size_t n) { return Allocate(n); }
// Does not go through Allocate: its bad_alloc would leave a noexcept function and end the program.
// The caller gets malloc's null instead.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept
{
    ++s_allocations;
    return std::malloc(n ? n : 1);
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept
{
    ++s_allocations;
    return std::malloc(n ? n : 1);
}
void* operator new(std::size_t n, std::align_val_t al) { return AllocateAligned(n, al); }
void* operator new[](std::size_t n, std::align_val_t al) { return AllocateAligned(n, al); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { _aligned_free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { _aligned_free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { _aligned_free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { _aligned_free(p); }
