/*
 * Drives CWnd with real windows: small derived classes count, record or refuse messages, and the
 * tests check what reached the object and in what state the window was left. Most messages are
 * sent directly, so their handlers have finished when the call returns; the timer test needs a
 * message pump. Classes that delete themselves in PostNcDestroy must be made with new and report
 * through a flag or counter that outlives them, while the others live on the stack. The recording
 * window procedure and the nesting test share one global list, which the test clears before use.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "framework/DC.h"
#include "framework/WinApp.h"
#include "framework/Wnd.h"
#include "support/Canvas.h"
#include "support/Messages.h"

namespace {

// Ends with its window, so it must come from new and must not be touched after DestroyWindow.
class CountingWnd : public CWnd {
public:
    int creates = 0;
    int timers = 0;
    // Belongs to the test and may stay null; it must still exist when the window is destroyed.
    bool* deleted = nullptr;

protected:
    int OnCreate(LPCREATESTRUCTA cs) override
    {
        ++creates;
        return CWnd::OnCreate(cs);
    }
    void OnTimer(UINT_PTR id) override
    {
        if (id == 7)
            ++timers;
        CWnd::OnTimer(id);
    }
    void PostNcDestroy() override
    {
        if (deleted)
            *deleted = true;
        // Has to be the last step, since no member may be read afterwards; the flag is therefore
        // set first.
        delete this;
    }
};

class ThrowingWnd : public CWnd {
protected:
    // Throws a plain int, which a catch clause for exception classes alone would let through.
    void OnTimer(UINT_PTR) override { throw 42; }
};

// Counts how often the object ends; the counter outlives the object.
class EndingWnd : public CWnd {
public:
    explicit EndingWnd(int* ends) : m_ends(ends) {}
    // Becomes the result of WM_CREATE: 0 lets the creation go on, -1 makes Windows destroy the
    // window and return no handle.
    int createResult = 0;
    bool failNcCreate = false;
    bool throwOnCreate = false;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Refused before the base sees it. Windows then gives up without sending WM_CREATE, so
        // OnCreate does not run in this case.
        if (message == WM_NCCREATE && failNcCreate)
            return FALSE;
        return CWnd::WindowProc(message, wParam, lParam);
    }

protected:
    int OnCreate(LPCREATESTRUCTA cs) override
    {
        if (throwOnCreate)
            throw 1;
        // The base result is dropped so that createResult alone decides.
        CWnd::OnCreate(cs);
        return createResult;
    }
    void PostNcDestroy() override
    {
        ++*m_ends;
        delete this;
    }

private:
    int* m_ends;
};

// The messages a plain window procedure saw, for windows we subclass.
std::vector<std::pair<UINT, WPARAM>> g_seen;
LRESULT CALLBACK RecordingProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Keeps just the two messages the nesting test sends; those from creating and destroying the
    // window would spoil the comparison.
    if (message == WM_TIMER || message == WM_USER + 5)
        g_seen.emplace_back(message, wParam);
    return ::DefWindowProcA(hWnd, message, wParam, lParam);
}

const char* RecordingClass()
{
    // The static runs the registration once, at the first call; registering the same name again
    // would fail.
    static const char* name = [] {
        WNDCLASSA wc{};
        wc.lpfnWndProc = RecordingProc;
        wc.hInstance = ::GetModuleHandleA(nullptr);
        wc.lpszClassName = "WndTestRecording";
        ::RegisterClassA(&wc);
        // Points to the string literal and not into wc, so it stays valid after the lambda
        // returns.
        return wc.lpszClassName;
    }();
    return name;
}

// Handles WM_TIMER by sending itself another message first, so that Default()
// must pass on the outer message after a nested dispatch.
class NestingWnd : public CWnd {
protected:
    void OnTimer(UINT_PTR id) override
    {
        // Returns only after the nested message has run through the whole window procedure, so
        // whatever the object remembers of the current message has to be restored by then.
        SendMessage(WM_USER + 5, 99);
        CWnd::OnTimer(id);
    }
};

// Notes each call before passing it on, so a test can see that the override was reached while a
// real timer runs.
class TimerWnd : public CWnd {
public:
    std::vector<std::pair<UINT_PTR, UINT>> started;
    std::vector<UINT_PTR> stopped;
    int fired = 0;

    UINT_PTR SetTimer(UINT_PTR id, UINT ms, TIMERPROC proc = nullptr) override
    {
        started.emplace_back(id, ms);
        return CWnd::SetTimer(id, ms, proc);
    }
    BOOL KillTimer(UINT_PTR id) override
    {
        stopped.push_back(id);
        return CWnd::KillTimer(id);
    }

protected:
    void OnTimer(UINT_PTR id) override
    {
        if (id == 3)
            ++fired;
        CWnd::OnTimer(id);
    }
};

class PaintingWnd : public CWnd {
public:
    RECT clip{};
    RECT paintRect{};
    int paints = 0;

protected:
    void OnPaint() override
    {
        // Begins the paint, which fills m_ps and limits drawing to the invalid area. Without it
        // the area would stay invalid and WM_PAINT would keep coming.
        CPaintDC dc(this);
        ++paints;
        dc.GetClipBox(&clip);
        paintRect = dc.m_ps.rcPaint;
    }
};

// A button whose own object answers the notifications its parent reflects.
class ReflectingButton : public CWnd {
public:
    BOOL handle = TRUE;
    std::vector<UINT> notified;

protected:
    BOOL OnChildNotify(UINT message, WPARAM, LPARAM, LRESULT* pResult) override
    {
        notified.push_back(message);
        *pResult = 0;
        // TRUE ends the notification here; FALSE lets the parent's OnCommand have it.
        return handle;
    }
};

class ParentWnd : public CWnd {
public:
    int commands = 0;

protected:
    BOOL OnCommand(WPARAM, LPARAM) override
    {
        ++commands;
        return TRUE;
    }
};

// Uses the plain API, so no CWnd object knows the window until a test asks for one.
HWND CreatePlainPopup()
{
    return ::CreateWindowExA(0, "STATIC", "plain", WS_POPUP, 0, 0, 20, 20, nullptr, nullptr,
                             ::GetModuleHandleA(nullptr), nullptr);
}

}  // namespace

TEST(Wnd, ObjectSeesItsOwnCreationAndDeletesItselfAfterDestroy)
{
    bool deleted = false;
    auto* w = new CountingWnd;
    w->deleted = &deleted;
    const char* cls = AfxRegisterWndClass(CS_OWNDC);
    ASSERT_TRUE(w->CreateEx(0, cls, "t", WS_POPUP, CRect(0, 0, 50, 40), nullptr, 0));
    // WM_CREATE is sent while CreateEx is still running, so the object must be tied to its handle
    // before that call returns, or the count would be 0.
    EXPECT_EQ(1, w->creates);
    EXPECT_EQ(w, CWnd::FromHandlePermanent(w->m_hWnd));
    w->SendMessage(WM_TIMER, 7);
    EXPECT_EQ(1, w->timers);
    ::DestroyWindow(w->m_hWnd);
    // From here on w is dangling and only the flag may be read.
    EXPECT_TRUE(deleted);
}

TEST(Wnd, NoExceptionLeavesTheWindowProcedure)
{
    ThrowingWnd w;
    ASSERT_TRUE(w.CreateEx(0, AfxRegisterWndClass(0), "t", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    // The 42 thrown by OnTimer is stopped inside the window procedure, and the sender gets 0.
    EXPECT_EQ(0, w.SendMessage(WM_TIMER, 1));
}

TEST(Wnd, EveryFailedCreationEndsWithExactlyOnePostNcDestroy)
{
    struct Case {
        const char* name;
        // False picks a name nobody registered. No window comes into being and no message is sent,
        // so the one PostNcDestroy cannot come from a WM_NCDESTROY and has to be called on the
        // failure path.
        bool registeredClass;
        int createResult;
        bool failNcCreate;
        bool throwOnCreate;
    };
    const Case cases[] = {
        {"OnCreate returns -1", true, -1, false, false},
        {"WM_NCCREATE refuses", true, 0, true, false},
        {"OnCreate throws", true, 0, false, true},
        {"unknown class", false, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int ends = 0;
        auto* w = new EndingWnd(&ends);
        // These must be set before CreateEx, because the messages that read them are sent from
        // inside it.
        w->createResult = c.createResult;
        w->failNcCreate = c.failNcCreate;
        w->throwOnCreate = c.throwOnCreate;
        const char* cls = c.registeredClass ? AfxRegisterWndClass(0) : "WndTestNoSuchClass";
        EXPECT_FALSE(w->CreateEx(0, cls, "t", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
        EXPECT_EQ(1, ends);  // the object is gone; a second delete would be the owner's fault
    }
}

TEST(Wnd, HandlersGetTheDecodedArgumentsAndUnhandledMessagesTheDefault)
{
    class Probe : public CWnd {
    public:
        CPoint move{-1, -1};
        HDC eraseDC = nullptr;
        WPARAM leaveW = 0;

    protected:
        void OnMouseMove(UINT, CPoint pt) override { move = pt; }
        BOOL OnEraseBkgnd(CDC* pDC) override
        {
            eraseDC = pDC->GetSafeHdc();
            // Neither FALSE nor TRUE, so the test can tell that the handler's value becomes the
            // message result unchanged.
            return 77;
        }
        LRESULT OnMouseLeave(WPARAM w, LPARAM) override
        {
            leaveW = w;
            return 5;
        }
    } w;
    ASSERT_TRUE(w.CreateEx(0, AfxRegisterWndClass(0), "first", WS_POPUP, CRect(0, 0, 30, 30), nullptr, 0));

    // Client coordinates are signed 16-bit halves.
    w.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(static_cast<WORD>(-3), 12));
    // The low word sent for -3 is 0xFFFD; read as unsigned it would give 65533.
    EXPECT_EQ(CPoint(-3, 12), w.move);

    {
        // wParam carries a real device context, and the CDC given to the handler must stand for
        // this very handle.
        WindowDC dc(w.m_hWnd);
        EXPECT_EQ(77, w.SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(static_cast<HDC>(dc))));
        EXPECT_EQ(static_cast<HDC>(dc), w.eraseDC);
    }

    EXPECT_EQ(5, w.SendMessage(WM_MOUSELEAVE, 9));
    EXPECT_EQ(9u, w.leaveW);

    // Text messages are not handled here: the default procedure stores the text.
    w.SetWindowText("second");
    EXPECT_EQ("second", w.GetWindowText());
}

TEST(Wnd, DefaultPassesOnTheOuterMessageAfterANestedOne)
{
    HWND h = ::CreateWindowExA(0, RecordingClass(), "r", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                               ::GetModuleHandleA(nullptr), nullptr);
    ASSERT_TRUE(h);
    NestingWnd w;
    ASSERT_TRUE(w.SubclassWindow(h));
    g_seen.clear();
    w.SendMessage(WM_TIMER, 4);
    // The nested message comes first because OnTimer sends it before calling the base. If
    // Default() passed on the message seen last, the second entry would be WM_USER + 5 again.
    std::vector<std::pair<UINT, WPARAM>> expected{{WM_USER + 5, 99}, {WM_TIMER, 4}};
    EXPECT_EQ(expected, g_seen);
    // Unsubclassing gives the window back alive, with its first procedure and no object attached,
    // so the test has to destroy it by handle.
    EXPECT_EQ(h, w.UnsubclassWindow());
    EXPECT_EQ(reinterpret_cast<LONG_PTR>(RecordingProc), ::GetWindowLongPtrA(h, GWLP_WNDPROC));
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(h));
    ::DestroyWindow(h);
}

TEST(Wnd, ASystemClassIsRoutedThroughItsObjectAndEndsLikeOurOwn)
{
    bool deleted = false;
    auto* w = new CountingWnd;
    w->deleted = &deleted;
    // Windows registered this class with a procedure of its own, so the object has to be put in
    // front of it and still pass on what it does not handle.
    ASSERT_TRUE(w->CreateEx(0, "BUTTON", "push", WS_POPUP | BS_PUSHBUTTON, CRect(0, 0, 60, 20), nullptr, 0));
    HWND h = w->m_hWnd;
    EXPECT_EQ(w, CWnd::FromHandlePermanent(h));
    w->SendMessage(WM_TIMER, 7);
    EXPECT_EQ(1, w->timers);
    // The button's own procedure still keeps its text.
    w->SetWindowText("other");
    EXPECT_EQ("other", w->GetWindowText());
    ::DestroyWindow(h);
    EXPECT_TRUE(deleted);
}

TEST(Wnd, ForeignWindowsGetOneTemporaryWrapperThatNeverDestroysThem)
{
    HWND h = CreatePlainPopup();
    ASSERT_TRUE(h);
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(h));
    // No permanent object exists, so a wrapper is made; a second request gives the same one, and
    // the caller does not delete it.
    CWnd* a = CWnd::FromHandle(h);
    ASSERT_NE(nullptr, a);
    EXPECT_EQ(h, a->m_hWnd);
    EXPECT_EQ(a, CWnd::FromHandle(h));
    EXPECT_EQ(nullptr, CWnd::FromHandle(nullptr));
    {
        CWnd borrowed;
        borrowed.Attach(h);
    }  // an attached handle is only borrowed
    EXPECT_TRUE(::IsWindow(h));
    ::DestroyWindow(h);
}

TEST(Wnd, WindowClassesAreRegisteredOncePerSetOfAttributes)
{
    HBRUSH brush = static_cast<HBRUSH>(::GetStockObject(GRAY_BRUSH));
    HCURSOR cursor = ::LoadCursorA(nullptr, MAKEINTRESOURCEA(32512));
    // Held as strings, so names are compared by text and a later call cannot change an earlier
    // result.
    std::string a = AfxRegisterWndClass(CS_OWNDC | CS_HREDRAW, cursor, brush);
    std::string b = AfxRegisterWndClass(CS_OWNDC | CS_HREDRAW, cursor, brush);
    std::string c = AfxRegisterWndClass(CS_OWNDC | CS_VREDRAW, cursor, brush);
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);

    WNDCLASSA wc{};
    // Asks Windows itself, which shows that the attributes reached the registered class.
    ASSERT_TRUE(::GetClassInfoA(::GetModuleHandleA(nullptr), a.c_str(), &wc));
    EXPECT_EQ(static_cast<UINT>(CS_OWNDC | CS_HREDRAW), wc.style);
    EXPECT_EQ(cursor, wc.hCursor);
    EXPECT_EQ(brush, wc.hbrBackground);
}

TEST(Wnd, TimersAreMembersThatDerivedClassesSeeAndTheyFire)
{
    TimerWnd w;
    ASSERT_TRUE(w.CreateEx(0, AfxRegisterWndClass(0), "t", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    EXPECT_EQ(3u, w.SetTimer(3, 10));
    std::vector<std::pair<UINT_PTR, UINT>> started{{3, 10}};
    EXPECT_EQ(started, w.started);
    // Waiting for two ticks and not one shows that the timer repeats.
    PumpMessages(10000, [&] { return w.fired >= 2; });
    EXPECT_GE(w.fired, 2);
    EXPECT_TRUE(w.KillTimer(3));
    EXPECT_EQ(std::vector<UINT_PTR>{3}, w.stopped);
    MSG msg;
    // A tick already queued outlives KillTimer and would raise the count later, so it is taken out
    // without being dispatched.
    while (::PeekMessageA(&msg, w.m_hWnd, WM_TIMER, WM_TIMER, PM_REMOVE)) {
    }
    int before = w.fired;
    PumpMessages(150);
    EXPECT_EQ(before, w.fired);
}

TEST(Wnd, APaintDCCoversAndValidatesTheInvalidArea)
{
    PaintingWnd w;
    ASSERT_TRUE(w.CreateEx(0, AfxRegisterWndClass(0), "p", WS_POPUP | WS_VISIBLE, CRect(0, 0, 120, 90), nullptr, 0));
    // Finishes the painting caused by showing the window, so that nothing is invalid when counting
    // starts.
    w.UpdateWindow();
    ::ValidateRect(w.m_hWnd, nullptr);
    int before = w.paints;
    RECT rc{10, 20, 50, 70};
    w.InvalidateRect(&rc, FALSE);
    w.UpdateWindow();
    // UpdateWindow sends WM_PAINT directly and only while something is invalid, so exactly one
    // paint is due.
    EXPECT_EQ(before + 1, w.paints);
    // The area comes back as given, in client coordinates, and is not widened to the whole 120 by
    // 90 window.
    EXPECT_EQ(CRect(rc), CRect(w.clip));
    EXPECT_EQ(CRect(rc), CRect(w.paintRect));
    RECT left{};
    EXPECT_FALSE(::GetUpdateRect(w.m_hWnd, &left, FALSE));
}

TEST(Wnd, NotificationsAreReflectedToTheChildsOwnObjectFirst)
{
    ParentWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "parent", WS_POPUP, CRect(0, 0, 100, 50), nullptr, 0));
    ReflectingButton button;
    ASSERT_TRUE(button.CreateEx(0, "BUTTON", "b", WS_CHILD | BS_PUSHBUTTON, CRect(0, 0, 40, 20), &parent, 12));

    // Built as a button reports a click: its number 12 in the low word, the code in the high word
    // and its handle in lParam, which names the child to ask first.
    WPARAM clicked = MAKEWPARAM(12, BN_CLICKED);
    LPARAM from = reinterpret_cast<LPARAM>(button.m_hWnd);
    parent.SendMessage(WM_COMMAND, clicked, from);
    EXPECT_EQ(std::vector<UINT>{WM_COMMAND}, button.notified);
    EXPECT_EQ(0, parent.commands);  // the child handled it

    button.handle = FALSE;
    parent.SendMessage(WM_COMMAND, clicked, from);
    // Two, because the button is still asked first; its FALSE only lets the parent go on.
    EXPECT_EQ(2u, button.notified.size());
    EXPECT_EQ(1, parent.commands);  // not handled there: the parent's own handler runs
}

TEST(Wnd, DestroyingTheMainWindowEndsTheMessageLoop)
{
    CWinApp app("WndTest");
    bool deleted = false;
    auto* w = new CountingWnd;
    w->deleted = &deleted;
    ASSERT_TRUE(w->CreateEx(0, AfxRegisterWndClass(0), "main", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    // This link makes it the main window, so it must be set before DestroyWindow for the quit
    // message to follow.
    app.m_pMainWnd = w;
    ::DestroyWindow(w->m_hWnd);
    EXPECT_TRUE(deleted);
    // The object has deleted itself, so a pointer left here would dangle.
    EXPECT_EQ(nullptr, app.m_pMainWnd);
    MSG msg;
    // Taking WM_QUIT out also protects later tests: left in the thread's queue, it would end their
    // next message loop at once.
    ASSERT_TRUE(::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(static_cast<UINT>(WM_QUIT), msg.message);
}
