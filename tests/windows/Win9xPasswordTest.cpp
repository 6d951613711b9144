// Runs with Wine showing this program the 9x line (started by saver_tests),
// where the saver asks the password library beside it.
#include "fakes/password/FakePassword.h"
#include "framework/ScopedHandle.h"
#include "framework/Unicode.h"
#include "framework/WindowsVersion.h"
#include "support/ChildProcess.h"
#include "windows/SaverFixture.h"

namespace {

class PasswordTest : public SaverTest {
protected:
    void SetUp() override
    {
        SaverTest::SetUp();
        // Held for the whole test, so its state outlives the saver's own loads.
        m_library.h = ::LoadLibraryA((ProgramDirectory() + "PASSWORD.CPL").c_str());
        ASSERT_TRUE(m_library.h);
        HMODULE library = m_library.h;
        m_setAnswer = reinterpret_cast<FakePasswordSetAnswerFn>(::GetProcAddress(library, "FakePasswordSetAnswer"));
        m_setProbe = reinterpret_cast<FakePasswordSetProbeFn>(::GetProcAddress(library, "FakePasswordSetProbe"));
        m_calls = reinterpret_cast<FakePasswordCallsFn>(::GetProcAddress(library, "FakePasswordCalls"));
        m_lastWindow = reinterpret_cast<FakePasswordLastWindowFn>(::GetProcAddress(library, "FakePasswordLastWindow"));
        ASSERT_TRUE(m_setAnswer && m_setProbe && m_calls && m_lastWindow);
        m_setAnswer(TRUE);
        m_setProbe(nullptr);
        m_nCallsBefore = m_calls();
    }
    void TearDown() override
    {
        // The library itself goes with the fixture.
        if (m_setProbe)
            m_setProbe(nullptr);
        s_pWnd = nullptr;
        SaverTest::TearDown();
    }
    int Checks() const { return m_calls() - m_nCallsBefore; }

    // What the window does while the system's dialog is up.
    struct DuringCheck {
        int checking = -1;
        bool arrow = false;
        int requestsBefore = 0, requestsAfter = 0;
        int checksInside = 0;
        LRESULT ncActivate = 0;
        bool alive = false;
    };
    static TestSaverWnd* s_pWnd;
    static DuringCheck s_during;
    static FakePasswordCallsFn s_calls;
    static void Probe(HWND hWnd)
    {
        TestSaverWnd& w = *s_pWnd;
        s_during.checking = w.CheckingPassword();
        w.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(hWnd), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        s_during.arrow = ::GetCursor() == ::LoadCursor(nullptr, IDC_ARROW);
        s_during.requestsBefore = w.m_nRequests;
        int calls = s_calls();
        // Input, deactivation and another close are all left to the check.
        w.SendMessage(WM_KEYDOWN, 'A', 0);
        w.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, 0);
        w.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
        w.SendMessage(WM_ACTIVATE, WA_INACTIVE, 0);
        w.SendMessage(WM_ACTIVATEAPP, FALSE, 0);
        w.SendMessage(WM_CLOSE);
        s_during.checksInside = s_calls() - calls;
        s_during.requestsAfter = w.m_nRequests;
        // The window may show itself inactive while the dialog has the focus.
        s_during.ncActivate = w.SendMessage(WM_NCACTIVATE, FALSE, 0);
        s_during.alive = w.IsWindow();
        // The user moves the mouse while typing the password.
        ::SetCursorPos(500, 400);
    }

    CLibraryHandle m_library;
    FakePasswordSetAnswerFn m_setAnswer = nullptr;
    FakePasswordSetProbeFn m_setProbe = nullptr;
    FakePasswordCallsFn m_calls = nullptr;
    FakePasswordLastWindowFn m_lastWindow = nullptr;
    int m_nCallsBefore = 0;
};
TestSaverWnd* PasswordTest::s_pWnd = nullptr;
PasswordTest::DuringCheck PasswordTest::s_during;
FakePasswordCallsFn PasswordTest::s_calls = nullptr;

}  // namespace

TEST(Win9xLine, ThisProgramSeesThe9xLine)
{
    OSVERSIONINFOA version{};
    version.dwOSVersionInfoSize = sizeof version;
    ASSERT_TRUE(::GetVersionExA(&version));
    EXPECT_EQ(DWORD(VER_PLATFORM_WIN32_WINDOWS), version.dwPlatformId);
    // The framework agrees, and no setting gives the 9x line flat menus.
    EXPECT_FALSE(IsNtPlatform());
    EXPECT_FALSE(IsUnicodePlatform());
    EXPECT_FALSE(IsXPOrLater());
    BOOL before = FALSE;
    ::SystemParametersInfoA(SPI_GETFLATMENU, 0, &before, 0);
    ::SystemParametersInfoA(SPI_SETFLATMENU, 0, reinterpret_cast<void*>(static_cast<INT_PTR>(TRUE)), 0);
    EXPECT_EQ(FALSE, FlatMenusEnabled());
    ::SystemParametersInfoA(SPI_SETFLATMENU, 0, reinterpret_cast<void*>(static_cast<INT_PTR>(before)), 0);
}

TEST_F(PasswordTest, WithinTheDelayNoCheckAfterItTheLibraryDecides)
{
    SetSystemValue("Password Delay", 5);
    FakeClock::Install(50000, 2024, 5, 10, 12, 0, 0);
    {
        auto w = CreateSaver();
        ASSERT_TRUE(w);
        FreezeStartTimer(*w);
        EXPECT_EQ(5, w->PasswordDelay());
        FakeClock::s_tick = 54000;
        w->SendMessage(WM_KEYDOWN, 'A', 0);
        EXPECT_TRUE(WaitForClose(*w));
        EXPECT_EQ(0, Checks());
    }
    FakeClock::s_tick = 50000;
    auto w = CreateSaver();
    ASSERT_TRUE(w);
    FreezeStartTimer(*w);
    HWND hWnd = w->m_hWnd;
    FakeClock::s_tick = 56000;
    w->SendMessage(WM_KEYDOWN, 'A', 0);
    EXPECT_TRUE(WaitForClose(*w));
    EXPECT_EQ(1, Checks());
    EXPECT_EQ(hWnd, m_lastWindow());
}

TEST_F(PasswordTest, AFailedCheckKeepsTheSaverWithAFreshStartPoint)
{
    FakeClock::Install(50000, 2024, 5, 10, 12, 0, 0);
    auto w = CreateSaver();
    ASSERT_TRUE(w);
    FreezeStartTimer(*w);
    HWND hWnd = w->m_hWnd;
    s_pWnd = w.get();
    s_calls = m_calls;
    s_during = DuringCheck{};
    m_setProbe(&Probe);
    m_setAnswer(FALSE);
    FakeClock::s_tick = 51000;

    w->SendMessage(WM_KEYDOWN, 'A', 0);
    PumpMessages(5000, [&] { return Checks() == 1; });
    EXPECT_EQ(1, Checks());
    EXPECT_EQ(hWnd, m_lastWindow());
    EXPECT_EQ(TRUE, s_during.checking);
    EXPECT_TRUE(s_during.arrow);
    EXPECT_EQ(s_during.requestsBefore, s_during.requestsAfter);
    EXPECT_EQ(0, s_during.checksInside);
    EXPECT_NE(0, s_during.ncActivate);
    EXPECT_TRUE(s_during.alive);

    // Refused: the saver stays, hides the cursor again and starts over from
    // where the mouse was when the check ended.
    PumpMessages(200);
    EXPECT_TRUE(w->IsWindow());
    EXPECT_FALSE(w->CheckingPassword());
    EXPECT_EQ(500, w->StartPoint().x);
    EXPECT_EQ(400, w->StartPoint().y);
    EXPECT_EQ(TRUE, ScreenSaverRunning());
    w->SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(hWnd), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_EQ(nullptr, ::GetCursor());
    EXPECT_EQ(FALSE, w->SendMessage(WM_NCACTIVATE, FALSE, 0));

    m_setProbe(nullptr);
    int requests = w->m_nRequests;
    MoveCursor(*w, 503, 397);
    EXPECT_EQ(requests, w->m_nRequests);
    EXPECT_EQ(1, Checks());

    // The next trigger asks again; this time the password is right.
    m_setAnswer(TRUE);
    MoveCursor(*w, 504, 400);
    EXPECT_EQ(requests + 1, w->m_nRequests);
    EXPECT_TRUE(WaitForClose(*w));
    EXPECT_EQ(2, Checks());
    EXPECT_EQ(FALSE, ScreenSaverRunning());
}

namespace {
class NoPasswordLibrary : public SaverTest {};
}  // namespace

// Run from a folder without the library (the current directory holds one,
// which must not be taken: anyone could leave a library there that says yes):
// the check finds none and lets the saver close, as the system's own does on
// a 9x machine without passwords.
TEST_F(NoPasswordLibrary, CountsAsTheRightPasswordAndTheCurrentDirectoryIsNotSearched)
{
    if (::GetFileAttributesA((ProgramDirectory() + "PASSWORD.CPL").c_str()) != INVALID_FILE_ATTRIBUTES)
        GTEST_SKIP() << "the password library lies beside this program";
    char cwd[MAX_PATH];
    ASSERT_GT(::GetCurrentDirectoryA(sizeof cwd, cwd), 0u);
    CLibraryHandle planted(::LoadLibraryA((std::string(cwd) + "\\PASSWORD.CPL").c_str()));
    ASSERT_TRUE(planted.h) << "the current directory should hold a password library";
    auto setAnswer = reinterpret_cast<FakePasswordSetAnswerFn>(::GetProcAddress(planted.h, "FakePasswordSetAnswer"));
    auto calls = reinterpret_cast<FakePasswordCallsFn>(::GetProcAddress(planted.h, "FakePasswordCalls"));
    ASSERT_TRUE(setAnswer && calls);
    setAnswer(FALSE);

    FakeClock::Install(50000, 2024, 5, 10, 12, 0, 0);
    auto w = CreateSaver();
    ASSERT_TRUE(w);
    FreezeStartTimer(*w);
    FakeClock::s_tick = 51000;
    MoveCursor(*w, kStartX + 40, kStartY);
    EXPECT_TRUE(WaitForClose(*w));
    // The check did run: it took the cursor as the new start point.
    EXPECT_EQ(kStartX + 40, w->StartPoint().x);
    EXPECT_EQ(0, calls());
}
