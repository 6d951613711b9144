#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "clock/ClockFace.h"
#include "clock/ReferenceDrawer.h"
#include "framework/DC.h"
#include "framework/FontFallback.h"
#include "framework/WinApp.h"
#include "res/resource.h"
#include "support/Canvas.h"
#include "support/CrispFont.h"
#include "support/Fakes.h"
#include "support/Messages.h"
#include "support/ProfileKey.h"
#include "windows/ClockWnd.h"

namespace {

constexpr char kSection[] = "Settings2";
// Also serves as marker paint: after FillClient, a pixel that is still blue has not been painted
// since. This works only where the clock itself is not drawn in blue.
constexpr COLORREF kBlue = RGB(0, 0, 255);

// A clock window that the test owns (it does not delete itself unless told)
// and that records what it starts and what each frame is drawn with.
class TestClockWnd : public CClockWnd {
public:
    struct Frame {
        CRect clip;
        DWORD dcType = 0;
        int bkMode = 0;
        COLORREF bk = CLR_INVALID;
        COLORREF text = CLR_INVALID;
        HGDIOBJ font = nullptr;
    };

    // Most tests keep the window on the stack, where an object that deleted itself on destruction
    // would free memory that never came from the heap.
    TestClockWnd() { m_bAutoDelete = FALSE; }
    ~TestClockWnd() override
    {
        if (m_pDeleted)
            *m_pDeleted = true;
    }

    UINT_PTR SetTimer(UINT_PTR id, UINT ms, TIMERPROC proc = nullptr) override
    {
        timers.emplace_back(id, ms);
        return CClockWnd::SetTimer(id, ms, proc);
    }
    void DrawClock(CDC* pDC) override
    {
        // The state is read before the base class draws, so it shows what the caller prepared and
        // not what drawing left behind.
        Frame f;
        pDC->GetClipBox(&f.clip);
        f.dcType = ::GetObjectType(pDC->GetSafeHdc());
        f.bkMode = pDC->GetBkMode();
        f.bk = pDC->GetBkColor();
        f.text = pDC->GetTextColor();
        f.font = ::GetCurrentObject(pDC->GetSafeHdc(), OBJ_FONT);
        frames.push_back(f);
        CClockWnd::DrawClock(pDC);
    }

    CPoint Target() const { return Face() ? Face()->GetTarget() : CPoint(-999, -999); }
    // One animation tick and the paint it causes, without the message loop.
    void Frame1()
    {
        SendMessage(WM_TIMER, 1);
        UpdateWindow();
    }

    std::vector<std::pair<UINT_PTR, UINT>> timers;
    std::vector<Frame> frames;
    // Points to a flag outside the object, which can still be read after the object is gone.
    bool* m_pDeleted = nullptr;
};

// TME_QUERY makes the system overwrite the structure with the current tracking request. The handle
// is compared too, so that a request for another window does not count.
bool LeavePending(HWND hWnd)
{
    TRACKMOUSEEVENT q{};
    q.cbSize = sizeof q;
    q.dwFlags = TME_QUERY;
    q.hwndTrack = hWnd;
    ::TrackMouseEvent(&q);
    return (q.dwFlags & TME_LEAVE) && q.hwndTrack == hWnd;
}

// The last argument is FALSE so that asking does not trigger an erase and change what is being
// measured. An empty box means that no paint is waiting.
CRect UpdateBox(HWND hWnd)
{
    RECT rc{};
    ::GetUpdateRect(hWnd, &rc, FALSE);
    return rc;
}

class ClockWndTest : public ProfileKeyTest {
protected:
    ClockWndTest() : ProfileKeyTest("ClockWnd") {}

    void SetUp() override
    {
        ProfileKeyTest::SetUp();
        m_app.SetRegistryKey(Company());
    }

    // Writes the raw bytes of the value. Only a window created afterwards sees it; ApplySettings
    // works from the record it is given.
    void StoreColour(const char* name, COLORREF cr) { m_app.WriteProfileBinary(kSection, name, &cr, sizeof cr); }
    void StoreFont(int height)
    {
        LOGFONTA lf = CrispLogFont(height);
        m_app.WriteProfileBinary(kSection, "Font", &lf, sizeof lf);
    }

    // Visible by default, since pixel tests need a window on the screen. Tests that look only at
    // state pass plain WS_POPUP.
    static bool Make(TestClockWnd& w, const RECT& rc, DWORD style = WS_POPUP | WS_VISIBLE, CWnd* parent = nullptr)
    {
        return w.Create(0, "clock", style, rc, parent, 0) != FALSE;
    }

    // Lets the clock gather at a target well inside a large window, so that
    // its update rectangle is a small part of the client area.
    static void Settle(TestClockWnd& w, CPoint target)
    {
        w.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(target.x, target.y));
        // Forty ticks stand for two seconds at the 50 ms period, run back to back. The window's
        // own timer adds none, because its messages arrive only through a message loop.
        for (int i = 0; i < 40; ++i)
            w.Frame1();
    }

    CWinApp m_app{"ClockWndTest"};
};

}  // namespace

TEST_F(ClockWndTest, CreationLoadsTheStoredSettingsBuildsTheFaceAndStartsTheAnimation)
{
    StoreColour("Color", kBlue);
    m_app.WriteProfileInt(kSection, "Face", 1);
    StoreFont(-20);

    TestClockWnd w;
    ASSERT_TRUE(w.Create(0, "Clock text", WS_POPUP, CRect(10, 20, 311, 221), nullptr, 0));

    EXPECT_EQ(static_cast<ULONG_PTR>(CS_OWNDC | CS_HREDRAW | CS_VREDRAW), ::GetClassLongPtrA(w, GCL_STYLE));
    EXPECT_EQ(0u, ::GetClassLongPtrA(w, GCLP_HCURSOR));
    // Without a class brush, default processing erases nothing, so the background is left to the
    // window's own handler.
    EXPECT_EQ(0u, ::GetClassLongPtrA(w, GCLP_HBRBACKGROUND));
    HICON appIcon = ::LoadIconA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDI_APPLICATION_ICON));
    EXPECT_EQ(reinterpret_cast<ULONG_PTR>(appIcon), ::GetClassLongPtrA(w, GCLP_HICON));
    EXPECT_EQ("Clock text", w.GetWindowText());
    RECT rc{};
    w.GetWindowRect(&rc);
    EXPECT_EQ(CRect(10, 20, 311, 221), CRect(rc));

    ASSERT_TRUE(ClockWndAccess::Face(w));
    EXPECT_EQ(kBlue, ClockWndAccess::Settings(w).m_crFace);
    // No second hand colour was stored, so the stored face colour is expected here as well.
    EXPECT_EQ(kBlue, ClockWndAccess::Settings(w).m_crSecondHand);
    EXPECT_EQ(1, ClockWndAccess::Face(w)->GetFace());
    // The radii expected in these tests are 2.4 times the font height: 20 gives 48, 10 gives 24
    // and 40 gives 96.
    EXPECT_DOUBLE_EQ(48.0, ClockWndAccess::Face(w)->GetRadius());
    // Exactly one request is expected: timer 1 every 50 ms, which is 20 ticks a second.
    std::vector<std::pair<UINT_PTR, UINT>> started{{1, 50}};
    EXPECT_EQ(started, w.timers);
    EXPECT_EQ(1u, ClockWndAccess::Timer(w));
    EXPECT_EQ(CPoint(150, 100), w.Target());  // 301 x 201: halves truncate
    EXPECT_FALSE(ClockWndAccess::TrackingLeave(w));
}

TEST_F(ClockWndTest, TheCentreIsHalfTheWindowSizeTruncatedWhereverTheWindowIs)
{
    // Hidden windows: only sizes matter here.
    TestClockWnd parent;
    ASSERT_TRUE(Make(parent, CRect(0, 0, 500, 400), WS_POPUP));
    struct Case {
        RECT rc;
        bool child;
        CPoint centre;
    };
    // The second window is 301 x 201 at (5, 7). Its centre is (150, 100) in client coordinates;
    // averaging its screen edges would give (155, 107) instead.
    const Case cases[] = {
        {{0, 0, 300, 200}, false, {150, 100}},  {{5, 7, 306, 208}, false, {150, 100}},
        {{37, 41, 338, 242}, true, {150, 100}}, {{0, 0, 1, 1}, false, {0, 0}},
        {{0, 0, 3, 5}, false, {1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rc.right - c.rc.left << "x" << c.rc.bottom - c.rc.top);
        TestClockWnd w;
        ASSERT_TRUE(c.child ? Make(w, c.rc, WS_CHILD | WS_VISIBLE, &parent) : Make(w, c.rc, WS_POPUP));
        EXPECT_EQ(c.centre, w.Target());
        // Moves the target away first, so that the leave has to bring it back. In the 1 x 1 case
        // the centre is (0, 0) itself and the move makes no difference.
        w.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(0, 0));
        EXPECT_EQ(1, w.SendMessage(WM_MOUSELEAVE));
        EXPECT_EQ(c.centre, w.Target());
    }
}

TEST_F(ClockWndTest, TheMouseSteersTheTargetWithOneLeaveRequestPerEntry)
{
    TestClockWnd w;
    ASSERT_TRUE(Make(w, CRect(100, 100, 401, 301)));
    w.UpdateWindow();
    // The pointer really is over the window, so the request stays pending.
    ::SetCursorPos(200, 200);

    w.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(40, 60));
    EXPECT_EQ(CPoint(40, 60), w.Target());
    EXPECT_TRUE(ClockWndAccess::TrackingLeave(w));
    ASSERT_TRUE(LeavePending(w));

    // Drop the request behind the window's back: a second move while the
    // window believes one is pending must not ask again.
    TRACKMOUSEEVENT cancel{};
    cancel.cbSize = sizeof cancel;
    cancel.dwFlags = TME_CANCEL | TME_LEAVE;
    cancel.hwndTrack = w.m_hWnd;
    ::TrackMouseEvent(&cancel);
    // Confirms that the cancel worked; otherwise the check after the second move could not tell an
    // old request from a new one.
    ASSERT_FALSE(LeavePending(w));
    w.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(70, 80));
    EXPECT_EQ(CPoint(70, 80), w.Target());
    EXPECT_FALSE(LeavePending(w));

    EXPECT_EQ(1, w.SendMessage(WM_MOUSELEAVE));
    EXPECT_FALSE(ClockWndAccess::TrackingLeave(w));
    EXPECT_EQ(CPoint(150, 100), w.Target());

    // Entering again asks again.
    w.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(10, 10));
    EXPECT_TRUE(ClockWndAccess::TrackingLeave(w));
    EXPECT_TRUE(LeavePending(w));
    EXPECT_EQ(CPoint(10, 10), w.Target());
}

TEST_F(ClockWndTest, OnlyTheFirstEraseInTheProcessPaintsBlack)
{
    TestClockWnd a, b;
    ASSERT_TRUE(Make(a, CRect(0, 0, 120, 90)));
    ASSERT_TRUE(Make(b, CRect(200, 0, 320, 90)));
    // Gets the paints due from creation out of the way, so that they neither use up the first
    // erase nor paint over the blue fill later.
    a.UpdateWindow();
    b.UpdateWindow();
    const RECT all{0, 0, 120, 90};
    // The flag is shared by the whole process and earlier windows may have cleared it, so it is
    // set again only after both windows have painted.
    g_bFirstErase = true;

    // GDI may batch drawing calls, so the lambda flushes them before the pixels are read back.
    auto erase = [](CWnd& w) {
        WindowDC dc(w);
        LRESULT r = w.SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(static_cast<HDC>(dc)));
        ::GdiFlush();
        return r;
    };

    FillClient(a, kBlue);
    EXPECT_TRUE(erase(a));
    EXPECT_EQ(120 * 90, Canvas(a).Count(all, RGB(0, 0, 0)));
    EXPECT_FALSE(g_bFirstErase);

    FillClient(a, kBlue);
    // The message still reports the background as erased, although the blue shows that nothing was
    // painted.
    EXPECT_TRUE(erase(a));
    EXPECT_EQ(120 * 90, Canvas(a).Count(all, kBlue));

    // A second window that has not been erased since the flag was set also stays blue, which shows
    // that the flag is not kept per window.
    FillClient(b, kBlue);
    EXPECT_TRUE(erase(b));
    EXPECT_EQ(120 * 90, Canvas(b).Count(all, kBlue));
}

TEST_F(ClockWndTest, TimerOnePaintsAtOnceOnlyThePixelsItsStepChanges)
{
    ScopedPlatform platform;
    FakeClock::Install(5000, 2024, 5, 10, 12, 0, 0);  // time stands still: the ring too
    StoreColour("SecondHandColor", RGB(0, 255, 0));
    TestClockWnd w;
    ASSERT_TRUE(Make(w, CRect(0, 0, 640, 480)));
    Settle(w, CPoint(90, 90));
    const CRect client(0, 0, 640, 480);

    // At rest nothing changes: the tick paints nothing and leaves nothing to paint.
    FillClient(w, kBlue);
    ::ValidateRect(w, nullptr);
    w.frames.clear();
    // Sends the tick without UpdateWindow, unlike Frame1, so any painting seen here happened
    // inside the timer handler.
    w.SendMessage(WM_TIMER, 1);
    EXPECT_TRUE(w.frames.empty());
    EXPECT_TRUE(UpdateBox(w).IsRectEmpty());
    EXPECT_EQ(Canvas(w).Area(client), Canvas(w).Count(kBlue));

    // The next second moves the second hand: its pixels are painted within
    // the tick, with nothing left for WM_PAINT, and nothing else is touched.
    FakeClock::s_time.wSecond = 1;
    w.SendMessage(WM_TIMER, 1);
    ASSERT_EQ(1u, w.frames.size());
    EXPECT_TRUE(UpdateBox(w).IsRectEmpty());
    const CRect painted = ClockWndAccess::Update(w);
    ASSERT_FALSE(painted.IsRectEmpty());
    Canvas px(w);
    EXPECT_EQ(0, px.Count(painted, kBlue));                          // cleared and redrawn
    EXPECT_GT(px.Count(painted, RGB(0, 255, 0)), 0);                 // the second hand is there
    // With 307200 pixels in the client area, the blue ones must be exactly those outside the
    // painted rectangle. One stray pixel outside it breaks the equality.
    EXPECT_EQ(px.Area(client) - px.Area(painted), px.Count(kBlue));  // nothing else touched
    RECT face{};
    reference::FaceUpdateRect(*ClockWndAccess::Face(w), &face);
    // Repainting the whole face would also pass the checks above; the limit of a quarter of its
    // box rules that out.
    EXPECT_LT(painted.Width() * painted.Height(), CRect(face).Width() * CRect(face).Height() / 4);
}

TEST_F(ClockWndTest, OtherTimersOnlyGetDefaultProcessing)
{
    TestClockWnd w;
    ASSERT_TRUE(Make(w, CRect(0, 0, 640, 480)));
    Settle(w, CPoint(90, 90));
    // Has to be non-empty, or the comparison in the loop could not show that a foreign timer left
    // it alone.
    const CRect before = ClockWndAccess::Update(w);
    ASSERT_FALSE(before.IsRectEmpty());
    for (UINT_PTR id : {UINT_PTR(0), UINT_PTR(2), UINT_PTR(12), UINT_PTR(0xFFFF)}) {
        SCOPED_TRACE(id);
        ::ValidateRect(w, nullptr);
        EXPECT_EQ(0, w.SendMessage(WM_TIMER, id));
        EXPECT_TRUE(UpdateBox(w).IsRectEmpty());
        EXPECT_EQ(before, CRect(ClockWndAccess::Update(w)));
    }
}

TEST_F(ClockWndTest, EachFrameIsDrawnOffScreenOnBlackWithTheSettingsFontAndFaceColour)
{
    const COLORREF face = RGB(0, 200, 100);
    StoreColour("Color", face);
    StoreFont(-24);
    TestClockWnd w;
    ASSERT_TRUE(Make(w, CRect(0, 0, 400, 300)));
    // Keeps the one-time black erase out of this test, so the black found at the end comes from
    // the frames themselves.
    g_bFirstErase = false;
    FillClient(w, kBlue);
    ::InvalidateRect(w, nullptr, TRUE);
    for (int i = 0; i < 20; ++i)
        w.Frame1();
    ASSERT_FALSE(w.frames.empty());
    const TestClockWnd::Frame& f = w.frames.back();
    EXPECT_EQ(static_cast<DWORD>(OBJ_MEMDC), f.dcType);
    EXPECT_EQ(TRANSPARENT, f.bkMode);
    EXPECT_EQ(RGB(0, 0, 0), f.bk);
    EXPECT_EQ(face, f.text);
    // Compares handles, so an equal copy of the font would not pass.
    EXPECT_EQ(ClockWndAccess::Settings(w).m_pFont->GetSafeHandle(), f.font);

    // The whole client area was painted once: black background, clock in its colour.
    Canvas px(w);
    const RECT all{0, 0, 400, 300};
    EXPECT_EQ(0, px.Count(all, kBlue));
    EXPECT_GT(px.Count(all, face), 0);
    EXPECT_GT(px.Count(all, RGB(0, 0, 0)), px.Area(all) / 2);
}

TEST_F(ClockWndTest, ApplySettingsRebuildsTheFaceFromTheGivenRecordAlone)
{
    StoreColour("Color", kBlue);
    StoreFont(-10);
    TestClockWnd w;
    ASSERT_TRUE(Make(w, CRect(0, 0, 301, 201)));
    EXPECT_DOUBLE_EQ(24.0, ClockWndAccess::Face(w)->GetRadius());

    // The stored values change after creation; applying must not pick them up.
    StoreColour("Color", RGB(0, 255, 0));
    StoreFont(-30);
    m_app.WriteProfileInt(kSection, "Face", 1);

    CClockSettings given;
    given.m_crFace = RGB(200, 10, 20);
    given.m_nFace = 0;
    given.m_dTrackingSpeed = 0.3;
    LOGFONTA big = CrispLogFont(-40);
    // The record comes with a font object already, so its old handle is released before a new font
    // is created in it.
    given.m_pFont->DeleteObject();
    ASSERT_TRUE(given.m_pFont->CreateFontIndirect(&big));

    // Takes the target off centre, so that its return to (150, 100) can be put down to
    // ApplySettings.
    w.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(7, 9));
    ASSERT_EQ(CPoint(7, 9), w.Target());
    ::ValidateRect(w, nullptr);
    w.ApplySettings(given);

    ASSERT_TRUE(ClockWndAccess::Face(w));
    EXPECT_DOUBLE_EQ(96.0, ClockWndAccess::Face(w)->GetRadius());
    EXPECT_EQ(0, ClockWndAccess::Face(w)->GetFace());
    EXPECT_DOUBLE_EQ(0.3, ClockWndAccess::Face(w)->GetTrackingSpeed());
    EXPECT_EQ(RGB(200, 10, 20), ClockWndAccess::Settings(w).m_crFace);
    EXPECT_EQ(CPoint(150, 100), w.Target());
    EXPECT_TRUE(UpdateBox(w).IsRectEmpty());  // the next tick repaints, not ApplySettings

    // The window holds a font of its own describing the same LOGFONT.
    ASSERT_NE(given.m_pFont->GetSafeHandle(), ClockWndAccess::Settings(w).m_pFont->GetSafeHandle());
    LOGFONTA mine{}, theirs{};
    ClockWndAccess::Settings(w).m_pFont->GetLogFont(&mine);
    given.m_pFont->GetLogFont(&theirs);
    EXPECT_EQ(-40, mine.lfHeight);
    EXPECT_STREQ(theirs.lfFaceName, mine.lfFaceName);
}

TEST_F(ClockWndTest, DestructionDropsTheFaceAndDeletesTheObjectOnlyWhenAskedTo)
{
    for (BOOL autoDelete : {TRUE, FALSE}) {
        SCOPED_TRACE(autoDelete);
        bool deleted = false;
        auto* w = new TestClockWnd;
        ClockWndAccess::SetAutoDelete(*w, autoDelete);
        w->m_pDeleted = &deleted;
        ASSERT_TRUE(Make(*w, CRect(0, 0, 50, 50), WS_POPUP));
        // The handle is copied first because, with auto-delete on, w dangles once DestroyWindow
        // returns. From there on only h and the local flag may be used in that case.
        HWND h = w->m_hWnd;
        ::DestroyWindow(h);
        EXPECT_FALSE(::IsWindow(h));
        EXPECT_EQ(autoDelete != FALSE, deleted);
        if (!autoDelete) {
            EXPECT_EQ(nullptr, w->m_hWnd);
            EXPECT_FALSE(ClockWndAccess::Face(*w));
            delete w;
            EXPECT_TRUE(deleted);
        }
    }

    // An owner that deletes a live window object takes the window down with it.
    HWND h = nullptr;
    {
        TestClockWnd w;
        ASSERT_TRUE(Make(w, CRect(0, 0, 50, 50), WS_POPUP));
        h = w.m_hWnd;
    }
    EXPECT_FALSE(::IsWindow(h));
}

namespace {

// A power setting notice as the system hands it over: the setting, the
// size of its value, the value.
struct PowerNotice {
    // The fields follow one another without padding, 16 + 4 + 4 bytes, as in
    // POWERBROADCAST_SETTING with a four-byte value. Their order and types must stay as they are.
    GUID setting;
    DWORD cbData;
    DWORD value;
};

LRESULT SendDisplayState(CWnd& w, const GUID& setting, DWORD value)
{
    // A local is enough because SendMessage returns only after the handler has finished; a posted
    // message would carry a dangling address.
    PowerNotice notice{setting, sizeof(DWORD), value};
    return w.SendMessage(WM_POWERBROADCAST, CVisibilityWatch::kPowerSettingChange, reinterpret_cast<LPARAM>(&notice));
}

LRESULT SendSessionChange(CWnd& w, WPARAM change)
{
    DWORD session = 0;
    ::ProcessIdToSessionId(::GetCurrentProcessId(), &session);
    return w.SendMessage(CVisibilityWatch::kSessionChange, change, session);
}

// The system's word on the session, as a locked or disconnected one gives it.
struct FakeSession {
    static BOOL s_shown;
    static BOOL Shown(BOOL* pShown)
    {
        *pShown = s_shown;
        return TRUE;
    }
};
BOOL FakeSession::s_shown = TRUE;

// Frames painted while the real message loop runs for about ms.
int FramesWhilePumping(TestClockWnd& w, DWORD ms)
{
    size_t before = w.frames.size();
    PumpMessages(ms);
    return static_cast<int>(w.frames.size() - before);
}

}  // namespace

TEST_F(ClockWndTest, NoFramesWhileEveryDisplayIsOffOrTheSessionIsLockedOrAway)
{
    ScopedPlatform platform;
    Platform().SessionShown = &FakeSession::Shown;
    FakeSession::s_shown = TRUE;
    TestClockWnd w;
    ASSERT_TRUE(Make(w, CRect(0, 0, 300, 200)));
    w.UpdateWindow();
    ASSERT_GT(FramesWhilePumping(w, 300), 2) << "the ring turns";

    struct Case {
        const char* name;
        std::function<void()> hide, show;
    };
    const GUID& console = CVisibilityWatch::kConsoleDisplayState;
    const GUID& monitor = CVisibilityWatch::kMonitorPowerOn;
    const Case cases[] = {
        {"console display off", [&] { EXPECT_EQ(TRUE, SendDisplayState(w, console, 0)); },
         [&] { EXPECT_EQ(TRUE, SendDisplayState(w, console, 1)); }},
        {"monitor power off", [&] { SendDisplayState(w, monitor, 0); }, [&] { SendDisplayState(w, monitor, 1); }},
        {"session locked", [&] { FakeSession::s_shown = FALSE, SendSessionChange(w, 7); },
         [&] { FakeSession::s_shown = TRUE, SendSessionChange(w, 8); }},
        {"console disconnected", [&] { FakeSession::s_shown = FALSE, SendSessionChange(w, 2); },
         [&] { FakeSession::s_shown = TRUE, SendSessionChange(w, 1); }},
        {"remote disconnected", [&] { FakeSession::s_shown = FALSE, SendSessionChange(w, 4); },
         [&] { FakeSession::s_shown = TRUE, SendSessionChange(w, 3); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.hide();
        EXPECT_EQ(0, FramesWhilePumping(w, 300));
        EXPECT_EQ(CClockWnd::Pace::Paused, ClockWndAccess::Tick(w).pace) << "no timer runs";
        c.show();
        EXPECT_NE(CClockWnd::Pace::Paused, ClockWndAccess::Tick(w).pace) << "resumed at once";
        EXPECT_GT(FramesWhilePumping(w, 300), 2);
    }

    // A dimmed display still shows the clock; a notice of another setting,
    // or one whose address is no notice, changes nothing.
    SendDisplayState(w, console, 2);
    const GUID other = {0x12345678, 0x1234, 0x1234, {1, 2, 3, 4, 5, 6, 7, 8}};
    SendDisplayState(w, other, 0);
    EXPECT_EQ(TRUE, w.SendMessage(WM_POWERBROADCAST, CVisibilityWatch::kPowerSettingChange, 0x10));
    EXPECT_GT(FramesWhilePumping(w, 300), 2);
}

TEST_F(ClockWndTest, ASessionNoticeCountsOnlyWhereTheSystemConfirmsIt)
{
    TestClockWnd w;
    ASSERT_TRUE(Make(w, CRect(0, 0, 300, 200)));
    w.UpdateWindow();
    ASSERT_GT(FramesWhilePumping(w, 300), 2);

    // Forged: the session under test is shown and unlocked, whatever the notices say.
    for (WPARAM change : {7, 2, 4}) {
        SCOPED_TRACE(change);
        SendSessionChange(w, change);
        EXPECT_GT(FramesWhilePumping(w, 300), 2);
    }

    // Really locked: a forged unlock changes nothing; the system's word, asked
    // again while the clock waits, brings it back without any notice.
    ScopedPlatform platform;
    Platform().SessionShown = &FakeSession::Shown;
    FakeSession::s_shown = FALSE;
    SendSessionChange(w, 7);
    EXPECT_EQ(0, FramesWhilePumping(w, 300));
    SendSessionChange(w, 8);
    EXPECT_EQ(0, FramesWhilePumping(w, 300));
    EXPECT_EQ(CClockWnd::Pace::Paused, ClockWndAccess::Tick(w).pace);
    FakeSession::s_shown = TRUE;
    EXPECT_GT(FramesWhilePumping(w, CVisibilityWatch::kSessionLookPeriod + 500), 2);
    EXPECT_NE(CClockWnd::Pace::Paused, ClockWndAccess::Tick(w).pace);
}

TEST_F(ClockWndTest, NoFramesWhileAnotherWindowCoversItWhollyAndAtOnceWhenUncovered)
{
    TestClockWnd w;
    ASSERT_TRUE(Make(w, CRect(0, 0, 300, 200)));
    w.UpdateWindow();
    ASSERT_GT(FramesWhilePumping(w, 300), 2);

    // Partly covered, it goes on.
    HWND part = ::CreateWindowExA(WS_EX_TOPMOST, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 150, 200, nullptr, nullptr,
                                  nullptr, nullptr);
    ASSERT_TRUE(part);
    EXPECT_GT(FramesWhilePumping(w, 300), 2);
    HWND whole = ::CreateWindowExA(WS_EX_TOPMOST, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr,
                                   nullptr, nullptr);
    ASSERT_TRUE(whole);
    PumpMessages(CClockWnd::kCoverLookWhileRunning + 100);
    EXPECT_EQ(0, FramesWhilePumping(w, 300));
    EXPECT_EQ(CClockWnd::Pace::Paused, ClockWndAccess::Tick(w).pace);

    ::DestroyWindow(whole);
    ::DestroyWindow(part);
    EXPECT_GT(FramesWhilePumping(w, 1000), 2) << "a look finds it uncovered";
    EXPECT_EQ(CClockWnd::Pace::Running, ClockWndAccess::Tick(w).pace);
}

TEST_F(ClockWndTest, ARingInAnotherScriptIsDrawnInAFontThatHoldsItsCharacters)
{
    // The stock font (the settings' default) holds Western letters only; a
    // ring in another script is drawn in a font of that script's system
    // faces, and a Western ring keeps the stock font.
    struct Case {
        const char* name;
        const char* text;  // UTF-8
        bool own;          // the settings' font holds it
    };
    const Case cases[] = {
        {"Western", "Caf\xc3\xa9 12", true},
        {"Hebrew", "\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d 2027", false},
        {"Arabic", "\xd9\x85\xd8\xb1\xd8\xad\xd8\xa8\xd8\xa7", false},
        {"Russian", "\xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82", false},
        {"Japanese", "\xe3\x81\x93\xe3\x82\x93\xe3\x81\xab\xe3\x81\xa1\xe3\x81\xaf", false},
    };
    TestClockWnd w;
    ASSERT_TRUE(Make(w, CRect(0, 0, 300, 200)));
    CClientDC dc(&w);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CClockSettings settings;
        settings.m_bUseCustomText = TRUE;
        settings.m_strCustomText = c.text;
        w.ApplySettings(settings);
        const std::wstring ring = ClockWndAccess::Face(w)->GetRingText();
        ASSERT_FALSE(ring.empty());
        const HGDIOBJ font = ClockWndAccess::Font(w);
        const HGDIOBJ own = ClockWndAccess::Settings(w).m_pFont->GetSafeHandle();
        EXPECT_EQ(c.own, font == own);
        EXPECT_EQ(0, CFontFallback::Missing(dc.GetSafeHdc(), static_cast<HFONT>(font), ring));
    }
}
