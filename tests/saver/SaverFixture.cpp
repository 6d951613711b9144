/*
 * Gives each saver test a clean registry, replaceable random and cursor sources, and a real
 * full-screen window in the foreground. Before main, a static initialiser may run the whole
 * program again as a child with a Wine setting in place and exit with the child's code. SetUp puts
 * the user's screen saver values aside and TearDown restores them, while the waiting helpers pump
 * messages until a condition holds or time runs out.
 */
#include "saver/SaverFixture.h"
#include "support/ChildProcess.h"

std::deque<int> FakeRandom::s_values;
int FakeRandom::s_nDrawn = 0;
unsigned FakeRandom::s_nSeed = 0;
POINT FakeCursor::s_pt{};

namespace {
const char kScreenSavers[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Screen Savers";
// SetUp removes these values and TearDown puts them back. A test that stores another name under
// the key must have it added here, since nothing else removes it.
const char* const kSystemValues[] = {"Password Delay", "Mouse Threshold"};

// Without a window manager Wine waits two seconds for every top-level window
// it unmaps; windows it does not hand to a manager go at once. Wine reads
// that setting (its own, per program) when the display driver starts, which
// the system libraries do before our code runs: so a program without it
// sets it and runs itself once more, then removes it again.
std::string AppDefaultsKey()
{
    char path[MAX_PATH];
    DWORD n = ::GetModuleFileNameA(nullptr, path, sizeof path);
    // A path that fills the buffer may be cut off, so it counts as empty. Otherwise C:\t\a.exe
    // yields the key Software\Wine\AppDefaults\a.exe\X11 Driver.
    std::string exe(path, n < sizeof path ? n : 0);
    return "Software\\Wine\\AppDefaults\\" + exe.substr(exe.find_last_of("\\/") + 1) + "\\X11 Driver";
}

bool Unmanaged()
{
    // Room for three characters and the zero. A longer string makes the call fail and reads as not
    // set.
    char value[4] = {};
    DWORD size = sizeof value;
    return ::RegGetValueA(HKEY_CURRENT_USER, AppDefaultsKey().c_str(), "Managed", RRF_RT_REG_SZ, nullptr, value,
                          &size) == ERROR_SUCCESS &&
           (value[0] == 'N' || value[0] == 'n');
}

// Runs during static initialisation, before main. The child finds the value already stored and
// returns true at once, which is what ends the recursion.
const bool s_bUnmanaged = [] {
    if (Unmanaged())
        return true;
    HKEY hKey = nullptr;
    if (::RegCreateKeyExA(HKEY_CURRENT_USER, AppDefaultsKey().c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &hKey,
                          nullptr) != ERROR_SUCCESS)
        return false;
    ::RegSetValueExA(hKey, "Managed", 0, REG_SZ, reinterpret_cast<const BYTE*>("N"), 2);
    ::RegCloseKey(hKey);
    // The same command line, so filters and other arguments reach the child. There is no time
    // limit, because the child runs the whole test program.
    ChildResult run = RunChildCommand(::GetCommandLineA(), "", {.timeoutMs = INFINITE, .shareStdHandles = true});
    bool started = run.started;
    // A child that started but gave no exit code counts as failed.
    DWORD code = run.exited ? run.exitCode : 1;
    std::string key = AppDefaultsKey();
    ::RegDeleteKeyA(HKEY_CURRENT_USER, key.c_str());
    // The program's own key too, unless it holds other settings.
    std::string program = key.substr(0, key.find_last_of('\\'));
    // Starting at 1 keeps the key when it cannot be opened or queried; only a proven 0 and 0
    // deletes it.
    DWORD subkeys = 1, values = 1;
    HKEY hProgram = nullptr;
    if (::RegOpenKeyExA(HKEY_CURRENT_USER, program.c_str(), 0, KEY_READ, &hProgram) == ERROR_SUCCESS) {
        ::RegQueryInfoKeyA(hProgram, nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, &values, nullptr, nullptr,
                           nullptr, nullptr);
        ::RegCloseKey(hProgram);
        if (subkeys == 0 && values == 0)
            ::RegDeleteKeyA(HKEY_CURRENT_USER, program.c_str());
    }
    // Only when the second run could not start do the tests run here, slowly.
    if (started)
        ::ExitProcess(code);
    return false;
}();
}  // namespace

int FakeRandom::Rand()
{
    // Counted even when the queue is empty and 0 is returned, so a test can see how many draws
    // were made beyond the values it queued.
    ++s_nDrawn;
    if (s_values.empty())
        return 0;
    int v = s_values.front();
    s_values.pop_front();
    return v;
}

void FakeRandom::Install(std::initializer_list<int> values)
{
    // Replaces what an earlier test left in the static queue and restarts the counts; Queue, in
    // contrast, appends and leaves them alone.
    s_values.assign(values.begin(), values.end());
    s_nDrawn = 0;
    s_nSeed = 0;
    Platform().Rand = &FakeRandom::Rand;
    Platform().Srand = &FakeRandom::Srand;
    Platform().Time = &FakeRandom::Time;
}

void FakeRandom::Queue(std::initializer_list<int> values) { s_values.insert(s_values.end(), values); }

void FakeCursor::Install(int x, int y)
{
    s_pt = POINT{x, y};
    Platform().GetCursorPos = &FakeCursor::Get;
}

BOOL ScreenSaverRunning()
{
    // -1 marks a failed query, apart from FALSE and TRUE.
    BOOL running = -1;
    if (!::SystemParametersInfoA(SPI_GETSCREENSAVERRUNNING, 0, &running, 0))
        return -1;
    return running;
}

void SaverTest::SetUp()
{
    DeleteRegistryTree(std::string("Software\\") + kRegistryKey);
    m_app = std::make_unique<CWinApp>(nullptr);
    m_app->SetRegistryKey(kRegistryKey);

    HKEY hKey = nullptr;
    ::RegCreateKeyExA(HKEY_CURRENT_USER, kScreenSavers, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &hKey, nullptr);
    for (const char* name : kSystemValues) {
        // An absent value gets an entry too, so that TearDown deletes whatever a test stored under
        // that name.
        SavedValue saved{name, false, 0, std::vector<BYTE>(256)};
        DWORD size = static_cast<DWORD>(saved.data.size());
        saved.present =
            hKey && ::RegQueryValueExA(hKey, name, nullptr, &saved.type, saved.data.data(), &size) == ERROR_SUCCESS;
        // Cut to the bytes actually read, because TearDown writes back data.size() bytes.
        saved.data.resize(saved.present ? size : 0);
        m_saved.push_back(saved);
        if (hKey)
            ::RegDeleteValueA(hKey, name);
    }
    if (hKey)
        ::RegCloseKey(hKey);
    ::SetCursorPos(kStartX, kStartY);
}

void SaverTest::TearDown()
{
    HKEY hKey = nullptr;
    if (::RegCreateKeyExA(HKEY_CURRENT_USER, kScreenSavers, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &hKey, nullptr) ==
        ERROR_SUCCESS) {
        for (const SavedValue& saved : m_saved) {
            if (saved.present)
                ::RegSetValueExA(hKey, saved.name.c_str(), 0, saved.type, saved.data.data(),
                                 static_cast<DWORD>(saved.data.size()));
            else
                ::RegDeleteValueA(hKey, saved.name.c_str());
        }
        ::RegCloseKey(hKey);
    }
    m_app.reset();
    DeleteRegistryTree(std::string("Software\\") + kRegistryKey);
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
    // A failed assertion returns from this function only, so the calling test goes on.
    HKEY hKey = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, ::RegCreateKeyExA(HKEY_CURRENT_USER, kScreenSavers, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                                               &hKey, nullptr));
    ::RegSetValueExA(hKey, name, 0, type, static_cast<const BYTE*>(data), size);
    ::RegCloseKey(hKey);
}

// Returns null, with a failure recorded, when the window cannot be created, so callers check the
// result. A window that does not reach the foreground within three seconds also fails the test but
// is still returned.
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
    // The cursor is set in screen coordinates while the window's target is in client ones, hence
    // the conversion. The wait also ends if the movement closes the window, and a timeout is not
    // reported here.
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
    // Asked again after the pump, so a timeout gives false and a window closed within five seconds
    // gives true.
    return !w.IsWindow();
}
