/*
 * Supplies a fixed clock for the platform seam, a timed message loop, raw registry access and the
 * program's directory. These parts do not call each other, and the clock's static members are the
 * only state kept between calls. The message loop times itself with the real GetTickCount, so an
 * installed FakeClock does not stop it.
 */
#include "support/TestSupport.h"

DWORD FakeClock::s_tick = 0;
SYSTEMTIME FakeClock::s_time{};

void FakeClock::Install(DWORD tick, int year, int month, int day, int hour, int minute, int second)
{
    s_tick = tick;
    // Zeroes the day of the week and the milliseconds too, which no argument supplies.
    s_time = SYSTEMTIME{};
    s_time.wYear = static_cast<WORD>(year);
    s_time.wMonth = static_cast<WORD>(month);
    s_time.wDay = static_cast<WORD>(day);
    s_time.wHour = static_cast<WORD>(hour);
    s_time.wMinute = static_cast<WORD>(minute);
    s_time.wSecond = static_cast<WORD>(second);
    Platform().GetTickCount = &FakeClock::Tick;
    Platform().GetLocalTime = &FakeClock::LocalTime;
}

void PumpMessages(DWORD ms, const std::function<bool()>& done)
{
    DWORD start = ::GetTickCount();
    while (::GetTickCount() - start < ms) {
        MSG msg;
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
            if (done && done())
                return;
        }
        // Asked here as well, so that a condition can end the wait when no message arrives.
        if (done && done())
            return;
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
}

void DeleteRegistryTree(const std::string& path) { ::RegDeleteTreeA(HKEY_CURRENT_USER, path.c_str()); }

bool StoreRegistryValue(const std::string& path, const char* name, DWORD type, const void* data, DWORD size)
{
    HKEY key = nullptr;
    if (::RegCreateKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        return false;
    // The result is held until the key is closed, so a failed write releases the handle too.
    bool ok = ::RegSetValueExA(key, name, 0, type, static_cast<const BYTE*>(data), size) == ERROR_SUCCESS;
    ::RegCloseKey(key);
    return ok;
}

bool QueryRegistryValue(const std::string& path, const char* name, DWORD& type, std::vector<BYTE>& data)
{
    HKEY key = nullptr;
    if (::RegOpenKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    DWORD size = 0;
    // This call only learns the size. When the key could not be opened, type and data are still as
    // the caller passed them.
    bool ok = ::RegQueryValueExA(key, name, nullptr, &type, nullptr, &size) == ERROR_SUCCESS;
    data.resize(size);
    ok = ok && ::RegQueryValueExA(key, name, nullptr, &type, data.data(), &size) == ERROR_SUCCESS;
    data.resize(size);
    ::RegCloseKey(key);
    return ok;
}

std::string ProgramDirectory()
{
    char path[MAX_PATH];
    DWORD n = ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string s(path, n);
    // Keeps the separator: in "C:\t\a.exe" the last one is at 4, so five characters remain,
    // "C:\t\". With no separator, npos + 1 is 0 and the result is empty.
    return s.substr(0, s.find_last_of("\\/") + 1);
}
