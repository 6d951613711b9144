#pragma once
#include "framework/Platform.h"
#include <functional>
#include <string>
#include <vector>
#include <windows.h>

// Puts the whole platform seam back when the test scope ends.
class ScopedPlatform {
public:
    ScopedPlatform() : m_saved(Platform()) {}
    ~ScopedPlatform() { Platform() = m_saved; }
    ScopedPlatform(const ScopedPlatform&) = delete;
    ScopedPlatform& operator=(const ScopedPlatform&) = delete;

private:
    PlatformSeam m_saved;
};

// A tick count and a local time the test sets (plain functions for the seam).
struct FakeClock {
    static DWORD s_tick;
    static SYSTEMTIME s_time;
    static DWORD Tick() { return s_tick; }
    static void LocalTime(SYSTEMTIME* st) { *st = s_time; }
    // Installs both into the seam; the caller holds a ScopedPlatform.
    static void Install(DWORD tick, int year, int month, int day, int hour, int minute, int second);
};

// Dispatches this thread's messages for about ms milliseconds (or until
// done() holds, checked after every message and every 10 ms).
void PumpMessages(DWORD ms, const std::function<bool()>& done = nullptr);

// Deletes a HKEY_CURRENT_USER subtree (a test's own key).
void DeleteRegistryTree(const std::string& path);

// Raw bytes of any type into HKEY_CURRENT_USER\<path>, creating the key:
// stored values the profile functions would never write.
bool StoreRegistryValue(const std::string& path, const char* name, DWORD type, const void* data, DWORD size);
// A value's type and bytes as the registry API sees them; false when missing.
bool QueryRegistryValue(const std::string& path, const char* name, DWORD& type, std::vector<BYTE>& data);

// The directory of the running test program, with a trailing backslash.
std::string ProgramDirectory();
