#include <gtest/gtest.h>
#include <string>

#include "app/SaverApp.h"
#include "framework/Wnd.h"
#include "support/Canvas.h"
#include "support/InProcessHostApp.h"
#include "support/Messages.h"
#include "support/ProfileKey.h"
#include "windows/ClockWnd.h"

namespace {

constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

LRESULT CALLBACK HostProc(HWND h, UINT m, WPARAM w, LPARAM l) { return ::DefWindowProcA(h, m, w, l); }

// The system's preview window as far as the saver can tell: a plain visible
// window with a white background that draws nothing over its children.
HWND CreateHost(int x, int y, int cx, int cy, DWORD visible = WS_VISIBLE)
{
    static const char* cls = [] {
        WNDCLASSA wc{};
        wc.lpfnWndProc = HostProc;
        wc.hInstance = ::GetModuleHandleA(nullptr);
        wc.hbrBackground = static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH));
        wc.lpszClassName = "PreviewTestHost";
        ::RegisterClassA(&wc);
        return wc.lpszClassName;
    }();
    HWND h = ::CreateWindowExA(0, cls, "host", WS_POPUP | WS_BORDER | WS_CLIPCHILDREN | visible, x, y, cx, cy, nullptr,
                               nullptr, ::GetModuleHandleA(nullptr), nullptr);
    ::UpdateWindow(h);
    return h;
}

bool TakeQuit()
{
    MSG msg;
    return ::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != FALSE;
}

class PreviewTest : public ProfileKeyTest {
protected:
    PreviewTest() : ProfileKeyTest("Preview") {}

    void SetUp() override
    {
        ProfileKeyTest::SetUp();
        m_app.SetRegistryKey(Company());
        for (const char* name : {"Color", "DateColor", "SecondHandColor"})
            m_app.WriteProfileBinary("Settings2", name, &kGreen, sizeof kGreen);
    }
    void TearDown() override
    {
        if (m_app.m_pMainWnd)
            m_app.m_pMainWnd->DestroyWindow();
        TakeQuit();
        ProfileKeyTest::TearDown();
    }

    InProcessHostApp m_app;
};

}  // namespace

TEST_F(PreviewTest, FillsTheHostsClientAreaWithTheClockAndEndsWithTheHost)
{
    HWND host = CreateHost(40, 30, 322, 242);
    ASSERT_TRUE(host);
    RECT client{};
    ::GetClientRect(host, &client);
    g_bFirstErase = true;  // as in a fresh preview process

    m_app.RunPreview(host);
    auto* clock = dynamic_cast<CClockWnd*>(m_app.m_pMainWnd);
    ASSERT_NE(nullptr, clock);
    HWND child = clock->m_hWnd;
    EXPECT_EQ(host, ::GetParent(child));
    EXPECT_EQ("Preview", clock->GetWindowText());
    EXPECT_EQ(static_cast<DWORD>(WS_CHILD | WS_VISIBLE), clock->GetStyle() & (WS_CHILD | WS_VISIBLE | WS_POPUP));
    RECT rc{};
    ::GetWindowRect(child, &rc);
    ::MapWindowPoints(nullptr, host, reinterpret_cast<POINT*>(&rc), 2);
    EXPECT_EQ(CRect(client), CRect(rc));

    // The animation runs by itself in the stored colours on black; nothing of
    // the host's white shows through.
    int green = 0;
    PumpMessages(10000, [&] {
        Canvas px(child);
        green = px.Count(kGreen);
        return green > 50 && px.Count(kWhite) == 0;
    });
    Canvas px(child);
    EXPECT_GT(px.Count(kGreen), 50);
    EXPECT_EQ(0, px.Count(kWhite));
    // Black and shades of the stored green only (text edges may be smoothed).
    EXPECT_EQ(0, px.CountWhere([](COLORREF c) { return GetRValue(c) != 0 || GetBValue(c) != 0; }));

    // The host goes: the child goes with it and the message loop is told to end.
    ::DestroyWindow(host);
    EXPECT_FALSE(::IsWindow(child));
    EXPECT_EQ(nullptr, m_app.m_pMainWnd);
    EXPECT_TRUE(TakeQuit());
}

TEST_F(PreviewTest, NoHostOrADeadHostCreatesNothing)
{
    HWND dead = CreateHost(0, 0, 50, 50, 0);
    ASSERT_TRUE(dead);
    ::DestroyWindow(dead);
    ASSERT_FALSE(::IsWindow(dead));
    for (HWND h : {HWND(nullptr), dead}) {
        m_app.RunPreview(h);
        EXPECT_EQ(nullptr, m_app.m_pMainWnd);
        EXPECT_EQ(nullptr, ::FindWindowExA(nullptr, nullptr, nullptr, "Preview"));
    }
}

// Found by the command-line fuzzer: "/p" with the desktop window's number
// made a screen-sized preview that nothing ended. Neither the desktop nor a
// window of the saver's own process can host one.
TEST_F(PreviewTest, TheDesktopOrAWindowOfItsOwnProcessCreatesNothing)
{
    HWND own = CreateHost(0, 0, 50, 50);
    ASSERT_TRUE(own);
    CSaverApp app;
    for (HWND h : {::GetDesktopWindow(), own}) {
        app.RunPreview(h);
        EXPECT_EQ(nullptr, app.m_pMainWnd);
        EXPECT_EQ(nullptr, ::FindWindowExA(nullptr, nullptr, nullptr, "Preview"));
        EXPECT_EQ(nullptr, ::FindWindowExA(own, nullptr, nullptr, "Preview"));
    }
    ::DestroyWindow(own);
}
