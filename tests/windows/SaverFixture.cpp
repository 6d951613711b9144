#include "windows/SaverFixture.h"

#include "framework/ScopedHandle.h"
#include "support/ChildProcess.h"
#include "support/WineSetting.h"

namespace {
const char kScreenSavers[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Screen Savers";
const char* const kSystemValues[] = {"Password Delay", "Mouse Threshold"};

// Without a window manager Wine waits two seconds for every top-level window
// it unmaps; windows it does not hand to a manager go at once. Wine reads
// that setting (its own, per program) when the display driver starts, which
// the system libraries do before our code runs: so a program without it
// sets it and runs itself once more, then removes it again.
const bool s_bUnmanaged = [] {
    const std::string program = ScopedWineSetting::ThisProgram();
    std::string managed = ScopedWineSetting::Read(program, "X11 Driver", "Managed");
    if (!managed.empty() && (managed[0] == 'N' || managed[0] == 'n'))
        return true;
    DWORD code = kChildNotStarted;
    {
        ScopedWineSetting unmanaged(program, "X11 Driver", "Managed", "N");
        if (!unmanaged.Stored())
            return false;
        code = CommandToExitCode(::GetCommandLineA(), "", {.timeoutMs = INFINITE, .shareStdHandles = true});
    }
    // Only when the second run could not start do the tests run here, slowly.
    if (code != kChildNotStarted)
        ::ExitProcess(code);
    return false;
}();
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

    CRegKeyHandle hKey;
    ::RegCreateKeyExA(HKEY_CURRENT_USER, kScreenSavers, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &hKey.h, nullptr);
    for (const char* name : kSystemValues) {
        SavedValue saved{name, false, 0, std::vector<BYTE>(256)};
        DWORD size = static_cast<DWORD>(saved.data.size());
        saved.present =
            hKey.h && ::RegQueryValueExA(hKey.h, name, nullptr, &saved.type, saved.data.data(), &size) == ERROR_SUCCESS;
        saved.data.resize(saved.present ? size : 0);
        m_saved.push_back(saved);
        if (hKey.h)
            ::RegDeleteValueA(hKey.h, name);
    }
    ::SetCursorPos(kStartX, kStartY);
}

void SaverTest::TearDown()
{
    {
        CRegKeyHandle hKey;
        if (::RegCreateKeyExA(HKEY_CURRENT_USER, kScreenSavers, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &hKey.h,
                              nullptr) == ERROR_SUCCESS) {
            for (const SavedValue& saved : m_saved) {
                if (saved.present)
                    ::RegSetValueExA(hKey.h, saved.name.c_str(), 0, saved.type, saved.data.data(),
                                     static_cast<DWORD>(saved.data.size()));
                else
                    ::RegDeleteValueA(hKey.h, saved.name.c_str());
            }
        }
    }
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
    CRegKeyHandle hKey;
    ASSERT_EQ(ERROR_SUCCESS, ::RegCreateKeyExA(HKEY_CURRENT_USER, kScreenSavers, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                                               &hKey.h, nullptr));
    ::RegSetValueExA(hKey.h, name, 0, type, static_cast<const BYTE*>(data), size);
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
