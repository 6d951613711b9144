/*
 * These tests drive a real saver window through injected input, sent and posted messages and
 * cursor moves, then check whether it asked to close and whether it went. The usual path is to
 * create the saver, freeze its start timer, trigger it, then check CloseRequested and wait for the
 * window to end. The system's screen saver flag, the cursor position, the stored settings and the
 * fake clock are shared state, so settings and clock are put in place before CreateSaver, and the
 * cursor goes back to its start point where another saver follows in the same test.
 */
#include <cstring>

#include "framework/ScopedHandle.h"
#include "support/ChildProcess.h"
#include "windows/SaverFixture.h"

namespace {

// Each pair is a virtual key and whether it goes up. All events go in with one SendInput call,
// which keeps them in order with no other input between them.
void SendKeys(std::initializer_list<std::pair<WORD, bool>> keys)
{
    std::vector<INPUT> in;
    for (auto [vk, up] : keys) {
        INPUT i{};
        i.type = INPUT_KEYBOARD;
        i.ki.wVk = vk;
        i.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
        in.push_back(i);
    }
    ::SendInput(static_cast<UINT>(in.size()), in.data(), sizeof(INPUT));
}

// No caller passes MOUSEEVENTF_MOVE, so the cursor stays where it is and the movement threshold
// plays no part in what these events cause.
void SendMouse(std::initializer_list<std::pair<DWORD, DWORD>> events)
{
    std::vector<INPUT> in;
    for (auto [flags, data] : events) {
        INPUT i{};
        i.type = INPUT_MOUSE;
        i.mi.dwFlags = flags;
        i.mi.mouseData = data;
        in.push_back(i);
    }
    ::SendInput(static_cast<UINT>(in.size()), in.data(), sizeof(INPUT));
}

// A program of this folder, run to its end.
DWORD RunHelper(const std::string& exe, const std::string& arg)
{
    // Pump while waiting: the saver must keep answering its messages.
    return RunToExitCode(ProgramDirectory() + exe, {arg}, "", {.pumpMessages = true});
}

}  // namespace

TEST_F(SaverTest, SpansTheVirtualScreenAsATopMostToolWindowWithTheTitle)
{
    // The flag belongs to the whole system, so it must be clear first; otherwise the TRUE further
    // down would not prove that this window set it.
    EXPECT_EQ(FALSE, ScreenSaverRunning());
    auto w = CreateSaver();
    ASSERT_TRUE(w);
    RECT rc{};
    ::GetWindowRect(w->m_hWnd, &rc);
    // The origin is negative when a monitor lies left of or above the primary one, so right and
    // bottom are origin plus size, not the size alone.
    int x = ::GetSystemMetrics(SM_XVIRTUALSCREEN), y = ::GetSystemMetrics(SM_YVIRTUALSCREEN);
    EXPECT_EQ(x, rc.left);
    EXPECT_EQ(y, rc.top);
    EXPECT_EQ(x + ::GetSystemMetrics(SM_CXVIRTUALSCREEN), rc.right);
    EXPECT_EQ(y + ::GetSystemMetrics(SM_CYVIRTUALSCREEN), rc.bottom);
    EXPECT_EQ(DWORD(WS_EX_TOOLWINDOW | WS_EX_TOPMOST), w->GetExStyle() & (WS_EX_TOOLWINDOW | WS_EX_TOPMOST));
    // WS_CHILD and WS_CAPTION are in the mask but not in the expected value, so the comparison
    // also demands that both are absent.
    EXPECT_EQ(DWORD(WS_POPUP | WS_VISIBLE), w->GetStyle() & (WS_POPUP | WS_VISIBLE | WS_CHILD | WS_CAPTION));
    EXPECT_EQ("Zanthic Screen Saver", w->GetWindowText());
    EXPECT_EQ(nullptr, ::GetParent(w->m_hWnd));
    EXPECT_EQ(nullptr, ::GetWindow(w->m_hWnd, GW_OWNER));
    // LoadIcon hands out one shared handle per resource, so comparing handles is enough to show
    // that the class uses icon 128.
    EXPECT_EQ(reinterpret_cast<ULONG_PTR>(::LoadIconA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(128))),
              ::GetClassLongPtrA(w->m_hWnd, GCLP_HICON));
    // The clock starts at the centre of the whole virtual screen.
    EXPECT_EQ((rc.right - rc.left) / 2, w->Target().x);
    // The target is relative to the window, so it is half the size with no origin added: a screen
    // from -1920 to 1920 gives 1920, not 0.
    EXPECT_EQ((rc.bottom - rc.top) / 2, w->Target().y);
    // Created at the cursor, with the system's defaults.
    EXPECT_EQ(kStartX, w->StartPoint().x);
    EXPECT_EQ(kStartY, w->StartPoint().y);
    EXPECT_EQ(0, w->PasswordDelay());
    EXPECT_EQ(3, w->MouseThreshold());
    EXPECT_FALSE(w->CloseRequested());

    EXPECT_EQ(TRUE, ScreenSaverRunning());
    w->DestroyWindow();
    EXPECT_EQ(FALSE, ScreenSaverRunning());
    // The end of the window is the end of the process.
    MSG msg;
    // Taking WM_QUIT off the queue also keeps it from reaching a message loop of a later test on
    // this thread.
    EXPECT_TRUE(::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

TEST_F(SaverTest, HidesTheCursor)
{
    auto w = CreateSaver();
    ASSERT_TRUE(w);
    ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
    EXPECT_EQ(TRUE,
              w->SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(w->m_hWnd), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)));
    // The arrow was set just before the message, so a null cursor here can only come from handling
    // it.
    EXPECT_EQ(nullptr, ::GetCursor());
}

// Here the input passes through the system's own queue, so the saver must really have the focus
// and lie under the cursor to receive it.
TEST_F(SaverTest, RealKeysButtonsAndWheelClose)
{
    struct Case {
        const char* name;
        std::function<void()> input;
    } cases[] = {
        {"key",
         [] {
             SendKeys({{'A', false}, {'A', true}});
         }},
        {"system key",
         [] {
             SendKeys({{VK_F10, false}, {VK_F10, true}});
         }},
        {"Alt+F4",
         [] {
             // Alt goes down first so that F4 arrives as a system key, and both are released so
             // that no key stays down for the next case.
             SendKeys({{VK_MENU, false}, {VK_F4, false}, {VK_F4, true}, {VK_MENU, true}});
         }},
        {"left button",
         [] {
             SendMouse({{MOUSEEVENTF_LEFTDOWN, 0}, {MOUSEEVENTF_LEFTUP, 0}});
         }},
        {"middle button",
         [] {
             SendMouse({{MOUSEEVENTF_MIDDLEDOWN, 0}, {MOUSEEVENTF_MIDDLEUP, 0}});
         }},
        {"right button",
         [] {
             SendMouse({{MOUSEEVENTF_RIGHTDOWN, 0}, {MOUSEEVENTF_RIGHTUP, 0}});
         }},
        {"wheel",
         [] {
             // The wheel delta is signed but mouseData is a DWORD: -120 travels as 0xFFFFFF88.
             SendMouse({{MOUSEEVENTF_WHEEL, static_cast<DWORD>(-WHEEL_DELTA)}});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto w = CreateSaver();
        ASSERT_TRUE(w);
        FreezeStartTimer(*w);
        c.input();
        EXPECT_TRUE(WaitForClose(*w));
        // The object outlives its window, so its state can still be read after the close.
        EXPECT_TRUE(w->CloseRequested());
        EXPECT_EQ(FALSE, ScreenSaverRunning());
    }
}

TEST_F(SaverTest, SentTriggersRequestTheClose)
{
    struct Case {
        UINT msg;
        WPARAM wParam;
        bool closes;
    } cases[] = {
        {WM_LBUTTONDOWN, MK_LBUTTON, true},
        {WM_MBUTTONDOWN, MK_MBUTTON, true},
        {WM_RBUTTONDOWN, MK_RBUTTON, true},
        {WM_KEYDOWN, 'X', true},
        {WM_SYSKEYDOWN, VK_MENU, true},
        {WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), true},
        {WM_ACTIVATE, WA_INACTIVE, true},
        {WM_ACTIVATEAPP, FALSE, true},
        {WM_ACTIVATE, WA_ACTIVE, false},
        {WM_ACTIVATEAPP, TRUE, false},
        {WM_KEYUP, 'X', false},
        {WM_LBUTTONUP, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "message " << c.msg << " wParam " << c.wParam);
        auto w = CreateSaver();
        ASSERT_TRUE(w);
        FreezeStartTimer(*w);
        // SendMessage returns only after the handler has run, so the request can be checked on the
        // next line without pumping.
        w->SendMessage(c.msg, c.wParam, MAKELPARAM(kStartX, kStartY));
        EXPECT_EQ(c.closes, w->CloseRequested() != FALSE);
        if (c.closes) {
            EXPECT_TRUE(WaitForClose(*w));
        } else {
            EXPECT_TRUE(w->IsWindow());
        }
    }
}

TEST_F(SaverTest, LosingActivationToAnotherWindowCloses)
{
    auto w = CreateSaver();
    ASSERT_TRUE(w);
    FreezeStartTimer(*w);
    // Both windows belong to this thread, so the saver learns of the switch through WM_ACTIVATE;
    // WM_ACTIVATEAPP is sent only between applications.
    HWND other = ::CreateWindowExA(0, "STATIC", "other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 100, 100, nullptr,
                                   nullptr, nullptr, nullptr);
    ASSERT_TRUE(other);
    ::SetForegroundWindow(other);
    EXPECT_TRUE(WaitForClose(*w));
    EXPECT_TRUE(w->CloseRequested());
    ::DestroyWindow(other);
}

TEST_F(SaverTest, RefusesToShowItselfInactive)
{
    auto w = CreateSaver();
    ASSERT_TRUE(w);
    // Answering FALSE to a WM_NCACTIVATE that would show the window inactive refuses the change;
    // the answer to the activating one must not be FALSE.
    EXPECT_EQ(FALSE, w->SendMessage(WM_NCACTIVATE, FALSE, 0));
    EXPECT_NE(FALSE, w->SendMessage(WM_NCACTIVATE, TRUE, 0));
}

TEST_F(SaverTest, IgnoresCloseItDidNotAskFor)
{
    auto w = CreateSaver();
    ASSERT_TRUE(w);
    FreezeStartTimer(*w);

    w->SendMessage(WM_CLOSE);
    w->PostMessage(WM_CLOSE);
    // The sent WM_CLOSE is counted before SendMessage returns, the posted one only once the queue
    // is pumped, hence the wait for a count of 2.
    PumpMessages(2000, [&] { return w->m_nCloseMessages == 2; });
    EXPECT_EQ(2, w->m_nCloseMessages);

    // Another program's WM_CLOSE is ignored the same way.
    char hwnd[32];
    // A window handle is valid in other processes too, so it can go to the helper as decimal text.
    std::snprintf(hwnd, sizeof hwnd, "%lld", static_cast<long long>(reinterpret_cast<INT_PTR>(w->m_hWnd)));
    EXPECT_EQ(0u, RunHelper("saver_post_close.exe", hwnd));
    // The helper's exit does not prove that its posted message has been handled yet, so pump until
    // the count shows it.
    PumpMessages(5000, [&] { return w->m_nCloseMessages == 3; });
    EXPECT_EQ(3, w->m_nCloseMessages);

    // Neither another saver nor the system menu's close ends this one (the
    // low four bits are the system's own).
    for (WPARAM cmd : {WPARAM(SC_CLOSE), WPARAM(SC_SCREENSAVE), WPARAM(SC_CLOSE | 2), WPARAM(SC_SCREENSAVE | 1)})
        w->SendMessage(WM_SYSCOMMAND, cmd, 0);
    PumpMessages(200);
    // The default handling of SC_CLOSE sends WM_CLOSE, so an unchanged count shows that the
    // command was stopped before it got there.
    EXPECT_EQ(3, w->m_nCloseMessages);
    EXPECT_TRUE(w->IsWindow());
    EXPECT_FALSE(w->CloseRequested());
    EXPECT_EQ(TRUE, ScreenSaverRunning());
}

TEST_F(SaverTest, MouseWithinTheThresholdStaysOneMorePixelCloses)
{
    // The threshold comes from the system's value; the position from the system, not the message.
    SetSystemValue("Mouse Threshold", 5);
    auto w = CreateSaver();
    ASSERT_TRUE(w);
    FreezeStartTimer(*w);
    EXPECT_EQ(5, w->MouseThreshold());

    // The message claims a move of 100 pixels while the real cursor has not moved, so nothing may
    // happen.
    w->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(kStartX + 100, kStartY + 100));
    EXPECT_FALSE(w->CloseRequested());

    // Each axis is measured by itself and the limit is included: (5, 5) stays although its
    // diagonal is about 7. The step from (-5, 5) to (0, -5) covers 10 pixels in y and stays too,
    // because distance counts from the start point, not from the last position.
    for (POINT p : {POINT{5, 0}, POINT{-5, 5}, POINT{0, -5}, POINT{5, 5}}) {
        MoveCursor(*w, kStartX + p.x, kStartY + p.y);
        EXPECT_FALSE(w->CloseRequested()) << p.x << "," << p.y;
        // The clock follows the cursor all the same.
        EXPECT_EQ(w->Client(kStartX + p.x, kStartY + p.y).x, w->Target().x);
    }
    // One axis is enough: x is back at the start, and 6 in y exceeds 5.
    MoveCursor(*w, kStartX, kStartY - 6);
    EXPECT_TRUE(w->CloseRequested());
    EXPECT_TRUE(WaitForClose(*w));
}

TEST_F(SaverTest, ScreenSaverValuesOutsideTheUsualRange)
{
    struct Case {
        const char* what;
        DWORD type;
        // The bytes are read low byte first, and missing high bytes count as zero: 07 00 gives 7,
        // and the text "9" with its end gives 57.
        std::vector<BYTE> threshold;
        int expected;
    } cases[] = {
        {"missing", REG_NONE, {}, 3},
        {"negative falls back to the default", REG_DWORD, {0xFF, 0xFF, 0xFF, 0xFF}, 3},
        {"huge", REG_DWORD, {0xFF, 0xFF, 0xFF, 0x7F}, 0x7FFFFFFF},
        {"two bytes of any type", REG_BINARY, {0x07, 0x00}, 7},
        {"longer than four bytes is missing", REG_BINARY, {1, 0, 0, 0, 0}, 3},
        {"a text is taken byte by byte", REG_SZ, {'9', 0}, '9'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // REG_NONE stands for writing nothing. That case has to stay first, since nothing in this
        // loop removes a value an earlier case stored.
        if (c.type != REG_NONE)
            SetSystemValueBytes("Mouse Threshold", c.type, c.threshold.data(), static_cast<DWORD>(c.threshold.size()));
        // The largest int must come back unchanged, which shows that the delay is not capped on
        // reading.
        SetSystemValue("Password Delay", 0x7FFFFFFF);
        auto w = CreateSaver();
        ASSERT_TRUE(w);
        EXPECT_EQ(c.expected, w->MouseThreshold());
        EXPECT_EQ(0x7FFFFFFF, w->PasswordDelay());
        w->DestroyWindow();
    }
}

// On the NT line the saver never asks itself: after the grace period the
// check runs (it takes the cursor as the new start point) and says yes,
// without touching the 9x password library that lies beside this program.
TEST_F(SaverTest, PasswordDelayDecidesWhetherTheCheckRuns)
{
    // A module is loaded once per process, so a load of this same file by the saver would share
    // the call counter read here.
    CLibraryHandle fake(::LoadLibraryA((ProgramDirectory() + "PASSWORD.CPL").c_str()));
    ASSERT_TRUE(fake.h);
    auto calls = reinterpret_cast<int(__cdecl*)()>(::GetProcAddress(fake.h, "FakePasswordCalls"));
    ASSERT_TRUE(calls);
    // Without this export a count of zero at the end would prove nothing.
    ASSERT_TRUE(::GetProcAddress(fake.h, "VerifyScreenSavePwd") != nullptr);

    // The check runs only when the elapsed time is greater than delay times 1000: 5000 ms is still
    // within 5 seconds, 5001 is not. 4294968 seconds are 4294968000 ms, just above the largest
    // tick difference of 4294967295; cut to 32 bits they would shrink to 704 ms and the check
    // would wrongly run.
    struct Case {
        int delay;
        DWORD elapsed;
        bool checks;
    } cases[] = {
        {5, 4000, false},
        {5, 5000, false},
        {5, 5001, true},
        {5, 6000, true},
        {0, 0, false},
        {0, 1, true},
        // A delay in 64 bits: no wrap into a short grace.
        {0x7FFFFFFF, 0xFFFFFFFF, false},
        {4294968, 0xFFFFFFFF, false},
        // A negative delay is no grace at all.
        {-1, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "delay " << c.delay << " elapsed " << c.elapsed);
        SetSystemValue("Password Delay", static_cast<DWORD>(c.delay));
        // The counter wraps between start and close.
        FakeClock::Install(0xFFFFF000u, 2024, 5, 10, 12, 0, 0);
        auto w = CreateSaver();
        ASSERT_TRUE(w);
        FreezeStartTimer(*w);
        EXPECT_EQ(0xFFFFF000u, w->StartTick());
        // The start lies 4096 ticks before the wrap, so 5001 ms later the counter reads 905, and
        // only unsigned subtraction gives 5001 again.
        FakeClock::s_tick = 0xFFFFF000u + c.elapsed;
        MoveCursor(*w, kStartX + 40, kStartY);
        EXPECT_TRUE(WaitForClose(*w));
        // The window closes in either case, so the start point is what tells them apart: the check
        // moves it to the cursor, 40 pixels to the right.
        POINT expected = c.checks ? POINT{kStartX + 40, kStartY} : POINT{kStartX, kStartY};
        EXPECT_EQ(expected.x, w->StartPoint().x);
        EXPECT_EQ(expected.y, w->StartPoint().y);
        ::SetCursorPos(kStartX, kStartY);
        // The next saver takes its start point from the cursor, so the cursor is put back and the
        // pending mouse messages are drained first.
        PumpMessages(20);
    }
    EXPECT_EQ(0, calls());
}
