/*
 * Prepares the process for tests of mail sources: COM, the environment the MAPI double reads, and
 * the DLL directory that decides which MAPI32.DLL loads. UseMapi has to run before a notifier
 * loads the library. SetEnv notes each name so that TearDown can unset it, and COM is left only
 * after the base fixture's clean-up.
 */
#include "notify/SourceFixture.h"

#include "framework/ScopedSelect.h"
#include "support/Canvas.h"
#include "support/ClockAccess.h"

void SourceTest::SetUp()
{
    SaverTest::SetUp();
    // S_FALSE, for a thread already initialised, counts as success too and needs its own
    // CoUninitialize.
    m_bCom = SUCCEEDED(::CoInitialize(nullptr));
    m_record = m_records.Path() + "mapi.txt";
    SetEnv("ZANTHIC_MAPI_RECORD", m_record);
    UseMapi(Mapi::Double);
}

void SourceTest::TearDown()
{
    for (const std::string& name : m_env)
        ::SetEnvironmentVariableA(name.c_str(), nullptr);
    ::SetDllDirectoryA(nullptr);
    SaverTest::TearDown();
    if (m_bCom)
        ::CoUninitialize();
    ::DeleteFileA(m_record.c_str());
}

void SourceTest::UseMapi(Mapi which)
{
    const char* dir = which == Mapi::Double ? FAKE_MAPI_DIR : which == Mapi::SevenEntries ? FAKE_MAPI_NOENTRY_DIR : "";
    // A folder without the library leaves Wine's own.
    ::SetDllDirectoryA(*dir ? HostPath(dir).c_str() : m_empty.Path().c_str());
}

void SourceTest::SetEnv(const char* name, const std::string& value)
{
    ::SetEnvironmentVariableA(name, value.c_str());
    m_env.push_back(name);
}

std::string SourceTest::TakeRecord()
{
    std::string text = ReadFileText(m_record);
    ::DeleteFileA(m_record.c_str());
    return text;
}

std::vector<HICON> SourceTest::WatchBlink(TestSaverWnd& w, DWORD ms, size_t changes)
{
    std::vector<HICON> shown;
    HICON last = w.MailIcon().GetIcon();
    PumpMessages(ms, [&] {
        // Compared with the previous icon only: starting at A, the sequence B, A is recorded as
        // two changes, and A's first showing is not.
        HICON now = w.MailIcon().GetIcon();
        if (now != last)
            shown.push_back(last = now);
        return shown.size() >= changes;
    });
    return shown;
}

int SourceTest::WhiteInLeftHalf(TestSaverWnd& w)
{
    const auto drawn = DrawnClock(w);
    const Canvas& canvas = *drawn;
    MONITORINFO mi{};
    mi.cbSize = sizeof mi;
    ::GetMonitorInfoA(::MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &mi);
    RECT left = mi.rcMonitor;
    // A monitor from 0 to 1024 gives 0 to 512, still in screen coordinates until mapped to the
    // window's.
    left.right = left.left + (left.right - left.left) / 2;
    ::MapWindowPoints(nullptr, w.m_hWnd, reinterpret_cast<POINT*>(&left), 2);
    return canvas.Count(left, RGB(255, 255, 255));
}
