// Messages another program may send or post to the running full-screen
// saver: timer ids, close and system commands, paints, sizes, display and
// setting changes, and any message below WM_USER with any parameters. Posted
// ones go through the real loop's steps (the forged-message filter, the
// pre-translation walk, dispatch); sent ones only where another process
// could send them without pointers (the system marshals none of those).
// After each case the window still covers the virtual screen, visible and not
// minimised, nothing powered off, and only input closed it.

#include <windows.h>
#include <dde.h>

#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

#include "framework/WinApp.h"
#include "framework/Wnd.h"
#include "fuzz/FuzzRandom.h"
#include "fuzz/FuzzRun.h"
#include "windows/SaverFixture.h"

namespace {

constexpr double kMessageBoundMs = 1000.0;
int s_nPowerOffs = 0;
BOOL RecordPowerOff(UINT, DWORD)
{
    ++s_nPowerOffs;
    return FALSE;
}

// Input ends a saver by design (posted or not, the window cannot tell).
bool IsInput(UINT m)
{
    return (m >= WM_KEYFIRST && m <= WM_KEYLAST) || (m >= WM_MOUSEFIRST && m <= WM_MOUSELAST) ||
           (m >= WM_NCMOUSEMOVE && m <= WM_NCXBUTTONDBLCLK) || m == WM_ACTIVATE || m == WM_ACTIVATEAPP ||
           m == WM_NCACTIVATE || m == WM_INPUT || m == WM_APPCOMMAND ||
           (m >= WM_IME_STARTCOMPOSITION && m <= WM_IME_KEYLAST) || (m >= WM_IME_SETCONTEXT && m <= WM_IME_KEYUP);
}

// Messages the system never lets another process send unmarshalled with a
// pointer, or that carry one; a sender of those crashes any program.
bool IsSendable(UINT m)
{
    MSG probe{};
    probe.message = m;
    probe.wParam = 1;
    probe.lParam = 1;
    if (AfxIsForgedWhenPosted(probe))
        return false;
    // Messages with pointer parameters that the filter above lets through
    // when posted because nothing acts on them then.
    switch (m) {
        case WM_GETTEXT:
        case WM_GETMINMAXINFO:
        case WM_NCCALCSIZE:
        case WM_STYLECHANGING:
        case WM_STYLECHANGED:
        case WM_MEASUREITEM:
        case WM_DELETEITEM:
        case WM_COMPAREITEM:
        case WM_HELP:
        case WM_GETDLGCODE:
        case WM_SETTINGCHANGE:
        case WM_DEVMODECHANGE:
        case WM_NEXTMENU:
        case WM_SIZING:
        case WM_MOVING:
        case WM_CAPTURECHANGED:
        case WM_GETOBJECT:
        case WM_INPUT:
        case WM_ASKCBFORMATNAME:
        case WM_PAINTCLIPBOARD:
        case WM_SIZECLIPBOARD:
        case WM_CHANGECBCHAIN:
        case WM_QUERYDRAGICON:
        case WM_SETCURSOR:
        case WM_NCPAINT:
        case WM_PRINT:
        case WM_PRINTCLIENT:
        case WM_SETFONT:
        case WM_GETFONT:
        case WM_SETICON:
        case WM_GETICON:
        case WM_SETREDRAW:
        case WM_SYNCPAINT:
        case WM_ENTERIDLE:
        case WM_INITMENU:
        case WM_INITMENUPOPUP:
        case WM_MENUSELECT:
        case WM_MENUCHAR:
        case WM_CONTEXTMENU:
        case WM_QUERYENDSESSION:
        case WM_ENDSESSION:
        case WM_QUIT: return false;
        default: return true;
    }
}

WPARAM AnyParam(FuzzRandom& rng)
{
    if (rng.OneIn(3))
        return static_cast<WPARAM>(rng.Pick<std::uint64_t>(
            {0, 1, 2, 0xFFFF, 0x10000, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF, ~0ull, 0xDEADBEEF, 0x1000}));
    return static_cast<WPARAM>(rng.Next());
}

struct Message {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

Message MakeMessage(FuzzRandom& rng)
{
    Message m{0, AnyParam(rng), static_cast<LPARAM>(AnyParam(rng))};
    switch (rng.Below(8)) {
        case 0:
            m.message = WM_TIMER;
            m.wParam = rng.OneIn(4) ? static_cast<WPARAM>(rng.Next()) : static_cast<WPARAM>(rng.Between(0, 13));
            if (rng.OneIn(2))
                m.lParam = 0;
            break;
        case 1:
            m.message =
                rng.Pick<UINT>({WM_CLOSE, WM_QUIT, WM_DESTROY, WM_NCDESTROY, WM_ENDSESSION, WM_QUERYENDSESSION});
            break;
        case 2:
            m.message = WM_SYSCOMMAND;
            m.wParam = rng.Pick<WPARAM>({SC_CLOSE, SC_MINIMIZE, SC_MAXIMIZE, SC_RESTORE, SC_MOVE, SC_SIZE,
                                         SC_SCREENSAVE, SC_MONITORPOWER, SC_KEYMENU, SC_MOUSEMENU, SC_TASKLIST,
                                         SC_NEXTWINDOW, SC_HOTKEY, SC_DEFAULT, SC_VSCROLL}) |
                       static_cast<WPARAM>(rng.Below(16));
            break;
        case 3: m.message = rng.Pick<UINT>({WM_PAINT, WM_NCPAINT, WM_ERASEBKGND, WM_SYNCPAINT}); break;
        case 4:
            m.message = rng.Pick<UINT>({WM_SIZE, WM_MOVE, WM_SHOWWINDOW, WM_WINDOWPOSCHANGED, WM_ENABLE});
            m.wParam = rng.OneIn(2) ? static_cast<WPARAM>(rng.Below(5)) : m.wParam;
            break;
        case 5:
            m.message = rng.Pick<UINT>({WM_DISPLAYCHANGE, WM_SETTINGCHANGE, WM_SYSCOLORCHANGE, WM_FONTCHANGE,
                                        WM_TIMECHANGE, WM_DEVICECHANGE, WM_POWERBROADCAST, WM_THEMECHANGED,
                                        WM_PALETTECHANGED, WM_QUERYNEWPALETTE});
            if (m.message == WM_DISPLAYCHANGE && rng.OneIn(2))
                m.lParam = MAKELPARAM(rng.Below(5000), rng.Below(5000));
            break;
        default: m.message = static_cast<UINT>(rng.Below(WM_USER)); break;
    }
    return m;
}

class WindowMessagesFuzz : public SaverTest {
protected:
    void SetUp() override
    {
        SaverTest::SetUp();
        Platform().ExitWindowsEx = &RecordPowerOff;
        s_nPowerOffs = 0;
    }

    // The messages of this thread for a moment, as the real loop takes them.
    static void PumpAsTheLoop(DWORD ms)
    {
        DWORD start = ::GetTickCount();
        do {
            MSG msg;
            while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
                CWnd* main = AfxGetApp() ? AfxGetApp()->m_pMainWnd : nullptr;
                if (msg.message == WM_QUIT || AfxIsForgedWhenPosted(msg))
                    continue;
                if (CWnd::WalkPreTranslateTree(main ? main->m_hWnd : nullptr, &msg))
                    continue;
                ::TranslateMessage(&msg);
                ::DispatchMessageA(&msg);
            }
        } while (::GetTickCount() - start < ms);
    }

    void ExpectCoveringTheScreen(TestSaverWnd& w)
    {
        RECT rc{};
        ::GetWindowRect(w.m_hWnd, &rc);
        const RECT vs{::GetSystemMetrics(SM_XVIRTUALSCREEN), ::GetSystemMetrics(SM_YVIRTUALSCREEN),
                      ::GetSystemMetrics(SM_XVIRTUALSCREEN) + ::GetSystemMetrics(SM_CXVIRTUALSCREEN),
                      ::GetSystemMetrics(SM_YVIRTUALSCREEN) + ::GetSystemMetrics(SM_CYVIRTUALSCREEN)};
        EXPECT_TRUE(::EqualRect(&rc, &vs))
            << "window " << rc.left << "," << rc.top << "," << rc.right << "," << rc.bottom;
        EXPECT_TRUE(::IsWindowVisible(w.m_hWnd));
        EXPECT_FALSE(::IsIconic(w.m_hWnd));
    }
};

}  // namespace

TEST_F(WindowMessagesFuzz, ForeignMessagesNeverEndMoveOrPowerOffTheSaver)
{
    const FuzzPlan plan = PlanFuzzRun(300);
    std::unique_ptr<TestSaverWnd> w;
    long windows = 0, posted = 0, sent = 0, closedByInput = 0;
    auto* app = m_app.get();
    RunFuzzCases("window messages", plan, 20000, [&](std::uint64_t n) {
        const int partsBefore = testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
        SCOPED_TRACE("case " + std::to_string(n));
        FuzzRandom rng(plan.seed, n);
        if (!w || !w->IsWindow() || n % 100 == 0) {
            if (w && w->IsWindow())
                w->DestroyWindow();
            w.reset();
            PumpMessages(20);
            // Power-off planned an hour or more away, or not at all.
            SetSetting("ShutDownComputer", rng.OneIn(2));
            SetSetting("ShutDownComputerInterval", static_cast<int>(rng.Pick<std::int64_t>({1, 2, 1000, 0x7FFFFFFF})));
            SetSetting("ExitOnMouse", static_cast<int>(rng.Below(2)));
            w = CreateSaver();
            ASSERT_TRUE(w);
            app->m_pMainWnd = w.get();
            ++windows;
        }
        const int requestsBefore = w->m_nRequests;
        const char* traceLevel = std::getenv("ZANTHIC_FUZZ_TRACE");
        const bool trace = traceLevel && std::atoi(traceLevel) >= 2;
        bool input = false;
        const int count = static_cast<int>(rng.Between(1, 8));
        for (int i = 0; i < count && w->IsWindow(); ++i) {
            const Message m = MakeMessage(rng);
            const bool post = !IsSendable(m.message) || rng.OneIn(2);
            if (trace)
                std::fprintf(stderr, "fuzz-message %s 0x%04x %llx %llx\n", post ? "post" : "send", m.message,
                             static_cast<unsigned long long>(m.wParam), static_cast<unsigned long long>(m.lParam));
            const double t0 = NowMs();
            if (post) {
                // Wine 8's 32-bit PostMessage checks a DDE message's parameter as
                // a memory handle and warns when it is none: heap_check.sh
                // excuses that warning in this case only.
                if (sizeof(void*) == 4 && m.message >= WM_DDE_FIRST && m.message <= WM_DDE_LAST) {
                    std::fprintf(stderr, "fuzz-platform-warning wine-dde-post\n");
                    std::fflush(stderr);
                }
                ::PostMessageA(w->m_hWnd, m.message, m.wParam, m.lParam);
                ++posted;
            } else {
                input = input || IsInput(m.message);
                ::SendMessageA(w->m_hWnd, m.message, m.wParam, m.lParam);
                ++sent;
            }
            PumpAsTheLoop(rng.OneIn(4) ? 30 : 0);
            EXPECT_LT(NowMs() - t0, kMessageBoundMs)
                << (post ? "posted " : "sent ") << m.message << " " << m.wParam << " " << m.lParam;
            // A posted message is input only to the window that takes it as such.
            input = input || (post && IsInput(m.message));
        }
        PumpAsTheLoop(10);
        EXPECT_EQ(0, s_nPowerOffs) << "powered off";
        if (w->m_nRequests != requestsBefore) {
            EXPECT_TRUE(input) << "closed without input";
            closedByInput += input;
            PumpMessages(2000, [&] { return !w->IsWindow(); });
            EXPECT_FALSE(w->IsWindow()) << "asked to close but still there";
        } else {
            ASSERT_TRUE(w->IsWindow()) << "ended without asking";
            ExpectCoveringTheScreen(*w);
        }
        if (testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count() > partsBefore)
            ADD_FAILURE() << "failing case: ZANTHIC_FUZZ_SEED=" << plan.seed << " ZANTHIC_FUZZ_CASE=" << n;
    });
    if (w && w->IsWindow())
        w->DestroyWindow();
    app->m_pMainWnd = nullptr;
    PumpMessages(50);
    std::printf("fuzz-summary window messages: %llu cases, %ld windows, %ld posted, %ld sent, %ld closed by input\n",
                static_cast<unsigned long long>(plan.count), windows, posted, sent, closedByInput);
}
