#include "windows/SaverFixture.h"

#include "support/WineSetting.h"

namespace {
const char kScreenSavers[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Screen Savers";
const char* const kSystemValues[] = {"Password Delay", "Mouse Threshold"};

// Without a window manager Wine waits two seconds for every top-level window
// it unmaps: the program runs itself once more with its windows unmanaged.
const bool s_bUnmanaged = RestartUnmanaged();
}  // namespace

BOOL ScreenSaverRunning()
{
    BOOL running = -1;
    if (!::SystemParametersInfoA(SPI_GETSCREENSAVERRUNNING, 0, &running, 0))
        return -1;
    return running;
}

void SaverTest::SetUp()
{
    ProfileKeyTest::SetUp();
    m_app = std::make_unique<CWinApp>(nullptr);
    m_app->SetRegistryKey(Company());
    for (const char* name : kSystemValues) {
        m_systemValues.push_back(std::make_unique<ScopedRegistryValue>(kScreenSavers, name));
        m_systemValues.back()->Delete();
    }
    ::SetCursorPos(kStartX, kStartY);
}

void SaverTest::TearDown()
{
    m_systemValues.clear();
    m_app.reset();
    ProfileKeyTest::TearDown();
    // Nothing of one test's saver may reach the next.
    PumpMessages(50);
}

void SaverTest::SetSetting(const char* name, int value) { m_app->WriteProfileInt("Settings2", name, value); }

void SaverTest::SetColourSetting(const char* name, COLORREF cr)
{
    m_app->WriteProfileBinary("Settings2", name, &cr, sizeof cr);
}

void SaverTest::SetSystemValue(const char* name, DWORD value)
{
    SetSystemValueBytes(name, REG_DWORD, &value, sizeof value);
}

void SaverTest::SetSystemValueBytes(const char* name, DWORD type, const void* data, DWORD size)
{
    for (const auto& held : m_systemValues)
        if (held->Name() == name) {
            ASSERT_TRUE(held->Set(type, data, size)) << name;
            return;
        }
    FAIL() << name << " is not one of the values the fixture puts back";
}

std::unique_ptr<TestSaverWnd> SaverTest::CreateSaver(CMainSaverWnd::NotifierFactory factory)
{
    // The machine's own mail source (Wine's Simple MAPI) stays out of the
    // window's tests; a test that wants the product's choice passes it.
    if (!factory)
        factory = [](INotificationSink*) { return std::unique_ptr<CNotifier>(); };
    auto w = std::make_unique<TestSaverWnd>(std::move(factory));
    if (!w->CreateFullScreen()) {
        ADD_FAILURE() << "the full-screen window was not created";
        return nullptr;
    }
    w->ShowWindow(SW_SHOWNORMAL);
    HWND hWnd = w->m_hWnd;
    PumpMessages(3000, [hWnd] { return ::GetForegroundWindow() == hWnd; });
    EXPECT_EQ(hWnd, ::GetForegroundWindow());
    return w;
}

void SaverTest::MoveCursor(TestSaverWnd& w, int x, int y)
{
    ::SetCursorPos(x, y);
    POINT expected = w.Client(x, y);
    TestSaverWnd* p = &w;
    PumpMessages(3000, [p, expected] {
        POINT t = p->Target();
        return !p->IsWindow() || (t.x == expected.x && t.y == expected.y);
    });
}

bool SaverTest::WaitForClose(TestSaverWnd& w)
{
    TestSaverWnd* p = &w;
    PumpMessages(5000, [p] { return !p->IsWindow(); });
    return !w.IsWindow();
}
