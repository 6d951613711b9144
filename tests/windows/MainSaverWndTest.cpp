#include <reason.h>

#include <functional>
#include <gmock/gmock.h>
#include <set>

#include "app/SaverApp.h"
#include "clock/ClockFace.h"
#include "framework/DC.h"
#include "framework/GdiObject.h"
#include "framework/ScopedHandle.h"
#include "framework/ScopedSelect.h"
#include "notify/AppointmentItem.h"
#include "notify/TaskItem.h"
#include "support/Canvas.h"
#include "support/ClockAccess.h"
#include "windows/SaverFixture.h"

using testing::ElementsAre;

namespace {

// Follows the mouse: the grace over, decided by the test.
void EndGrace(TestSaverWnd& w)
{
    SaverTest::FreezeStartTimer(w);
    w.Timer(TestSaverWnd::kStartTimer);
    w.TakeCalls();
}

// Sends a mouse move for a screen position. The faked cursor is set before the message goes out,
// so code that asks for the cursor and code that reads the message agree. The message itself
// carries client coordinates, hence the conversion.
void SendMove(TestSaverWnd& w, int x, int y)
{
    FakeCursor::s_pt = POINT{x, y};
    POINT c = w.Client(x, y);
    w.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(c.x, c.y));
}

// Width of an icon in pixels, or -1 when the handle is not a live icon.
int IconWidth(HICON hIcon)
{
    ICONINFO info{};
    if (!::GetIconInfo(hIcon, &info))
        return -1;
    // GetIconInfo creates both bitmaps for the caller, who has to delete them; the two owners do
    // so on return. A monochrome icon has no colour bitmap, and its mask then gives the width. The
    // mask's height would be doubled in that case, which is why only the width is used.
    CBitmap color, mask;
    color.AttachOwned(info.hbmColor);
    mask.AttachOwned(info.hbmMask);
    BITMAP bm{};
    ::GetObjectA(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bm, &bm);
    return bm.bmWidth;
}

// An appointment that adds one to a counter when it is destroyed, which makes the moment its owner
// lets go of it visible. The counter must outlive the item.
class CountedItem : public CAppointmentItem {
public:
    CountedItem(const std::string& subject, const COleDateTime& when, int* pDeleted)
        : CAppointmentItem(subject, when), m_pDeleted(pDeleted)
    {
    }
    ~CountedItem() override { ++*m_pDeleted; }
    int* m_pDeleted;
};

// The colours of a frame, row by row.
struct Frame {
    // The pixels lie in one row after another without padding, so (x, y) is at y * w + x; Render
    // has to fill them in that order.
    int w, h;
    std::vector<COLORREF> px;
    // The wide margins accept slightly blended text edges, while darker blends count as neither
    // colour. With a green clock on black, a pixel that passes Red or White comes from text.
    static bool Red(COLORREF p) { return GetRValue(p) > 160 && GetGValue(p) < 80 && GetBValue(p) < 80; }
    static bool White(COLORREF p) { return GetRValue(p) > 160 && GetGValue(p) > 160 && GetBValue(p) > 160; }
    COLORREF At(int x, int y) const { return px[static_cast<size_t>(y) * w + x]; }
};

// DrawClock of the window into a black canvas of its size, as its paint does it.
Frame Render(TestSaverWnd& w)
{
    const auto canvas = DrawnClock(w);
    Frame frame{canvas->width(), canvas->height(), {}};
    for (int y = 0; y < frame.h; ++y)
        for (int x = 0; x < frame.w; ++x)
            frame.px.push_back(canvas->At(x, y));
    return frame;
}

// Counts the refusals, so a test can tell a refused window from one that nobody tried to create.
int s_nRefused = 0;
LRESULT CALLBACK RefuseCreation(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_CREATEWND) {
        ++s_nRefused;
        // A nonzero result from a CBT hook for HCBT_CREATEWND makes the system abandon the window,
        // and CreateWindowEx returns null.
        return 1;
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace

TEST_F(SaverTest, WithinTheGraceTheMouseClosesAfterItTheClockFollows)
{
    {
        auto w = CreateSaver();
        ASSERT_TRUE(w);
        EXPECT_THAT(w->TakeCalls(), ElementsAre(Set(1, 50), Set(3, 500)));
        FreezeStartTimer(*w);
        EXPECT_TRUE(w->MouseCloses());
        MoveCursor(*w, kStartX + 4, kStartY);
        EXPECT_TRUE(w->CloseRequested());
        EXPECT_TRUE(WaitForClose(*w));
    }
    ::SetCursorPos(kStartX, kStartY);
    auto w = CreateSaver();
    ASSERT_TRUE(w);
    // The real start-up timer ends the grace, once.
    PumpMessages(10000, [&] { return !w->MouseCloses(); });
    EXPECT_FALSE(w->MouseCloses());
    EXPECT_THAT(w->TakeCalls(), testing::Contains(Kill(3)));
    MoveCursor(*w, kStartX + 200, kStartY + 100);
    EXPECT_FALSE(w->CloseRequested());
    EXPECT_EQ(w->Client(kStartX + 200, kStartY + 100).x, w->Target().x);
    EXPECT_EQ(w->Client(kStartX + 200, kStartY + 100).y, w->Target().y);
    EXPECT_TRUE(w->IsWindow());
    // Over the whole screen the pointer cannot leave: nothing tracks it
    // (the tracking's timer would wake the process).
    TRACKMOUSEEVENT query{sizeof query, TME_QUERY, w->m_hWnd, 0};
    ::TrackMouseEvent(&query);
    EXPECT_FALSE(query.dwFlags & TME_LEAVE);
}

// With all options on, a move restarts four timers in a fixed order: 9 (power-off), 4 (mouse
// time-out), 11 (next nudges) and 2 (next jump). Each is stopped under its stored id before it is
// set anew.
TEST_F(SaverTest, MouseMovesWhileFollowingRestartTheIdleTimers)
{
    SetSetting("ExitOnMouse", 1);
    SetSetting("MouseTimeOutInterval", 1);
    SetSetting("ShutDownComputer", 1);
    SetSetting("ShutDownComputerInterval", 2);
    // Two draws per move, first for timer 11, then for timer 2. A draw r gives low + r * (high -
    // low + 1) / 32767, cut to a whole number. For timer 11 (60000 to 120000) 0 gives 60000 and
    // 16384 gives 90001. For timer 2 (30000 to 300000) 1 gives 30008, and 32767 gives 300001, one
    // past the upper end.
    FakeRandom::Install({0, 32767, 16384, 1});
    FakeCursor::Install(kStartX, kStartY);
    auto w = CreateSaver();
    ASSERT_TRUE(w);
    // Seeded with the current time when the window object is made.
    EXPECT_EQ(1234567u, FakeRandom::s_nSeed);
    EXPECT_THAT(w->TakeCalls(), ElementsAre(Set(1, 50), Set(3, 500), Set(9, 7200000)));
    FreezeStartTimer(*w);

    // The end of the grace starts the mouse time-out of one minute and then stops timer 3, which
    // would otherwise repeat. The power-off timer is untouched, as it has been running since
    // creation.
    w->Timer(3);
    EXPECT_FALSE(w->MouseCloses());
    EXPECT_THAT(w->TakeCalls(), ElementsAre(Set(4, 60000), Kill(3)));

    // Timers 11 and 2 start with the first move (no id stored yet to stop).
    SendMove(*w, 700, 500);
    EXPECT_THAT(w->TakeCalls(), ElementsAre(Kill(9), Set(9, 7200000), Kill(4), Set(4, 60000), Kill(0), Set(11, 60000),
                                            Kill(0), Set(2, 300001)));
    SendMove(*w, 710, 500);
    EXPECT_THAT(w->TakeCalls(), ElementsAre(Kill(9), Set(9, 7200000), Kill(4), Set(4, 60000), Kill(11), Set(11, 90001),
                                            Kill(2), Set(2, 30008)));
    EXPECT_EQ(4, FakeRandom::s_nDrawn);
    EXPECT_FALSE(w->CloseRequested());
}

TEST_F(SaverTest, WithoutTheOptionsOnlyTheWanderingRestarts)
{
    // The third draw belongs to timer 11 on the second move: 60000 + 32766 * 60001 / 32767 is
    // 119999.17, cut to 119999. The zeros give the lowest periods.
    FakeRandom::Install({0, 0, 32766, 0});
    FakeCursor::Install(kStartX, kStartY);
    auto w = CreateSaver();
    ASSERT_TRUE(w);
    EndGrace(*w);
    SendMove(*w, 700, 500);
    SendMove(*w, 710, 500);
    // The record is not emptied between the moves, so the list holds both, four calls each. Timers
    // 4 and 9 are absent because their options are off.
    EXPECT_THAT(w->TakeCalls(), ElementsAre(Kill(0), Set(11, 60000), Kill(0), Set(2, 30000), Kill(11), Set(11, 119999),
                                            Kill(2), Set(2, 30000)));
}

// After the time-out the window returns to closing on a move. The distance counts from the
// position at start-up, not from the last move: 3 pixels away on both axes stays open, 4 pixels on
// one axis closes.
TEST_F(SaverTest, MouseTimeOutMakesTheMouseCloseAgainMeasuredFromTheStart)
{
    SetSetting("ExitOnMouse", 1);
    SetSetting("MouseTimeOutInterval", 1);
    FakeCursor::Install(kStartX, kStartY);
    auto w = CreateSaver();
    ASSERT_TRUE(w);
    EndGrace(*w);
    SendMove(*w, 700, 500);
    EXPECT_FALSE(w->CloseRequested());
    w->TakeCalls();

    // The minute passes by hand. Timer 4 stops itself, as there is nothing more to time out once
    // the mouse closes.
    w->Timer(4);
    EXPECT_TRUE(w->MouseCloses());
    EXPECT_THAT(w->TakeCalls(), ElementsAre(Kill(4)));
    // Far from the last position but within the threshold of the start: stays.
    SendMove(*w, kStartX + 3, kStartY - 3);
    EXPECT_FALSE(w->CloseRequested());
    // Timers are not restarted while the mouse closes.
    EXPECT_TRUE(w->TakeCalls().empty());
    SendMove(*w, kStartX + 4, kStartY);
    EXPECT_TRUE(w->CloseRequested());
    EXPECT_TRUE(WaitForClose(*w));
}

// A nudge phase in three steps: timer 11 opens it, timer 10 shifts the target every 500 ms, and
// timer 12 ends it after 5 seconds and schedules the next one.
TEST_F(SaverTest, NudgePhasesAndTheirOffsets)
{
    FakeRandom::Install();
    FakeCursor::Install(kStartX, kStartY);
    auto w = CreateSaver();
    ASSERT_TRUE(w);
    EndGrace(*w);
    SendMove(*w, 700, 500);
    w->TakeCalls();

    w->Timer(11);
    // Timer 11 works once per phase: it starts the other two and stops itself.
    EXPECT_THAT(w->TakeCalls(), ElementsAre(Set(10, 500), Set(12, 5000), Kill(11)));

    // Each offset is -10 + r * 21 / 32767, cut toward zero after the addition. So 1 gives -9.999
    // and becomes -9, while only 0 gives -10. 16384 gives 0.5 and becomes 0, and 32767 gives 11.
    // The first draw moves x, the second y.
    struct Case {
        int r1, r2, dx, dy;
    } cases[] = {{0, 32767, -10, 11}, {1, 32766, -9, 10}, {16384, 16383, 0, 0}, {32767, 0, 11, -10}};
    for (const Case& c : cases) {
        // Nudges add up, so each case starts from where the one before left the target.
        POINT before = w->Target();
        FakeRandom::Queue({c.r1, c.r2});
        w->Timer(10);
        EXPECT_EQ(before.x + c.dx, w->Target().x) << c.r1;
        EXPECT_EQ(before.y + c.dy, w->Target().y) << c.r2;
    }
    // A nudge at the edge of the coordinate range saturates.
    ClockWndAccess::Face(*w)->SetTarget(CPoint(INT_MAX - 5, INT_MIN + 5));
    // These draws mean +11 and -10. From 5 short of each limit both sums would leave the int
    // range, so the target has to stop at the limit instead of wrapping to the far side.
    FakeRandom::Queue({32767, 0});
    w->Timer(10);
    EXPECT_EQ(INT_MAX, w->Target().x);
    EXPECT_EQ(INT_MIN, w->Target().y);
    EXPECT_TRUE(w->TakeCalls().empty());

    // Ending the phase takes one draw, for the wait until the next: 60000 + 16384 * 60001 / 32767
    // gives 90001. The nudging stops before timer 11 is set again.
    FakeRandom::Queue({16384});
    w->Timer(12);
    EXPECT_THAT(w->TakeCalls(), ElementsAre(Kill(10), Set(11, 90001), Kill(12)));
}

// The jump picks a monitor and then a point at least two clock radii from its edges, apart from
// the one pixel that the highest draw adds.
TEST_F(SaverTest, RandomPointsLieInsideTheShrunkMonitor)
{
    FakeRandom::Install();
    auto w = CreateSaver();
    ASSERT_TRUE(w);
    EndGrace(*w);
    RECT mon{};
    MONITORINFO mi{};
    mi.cbSize = sizeof mi;
    ASSERT_TRUE(::GetMonitorInfoA(::MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &mi));
    mon = mi.rcMonitor;
    ::MapWindowPoints(nullptr, w->m_hWnd, reinterpret_cast<POINT*>(&mon), 2);
    // Both edges of an axis move in by this much. It is cut to whole pixels here exactly as the
    // expected corners need it.
    int inset = static_cast<int>(2 * ClockWndAccess::Face(*w)->GetRadius());
    ASSERT_GT(inset, 0);

    // The range on x runs from left + inset to right - inset, and its length plus one is
    // multiplied by r / 32767. Draw 0 gives the near edge, and the full 32767 gives the far edge
    // plus 1. The axes are drawn separately, as the third case shows.
    struct Case {
        int r1, r2, x, y;
    } cases[] = {
        {0, 0, mon.left + inset, mon.top + inset},
        {32767, 32767, mon.right - inset + 1, mon.bottom - inset + 1},
        {32767, 0, mon.right - inset + 1, mon.top + inset},
    };
    for (const Case& c : cases) {
        // Three draws per jump: the monitor, then x, then y.
        FakeRandom::Queue({12345, c.r1, c.r2});
        w->Timer(2);
        EXPECT_EQ(c.x, w->Target().x) << c.r1;
        EXPECT_EQ(c.y, w->Target().y) << c.r2;
    }
    // The wander timer repeats: nothing stops it after a tick.
    EXPECT_TRUE(w->TakeCalls().empty());
}

// More monitors than Xvfb shows come from a supplied list: its first slot a
// monitor the system does not know (an empty rectangle), its second the real one.
TEST_F(SaverTest, RandomMonitorIndexIsLimitedToTheLast)
{
    FakeRandom::Install();
    auto w = CreateSaver();
    ASSERT_TRUE(w);
    EndGrace(*w);
    // A monitor the system does not know, then the primary one.
    FakeMonitors::Install({{FakeMonitors::Fake(1), {}}, {FakeMonitors::Primary(), {}}});
    int inset = static_cast<int>(2 * ClockWndAccess::Face(*w)->GetRadius());
    RECT rc{};
    ::GetClientRect(w->m_hWnd, &rc);
    struct Case {
        int rIndex;
        int x;  // r1 = r2 = 32767: the far corner of the chosen range
    } cases[] = {
        {32767, rc.right - inset + 1},  // 2 limited to 1: the real monitor
        {16384, rc.right - inset + 1},  // 1
        {16383, -inset + 1},            // 0: an empty rectangle gives an inverted range
        {0, -inset + 1},
    };
    for (const Case& c : cases) {
        FakeRandom::Queue({c.rIndex, 32767, 32767});
        w->Timer(2);
        EXPECT_EQ(c.x, w->Target().x) << c.rIndex;
    }
}

// One hour is 3600000 ms, short enough for a single timer period. Creation only plans the
// power-off; the tick carries it out and stops the timer.
TEST_F(SaverTest, ShutdownTimerPowersOffThroughTheProcessToken)
{
    SetSetting("ShutDownComputer", 1);
    SetSetting("ShutDownComputerInterval", 1);
    PowerOffRecord::Install();
    FakeClock::Install(1000, 2004, 2, 5, 12, 0, 0);
    auto w = CreateSaver();
    ASSERT_TRUE(w);
    EXPECT_THAT(w->TakeCalls(), ElementsAre(Set(1, 50), Set(3, 500), Set(9, 3600000)));
    EXPECT_EQ(0, PowerOffRecord::s_nCalls);
    // The clock has to move along with the tick: the handler compares the time with the planned
    // end and would otherwise plan another stretch.
    FakeClock::s_tick += 3600000;
    w->Timer(9);
    EXPECT_EQ(1, PowerOffRecord::s_nCalls);
    EXPECT_EQ(UINT(EWX_POWEROFF), PowerOffRecord::s_flags);
    EXPECT_EQ(DWORD(SHTDN_REASON_FLAG_PLANNED), PowerOffRecord::s_reason);
    EXPECT_THAT(w->TakeCalls(), ElementsAre(Kill(9)));
}

TEST_F(SaverTest, StoredIntervalsOutsideTheDialogNeverWrapNorPowerOffEarly)
{
    struct MouseCase {
        int minutes;
        UINT period;
    } mouse[] = {{0, USER_TIMER_MINIMUM},    {-5, USER_TIMER_MINIMUM},    {INT_MIN, USER_TIMER_MINIMUM},
                 {35791, 2147460000u},       {35792, USER_TIMER_MAXIMUM}, {INT_MAX, USER_TIMER_MAXIMUM},
                 {71583, USER_TIMER_MAXIMUM}};
    for (const MouseCase& c : mouse) {
        SCOPED_TRACE(testing::Message() << "minutes " << c.minutes);
        SetSetting("ExitOnMouse", 1);
        SetSetting("MouseTimeOutInterval", c.minutes);
        auto w = CreateSaver();
        ASSERT_TRUE(w);
        EndGrace(*w);
        FakeCursor::Install(kStartX, kStartY);
        SendMove(*w, 600, 600);
        EXPECT_THAT(w->TakeCalls(), testing::Contains(Set(4, c.period)));
        w->DestroyWindow();
    }
    SetSetting("ExitOnMouse", 0);

    PowerOffRecord::Install();
    // Fewer than one hour is no request at all, also after a mouse move.
    for (int hours : {0, -1, INT_MIN}) {
        SCOPED_TRACE(testing::Message() << "hours " << hours);
        SetSetting("ShutDownComputer", 1);
        SetSetting("ShutDownComputerInterval", hours);
        auto w = CreateSaver();
        ASSERT_TRUE(w);
        EXPECT_THAT(w->TakeCalls(), ElementsAre(Set(1, 50), Set(3, 500)));
        FreezeStartTimer(*w);
        w->Timer(3);
        SendMove(*w, 600, 600);
        for (const TimerCall& call : w->TakeCalls())
            EXPECT_FALSE(call.set && call.id == 9);
        // Nor does a timer message nobody planned (anyone may post one).
        w->Timer(9);
        w->DestroyWindow();
    }
    EXPECT_EQ(0, PowerOffRecord::s_nCalls);

}

// Ids without a handler must leave timers, target and random numbers alone. Id 0 is among them
// because it also stands for a timer that has not been started.
TEST_F(SaverTest, TimersWithoutAnActionDoNothing)
{
    FakeRandom::Install();
    auto w = CreateSaver();
    ASSERT_TRUE(w);
    EndGrace(*w);
    POINT before = w->Target();
    for (UINT_PTR id : {6, 7, 8, 13, 0})
        w->Timer(id);
    EXPECT_TRUE(w->TakeCalls().empty());
    EXPECT_EQ(before.x, w->Target().x);
    EXPECT_EQ(before.y, w->Target().y);
    // Ending the grace draws nothing either, so the count is zero for the whole test.
    EXPECT_EQ(0, FakeRandom::s_nDrawn);
    EXPECT_FALSE(w->CloseRequested());
}

TEST_F(SaverTest, MailIconAndItsBlink)
{
    bool deleted = false;
    FakeNotifier* notifier = nullptr;
    auto w = CreateSaver([&](INotificationSink* sink) {
        auto p = std::make_unique<FakeNotifier>(sink, true, &deleted);
        notifier = p.get();
        return p;
    });
    ASSERT_TRUE(w);
    ASSERT_TRUE(notifier);
    EXPECT_EQ(w->m_hWnd, notifier->Sink()->GetSafeHwnd());
    EXPECT_EQ(1, notifier->m_nAppends);
    EXPECT_EQ("Company holiday", w->Calendar());

    // The icon control sits in the primary monitor's bottom-right corner.
    HWND icon = ::GetDlgItem(w->m_hWnd, 0xFFFF);
    ASSERT_TRUE(icon);
    EXPECT_EQ(w->MailIcon().m_hWnd, icon);
    RECT mon{}, rc{};
    MONITORINFO mi{};
    mi.cbSize = sizeof mi;
    ::GetMonitorInfoA(::MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &mi);
    mon = mi.rcMonitor;
    ::GetWindowRect(icon, &rc);
    EXPECT_EQ(mon.right - 32, rc.left);
    EXPECT_EQ(mon.bottom - 32, rc.top);
    EXPECT_EQ(mon.right, rc.right);
    EXPECT_EQ(mon.bottom, rc.bottom);
    DWORD style = static_cast<DWORD>(::GetWindowLongPtrA(icon, GWL_STYLE));
    EXPECT_EQ(DWORD(WS_CHILD | WS_VISIBLE | SS_ICON | SS_CENTERIMAGE),
              style & (WS_CHILD | WS_VISIBLE | SS_TYPEMASK | SS_CENTERIMAGE));
    HICON rest = ::LoadIconA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(131));
    ASSERT_TRUE(rest);
    EXPECT_EQ(rest, w->MailIcon().GetIcon());

    // The blink images at 32 x 32, distinct from the rest icon.
    ASSERT_TRUE(w->MailIconA());
    ASSERT_TRUE(w->MailIconB());
    EXPECT_EQ(32, IconWidth(w->MailIconA()));
    EXPECT_EQ(32, IconWidth(w->MailIconB()));
    EXPECT_NE(w->MailIconA(), w->MailIconB());

    w->TakeCalls();
    w->StartMailBlink();
    EXPECT_THAT(w->TakeCalls(), ElementsAre(Set(5, 1000)));
    HICON shown[4];
    for (HICON& h : shown) {
        w->Timer(5);
        h = w->MailIcon().GetIcon();
    }
    EXPECT_EQ(w->MailIconB(), shown[0]);
    EXPECT_EQ(w->MailIconA(), shown[1]);
    EXPECT_EQ(w->MailIconB(), shown[2]);
    EXPECT_EQ(w->MailIconA(), shown[3]);
    // A second call restarts the same timer; the blink runs until the window ends.
    w->StartMailBlink();
    EXPECT_THAT(w->TakeCalls(), ElementsAre(Set(5, 1000)));

    HICON a = w->MailIconA(), b = w->MailIconB();
    w->DestroyWindow();
    EXPECT_TRUE(deleted);
    EXPECT_FALSE(::IsWindow(icon));
    ICONINFO info{};
    EXPECT_FALSE(::GetIconInfo(a, &info));
    EXPECT_FALSE(::GetIconInfo(b, &info));

    // The next window's blink starts again with its own first image.
    auto next =
        CreateSaver([&](INotificationSink* sink) { return std::make_unique<FakeNotifier>(sink, false, nullptr); });
    ASSERT_TRUE(next);
    next->Timer(5);
    EXPECT_EQ(next->MailIconB(), next->MailIcon().GetIcon());
}

namespace {
// Pixels of the mail icon control, as the screen shows them, that differ
// from its icon drawn on black; -1 when there is no icon to compare with.
int IconPixelsOff(TestSaverWnd& w)
{
    // The callers want exactly 0, so the -1 for a missing icon counts as a failure and not as a
    // match.
    HICON shown = w.MailIcon().GetIcon();
    if (!shown)
        return -1;
    // DrawIconEx with DI_NORMAL leaves the ground showing through transparent pixels, so they come
    // out black in the expected picture.
    Canvas expected(32, 32, RGB(0, 0, 0));
    ::DrawIconEx(expected.dc()->m_hDC, 0, 0, shown, 32, 32, 0, nullptr, DI_NORMAL);
    Canvas screen(w.MailIcon().m_hWnd);
    int off = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            off += screen.At(x, y) != expected.At(x, y);
    return off;
}

// A source for tests that only need the icon to exist: it offers no calendar and reports no
// deletion.
std::unique_ptr<CNotifier> AnySource(INotificationSink* sink)
{
    return std::make_unique<FakeNotifier>(sink, false, nullptr);
}
}  // namespace

// Both blink images show their transparent pixels on the screen's black.
TEST_F(SaverTest, BlinkingEnvelopeIsDrawnOnBlack)
{
    auto w = CreateSaver(AnySource);
    ASSERT_TRUE(w);
    FreezeStartTimer(*w);
    // B comes first because the blink begins with it; each pass makes one tick and expects that
    // image.
    for (HICON image : {w->MailIconB(), w->MailIconA()}) {
        w->Timer(5);
        ASSERT_EQ(image, w->MailIcon().GetIcon());
        // The image has transparent pixels, and something to see.
        Canvas onBlack(32, 32, RGB(0, 0, 0));
        ::DrawIconEx(onBlack.dc()->m_hDC, 0, 0, image, 32, 32, 0, nullptr, DI_NORMAL);
        // Without this an empty or fully opaque image could match the screen and prove nothing
        // about transparency.
        EXPECT_GT(onBlack.Count(RGB(0, 0, 0)), 32);
        EXPECT_GT(onBlack.CountOther(RECT{0, 0, 32, 32}, RGB(0, 0, 0)), 32);
        // Gives the control time to paint before the screen is read.
        PumpMessages(300);
        EXPECT_EQ(0, IconPixelsOff(*w));
    }
    w->DestroyWindow();
}

// The clock paints from its timer through the window's own context, over the
// corner as anywhere: the envelope stays whole on top of it, frame after frame.
TEST_F(SaverTest, BlinkingEnvelopeStaysOnTopOfTheClock)
{
    auto w = CreateSaver(AnySource);
    ASSERT_TRUE(w);
    EndGrace(*w);
    w->Timer(5);
    // The pointer rests on the icon: the clock goes there.
    RECT icon{};
    ::GetWindowRect(w->MailIcon().m_hWnd, &icon);
    // The grace is over, so this move steers the clock to the middle of the icon and does not
    // close the window.
    MoveCursor(*w, (icon.left + icon.right) / 2, (icon.top + icon.bottom) / 2);
    ::MapWindowPoints(nullptr, w->m_hWnd, reinterpret_cast<POINT*>(&icon), 2);
    // True when the area the clock last updated touches the icon. The icon's rectangle was just
    // converted to client coordinates, as both have to be in the same system.
    auto overIcon = [&] {
        RECT both{};
        return ::IntersectRect(&both, &ClockWndAccess::Update(*w), &icon) != FALSE;
    };
    PumpMessages(10000, overIcon);
    ASSERT_TRUE(overIcon()) << "the clock never came over the corner";

    // Samples over two seconds of the turning ring, each of the screen next
    // to the icon too, where the clock is seen to change.
    const int kSamples = 20;
    // Counted over all samples and checked at the end, so a single bad frame among the twenty
    // shows up as 19.
    int whole = 0, painting = 0;
    std::set<std::vector<COLORREF>> beside;
    for (int i = 0; i < kSamples; ++i) {
        PumpMessages(100);
        painting += overIcon();
        whole += IconPixelsOff(*w) == 0;
        Canvas client(w->m_hWnd);
        std::vector<COLORREF> px;
        // Takes every third pixel of the block that reaches 120 pixels up and left of the icon,
        // and leaves out the icon's own rows.
        for (int y = icon.top - 120; y < icon.top; y += 3)
            for (int x = icon.left - 120; x < icon.right; x += 3)
                px.push_back(client.At(x, y));
        // A set keeps equal pictures once, so its size is the number of different frames. If the
        // clock stood still, an intact icon would say nothing about painting order.
        beside.insert(px);
    }
    EXPECT_EQ(kSamples, painting);
    EXPECT_EQ(kSamples, whole);
    EXPECT_GT(beside.size(), 2u);
    w->DestroyWindow();
}

TEST_F(SaverTest, NotificationSourceChoices)
{
    struct Case {
        int option;
        bool source;
        bool calendar;
        int factoryCalls;
        bool icon;
    } cases[] = {
        {1, true, false, 1, true},
        {1, false, false, 1, false},
        {0, true, true, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "option " << c.option << " source " << c.source);
        SetSetting("ShowNewMailNotification", c.option);
        int calls = 0;
        FakeNotifier* notifier = nullptr;
        auto w = CreateSaver([&](INotificationSink* sink) -> std::unique_ptr<CNotifier> {
            ++calls;
            if (!c.source)
                return nullptr;
            auto p = std::make_unique<FakeNotifier>(sink, c.calendar, nullptr);
            notifier = p.get();
            return p;
        });
        ASSERT_TRUE(w);
        EXPECT_EQ(c.factoryCalls, calls);
        EXPECT_EQ(c.icon, ::GetDlgItem(w->m_hWnd, 0xFFFF) != nullptr);
        if (notifier) {
            EXPECT_EQ(0, notifier->m_nAppends);
        }
        // Without an icon the blink has nothing to show, and harms nothing.
        if (calls) {
            EXPECT_TRUE(w->Calendar().empty());
            w->StartMailBlink();
        }
        w->Timer(5);
        EXPECT_TRUE(w->IsWindow());
        w->DestroyWindow();
    }
}

// Compares reminders by the pixels they leave: past ones red, others white, within the left half
// of the primary monitor, with the calendar text in the right half.
TEST_F(SaverTest, ReminderLinesPastInRedFutureInWhiteWrappedInHalfThePrimaryMonitor)
{
    // The clock itself in green, so every red or white pixel is a line of text.
    SetColourSetting("Color", RGB(0, 255, 0));
    FakeClock::Install(1000, 2024, 5, 10, 12, 0, 0);
    auto w = CreateSaver();
    ASSERT_TRUE(w);
    FreezeStartTimer(*w);
    int deleted = 0;
    // The time lies in the past, so a line drawn in red would show that the status was ignored; an
    // invalid date has to come out white.
    COleDateTime invalid(2024, 5, 10, 9, 0, 0);
    invalid.SetStatus(COleDateTime::invalid);
    ::ValidateRect(w->m_hWnd, nullptr);
    w->AddNotification(std::make_unique<CountedItem>("Standup", COleDateTime(2024, 5, 10, 9, 0, 0), &deleted));
    // The update region was emptied just before the item was added, so what is found here comes
    // from the item alone: the whole primary monitor.
    RECT update{};
    ::GetUpdateRect(w->m_hWnd, &update, FALSE);
    MONITORINFO mi{};
    mi.cbSize = sizeof mi;
    ::GetMonitorInfoA(::MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &mi);
    RECT primary = mi.rcMonitor;
    ::MapWindowPoints(nullptr, w->m_hWnd, reinterpret_cast<POINT*>(&primary), 2);
    EXPECT_TRUE(::EqualRect(&primary, &update));
    w->AddNotification(std::make_unique<CountedItem>("Review", COleDateTime(2024, 5, 10, 15, 0, 0), &deleted));
    w->AddNotification(std::make_unique<CountedItem>("Lost date", invalid, &deleted));
    // A null item is dropped without a trace, which leaves three in the list.
    w->AddNotification(nullptr);
    ASSERT_EQ(3u, w->Items().size());

    int half = (mi.rcMonitor.right - mi.rcMonitor.left) / 2;
    Frame canvas = Render(*w);
    // Rows holding red and white pixels, and the rightmost text pixel.
    std::vector<int> redRows, whiteRows;
    int maxX = -1, green = 0;
    for (int y = 0; y < canvas.h; ++y) {
        bool red = false, white = false;
        for (int x = 0; x < canvas.w; ++x) {
            DWORD p = canvas.At(x, y);
            red |= Frame::Red(p);
            white |= Frame::White(p);
            if (Frame::Red(p) || Frame::White(p))
                maxX = std::max(maxX, x);
            green += GetGValue(p) > 160 && GetRValue(p) < 80;
        }
        if (red)
            redRows.push_back(y);
        if (white)
            whiteRows.push_back(y);
    }
    ASSERT_FALSE(redRows.empty());
    ASSERT_FALSE(whiteRows.empty());
    // The first line (past) is red, the ones below (future, invalid) white.
    EXPECT_LT(redRows.back(), whiteRows.front());
    // The height of the inked rows of one line, which is less than or equal to the full line
    // spacing. The white rows span more than this because two lines are white.
    int lineHeight = redRows.back() - redRows.front() + 1;
    EXPECT_GT(whiteRows.back() - whiteRows.front() + 1, lineHeight);
    EXPECT_LT(maxX, half);
    // The clock is drawn too.
    EXPECT_GT(green, 0);

    // A long line wraps within the left half.
    w->Items().clear();
    // Clearing the list destroys the items, which shows that the list owns them.
    EXPECT_EQ(3, deleted);
    std::string subject;
    for (int i = 0; i < 40; ++i)
        subject += "word" + std::to_string(i) + " ";
    w->AddNotification(std::make_unique<CAppointmentItem>(subject, COleDateTime(2024, 5, 10, 15, 0, 0)));
    canvas = Render(*w);
    int top = canvas.h, bottom = -1;
    maxX = -1;
    for (int y = 0; y < canvas.h; ++y)
        for (int x = 0; x < canvas.w; ++x)
            if (Frame::White(canvas.At(x, y))) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
                maxX = std::max(maxX, x);
            }
    EXPECT_LT(maxX, half);
    // The text has to use the width up to its wrap point, so it reaches past a quarter of the
    // monitor but not past half.
    EXPECT_GT(maxX, half / 2);
    EXPECT_GT(bottom - top + 1, 3 * lineHeight);

    // The calendar text right-aligned in the right half, in white.
    w->Items().clear();
    w->Calendar() = "Company holiday";
    canvas = Render(*w);
    int minX = canvas.w;
    maxX = -1;
    for (int y = 0; y < canvas.h; ++y)
        for (int x = 0; x < canvas.w; ++x)
            if (Frame::White(canvas.At(x, y))) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
            }
    EXPECT_GE(minX, half);
    // Right-aligned text ends within 12 pixels of the edge, which leaves room for a margin and the
    // last letter's own spacing.
    EXPECT_GT(maxX, canvas.w - 12);
}

// A line whose colour or words change (its time comes, the date moves on
// past midnight) is repainted whole, once; the frames in between only where
// the clock moved.
TEST_F(SaverTest, ALineThatChangesIsRepaintedWhole)
{
    struct Moment {
        int year, month, day, hour, minute, second;
    };
    // The fake time is moved from before to after while the item stays the same. newWords tells
    // whether its text changes too: in the first case 12:00:05 passes and only the colour turns,
    // in the others midnight changes the wording.
    struct Case {
        const char* name;
        Moment before, after;
        bool newWords;
        // A function makes the item, since ownership passes to the window and the cases need
        // different item types.
        std::function<std::unique_ptr<CNotificationItem>()> item;
    } cases[] = {
        {"its time comes",
         {2024, 5, 10, 12, 0, 0},
         {2024, 5, 10, 12, 0, 10},
         false,
         [] { return std::make_unique<CAppointmentItem>("Review", COleDateTime(2024, 5, 10, 12, 0, 5)); }},
        {"tomorrow becomes today",
         {2024, 5, 10, 23, 59, 59},
         {2024, 5, 11, 0, 0, 0},
         true,
         [] { return std::make_unique<CAppointmentItem>("Breakfast", COleDateTime(2024, 5, 11, 9, 0, 0)); }},
        {"today becomes a date",
         {2024, 5, 10, 23, 59, 59},
         {2024, 5, 11, 0, 0, 1},
         true,
         [] { return std::make_unique<CAppointmentItem>("Standup", COleDateTime(2024, 5, 10, 9, 0, 0)); }},
        {"a task due tomorrow is due today",
         {2024, 12, 31, 23, 59, 59},
         {2025, 1, 1, 0, 0, 0},
         true,
         [] { return std::make_unique<CTaskItem>("Taxes", COleDateTime(2025, 1, 1, 0, 0, 0)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Moment& b = c.before;
        FakeClock::Install(1000, b.year, b.month, b.day, b.hour, b.minute, b.second);
        auto w = CreateSaver();
        ASSERT_TRUE(w);
        FreezeStartTimer(*w);
        w->AddNotification(c.item());
        std::string before;
        // The text depends on the current time, so it has to be read before the clock is moved.
        w->Items().front()->GetText(before);
        MONITORINFO mi{};
        mi.cbSize = sizeof mi;
        ::GetMonitorInfoA(::MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &mi);
        RECT primary = mi.rcMonitor;
        ::MapWindowPoints(nullptr, w->m_hWnd, reinterpret_cast<POINT*>(&primary), 2);

        // Nothing changed: a frame repaints only where the clock moved.
        ::ValidateRect(w->m_hWnd, nullptr);
        ::SendMessageA(w->m_hWnd, WM_TIMER, 1, 0);
        // Without a rectangle GetUpdateRect only tells whether anything waits to be repainted. An
        // ordinary frame leaves nothing behind.
        EXPECT_FALSE(::GetUpdateRect(w->m_hWnd, nullptr, FALSE));

        // The line changed: the whole of the lines is repainted, once.
        const Moment& a = c.after;
        // The tick count stays at 1000 and only the date and time move, so a repaint here comes
        // from the line and not from elapsed ticks.
        FakeClock::Install(1000, a.year, a.month, a.day, a.hour, a.minute, a.second);
        ::SendMessageA(w->m_hWnd, WM_TIMER, 1, 0);
        RECT update{};
        ::GetUpdateRect(w->m_hWnd, &update, FALSE);
        EXPECT_TRUE(::EqualRect(&primary, &update));
        ::ValidateRect(w->m_hWnd, nullptr);
        ::SendMessageA(w->m_hWnd, WM_TIMER, 1, 0);
        // The frame after the change has to find the line up to date; otherwise the whole monitor
        // would be repainted with every frame.
        EXPECT_FALSE(::GetUpdateRect(w->m_hWnd, nullptr, FALSE));
        std::string after;
        w->Items().front()->GetText(after);
        EXPECT_EQ(c.newWords, before != after) << before << " / " << after;
        w->DestroyWindow();
    }
}

// The items go when the window is destroyed, although the window object is still held here and its
// list can still be read.
TEST_F(SaverTest, ItemsAreTheWindowsAndGoWithIt)
{
    auto w = CreateSaver();
    ASSERT_TRUE(w);
    int deleted = 0;
    w->AddNotification(std::make_unique<CountedItem>("a", COleDateTime(2024, 5, 10, 9, 0, 0), &deleted));
    w->AddNotification(std::make_unique<CountedItem>("b", COleDateTime(2024, 5, 10, 9, 0, 0), &deleted));
    EXPECT_EQ(0, deleted);
    w->DestroyWindow();
    EXPECT_EQ(2, deleted);
    EXPECT_TRUE(w->Items().empty());
}

TEST_F(SaverTest, RunSaverShowsTheWindowAsTheMainWindow)
{
    // The fixture's application object goes first, so the local one is the only one while RunSaver
    // works.
    m_app.reset();
    CSaverApp app;
    app.SetRegistryKey(Company());
    app.RunSaver();
    ASSERT_TRUE(app.m_pMainWnd);
    // Kept apart because m_pMainWnd turns null when the window is destroyed.
    HWND hWnd = app.m_pMainWnd->m_hWnd;
    EXPECT_TRUE(::IsWindowVisible(hWnd));
    EXPECT_TRUE(dynamic_cast<CMainSaverWnd*>(app.m_pMainWnd));
    EXPECT_EQ(TRUE, ScreenSaverRunning());
    // The window object goes with its window, and so does the main window.
    ::DestroyWindow(hWnd);
    EXPECT_EQ(nullptr, app.m_pMainWnd);
    EXPECT_EQ(FALSE, ScreenSaverRunning());
    // Handles what is still in the queue while the application object exists.
    PumpMessages(50);
}

// A failed creation must not leave a pointer to a dead window object behind in the application.
TEST_F(SaverTest, RunSaverLeavesNoMainWindowWhenCreationFails)
{
    m_app.reset();
    CSaverApp app;
    app.SetRegistryKey(Company());
    s_nRefused = 0;
    {
        // The hook covers only this thread and is removed at the end of the block, so windows made
        // later are not refused.
        CScopedHandle<HHOOK, &::UnhookWindowsHookEx> hook(
            ::SetWindowsHookExA(WH_CBT, &RefuseCreation, nullptr, ::GetCurrentThreadId()));
        ASSERT_TRUE(hook.h);
        app.RunSaver();
    }
    // Shows that a window was really asked for; without it a null main window could also mean that
    // RunSaver did nothing.
    EXPECT_GT(s_nRefused, 0);
    EXPECT_EQ(nullptr, app.m_pMainWnd);
    PumpMessages(50);
}
