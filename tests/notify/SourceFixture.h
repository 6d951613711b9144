#pragma once
// The notification sources in a real full-screen window, with the Simple
// MAPI double (chosen by the DLL directory; the test program runs with
// mapi32 loaded native first) and the Outlook double.
#include <windows.h>

#include <string>
#include <vector>

#include "FakeOutlook.h"
#include "support/ChildProcess.h"
#include "support/TempFolder.h"
#include "windows/SaverFixture.h"

// The environment of the MAPI double, and which library "MAPI32.DLL" is.
class SourceTest : public SaverTest {
protected:
    enum class Mapi { Double, SevenEntries, Wine };

    void SetUp() override;
    void TearDown() override;

    void UseMapi(Mapi which);
    void SetUnread(long n) { SetEnv("ZANTHIC_MAPI_UNREAD", std::to_string(n)); }
    void SetEnv(const char* name, const std::string& value);
    // What the double was asked since the last look, one call a line.
    std::string TakeRecord();
    // The icons the mail icon shows over about ms of the real message loop,
    // each change once.
    std::vector<HICON> WatchBlink(TestSaverWnd& w, DWORD ms, size_t changes);
    // Pixels of the left half of the primary monitor that are white.
    int WhiteInLeftHalf(TestSaverWnd& w);

    TempFolder m_records;
    TempFolder m_empty;
    std::string m_record;
    bool m_bCom = false;

private:
    std::vector<std::string> m_env;
};
