// Messages another program posts, and windows destroyed from inside their
// own handlers.
#include <gtest/gtest.h>

#include "framework/WinApp.h"
#include "framework/Wnd.h"

namespace {

MSG Posted(UINT message, LPARAM lParam = 0)
{
    MSG msg{};
    msg.message = message;
    msg.lParam = lParam;
    return msg;
}

void CALLBACK OurTimerProc(HWND, UINT, UINT_PTR, DWORD) {}

class LoopApp : public CWinApp {
public:
    LoopApp() : CWinApp("ForeignMessageTest") {}
};

// Destroys its host (its parent) from inside its own paint, and notes
// whether the object was deleted before the paint ended.
class DestroyingChild : public CWnd {
public:
    static bool s_bDeleted;
    static bool s_bDeletedDuringPaint;
    ~DestroyingChild() override { s_bDeleted = true; }

protected:
    void OnPaint() override
    {
        PAINTSTRUCT ps;
        ::BeginPaint(m_hWnd, &ps);
        HWND child = m_hWnd;
        ::DestroyWindow(::GetParent(child));
        s_bDeletedDuringPaint = s_bDeleted;
        EXPECT_FALSE(::IsWindow(child));
        EXPECT_EQ(nullptr, m_hWnd);  // unlinked, but the object still here
        ::EndPaint(child, &ps);
    }
    void PostNcDestroy() override { delete this; }
};
bool DestroyingChild::s_bDeleted = false;
bool DestroyingChild::s_bDeletedDuringPaint = false;

}  // namespace

TEST(ForeignMessages, PostedSystemOnlyAndPointerMessagesAreForged)
{
    for (UINT m : {WM_CREATE, WM_NCCREATE, WM_DESTROY, WM_NCDESTROY, WM_NOTIFY, WM_DRAWITEM, WM_SETTEXT, WM_COPYDATA,
                   WM_SETREDRAW, WM_WINDOWPOSCHANGED, WM_WINDOWPOSCHANGING, WM_ACTIVATE, WM_ACTIVATEAPP, WM_NCACTIVATE,
                   WM_GETMINMAXINFO, WM_CTLCOLORSTATIC, WM_ERASEBKGND})
        EXPECT_TRUE(AfxIsForgedWhenPosted(Posted(m, 0x10))) << m;
    for (UINT m : {WM_CLOSE, WM_TIMER, WM_PAINT, WM_KEYDOWN, WM_MOUSEMOVE, WM_SYSCOMMAND, WM_USER + 1})
        EXPECT_FALSE(AfxIsForgedWhenPosted(Posted(m))) << m;

    // A timer message may only call a procedure one of our timers was given.
    EXPECT_TRUE(AfxIsForgedWhenPosted(Posted(WM_TIMER, 0x12345678)));
    CWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    wnd.SetTimer(7, 100000, &OurTimerProc);
    MSG ours = Posted(WM_TIMER, 0x12345678);
    ours.hwnd = wnd.m_hWnd;
    ours.wParam = 7;
    EXPECT_FALSE(AfxIsForgedWhenPosted(ours));
    ours.wParam = 8;
    EXPECT_TRUE(AfxIsForgedWhenPosted(ours));
    wnd.KillTimer(7);
    ours.wParam = 7;
    EXPECT_TRUE(AfxIsForgedWhenPosted(ours));
    wnd.DestroyWindow();
}

TEST(ForeignMessages, TheLoopRunsOnPastForgedMessagesAndAQuitWhileTheMainWindowLives)
{
    LoopApp app;
    CWnd* main = new CWnd;  // the framework's plain window does not delete itself
    ASSERT_TRUE(main->CreateEx(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    app.m_pMainWnd = main;
    HWND hMain = main->m_hWnd;
    // Forged destruction and quit messages first, then the window's own end.
    ::PostMessageA(hMain, WM_DESTROY, 0, 0);
    ::PostMessageA(hMain, WM_NCDESTROY, 0, 0);
    ::PostMessageA(hMain, WM_QUIT, 5, 0);
    ::PostThreadMessageA(::GetCurrentThreadId(), WM_QUIT, 6, 0);
    struct Ender {
        static void CALLBACK End(HWND h, UINT, UINT_PTR, DWORD) { ::DestroyWindow(h); }
    };
    main->SetTimer(2, 300, &Ender::End);
    EXPECT_EQ(0, app.Run());  // the quit of the window's own end
    EXPECT_FALSE(::IsWindow(hMain));
    EXPECT_EQ(nullptr, app.m_pMainWnd);
    delete main;
}

TEST(ForeignMessages, AWindowDestroyedInsideItsOwnHandlerOutlivesTheHandler)
{
    HWND host = ::CreateWindowExA(0, "STATIC", "host", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr,
                                  ::GetModuleHandleA(nullptr), nullptr);
    ASSERT_TRUE(host);
    DestroyingChild::s_bDeleted = DestroyingChild::s_bDeletedDuringPaint = false;
    auto* child = new DestroyingChild;
    ASSERT_TRUE(child->CreateEx(0, AfxRegisterWndClass(0), "", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, host, nullptr));
    ::UpdateWindow(child->m_hWnd);
    EXPECT_FALSE(::IsWindow(host));
    EXPECT_FALSE(DestroyingChild::s_bDeletedDuringPaint);
    EXPECT_TRUE(DestroyingChild::s_bDeleted);
}
