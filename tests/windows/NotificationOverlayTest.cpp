// The notification overlay on its own, over a plain window: the mail icon
// and its blink, the lines and the calendar text, and what is repainted.
#include <gmock/gmock.h>

#include "framework/DC.h"
#include "notify/AppointmentItem.h"
#include "support/Canvas.h"
#include "windows/DisplayMonitor.h"
#include "windows/SaverFixture.h"

using testing::ElementsAre;

namespace {

constexpr UINT_PTR kBlink = 5;

bool IsRed(COLORREF p) { return GetRValue(p) > 160 && GetGValue(p) < 80 && GetBValue(p) < 80; }
bool IsWhite(COLORREF p) { return GetRValue(p) > 160 && GetGValue(p) > 160 && GetBValue(p) > 160; }

class OverlayTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_host.m_hWnd); }
    // Opens the overlay with a source that has a calendar or not (none: no source).
    void Open(CNotificationOverlay& overlay, int source)
    {
        overlay.Open([source](INotificationSink* sink) -> std::unique_ptr<CNotifier> {
            if (source < 0)
                return nullptr;
            return std::make_unique<FakeNotifier>(sink, source > 0, nullptr);
        });
    }
    HICON Shown() const
    {
        return reinterpret_cast<HICON>(
            ::SendDlgItemMessageA(m_host.m_hWnd, CNotificationOverlay::kIconId, STM_GETICON, 0, 0));
    }
    // The overlay drawn on black over the primary monitor.
    std::unique_ptr<Canvas> Drawn(const CNotificationOverlay& overlay) const
    {
        auto canvas = std::make_unique<Canvas>(Primary().Width(), Primary().Height(), RGB(0, 0, 0));
        canvas->dc()->SetBkMode(TRANSPARENT);
        overlay.Draw(canvas->dc());
        return canvas;
    }
    static CRect Primary()
    {
        CRect rc;
        CDisplayMonitor().GetMonitorRect(&rc);
        return rc;
    }

    ScopedPlatform m_platform;
    TimerHost m_host;
};

}  // namespace

TEST_F(OverlayTest, TheIconSitsInThePrimarysCornerAndBlinksOnNewMail)
{
    HICON images[2];
    {
        CNotificationOverlay overlay(m_host, kBlink);
        Open(overlay, 0);
        HWND icon = ::GetDlgItem(m_host.m_hWnd, CNotificationOverlay::kIconId);
        ASSERT_TRUE(icon);
        RECT rc{};
        ::GetWindowRect(icon, &rc);
        const CRect primary = Primary();
        EXPECT_EQ(CRect(primary.right - 32, primary.bottom - 32, primary.right, primary.bottom), CRect(rc));
        const HICON rest = Shown();
        ASSERT_TRUE(rest);

        // New mail: the blink's timer on the owner, and the two images in turn.
        overlay.StartMailBlink();
        EXPECT_THAT(m_host.TakeCalls(), ElementsAre(Set(kBlink, 1000)));
        HICON shown[3];
        for (HICON& h : shown) {
            overlay.Blink();
            h = Shown();
        }
        EXPECT_NE(rest, shown[0]);
        EXPECT_NE(rest, shown[1]);
        EXPECT_NE(shown[0], shown[1]);
        EXPECT_EQ(shown[0], shown[2]);
        images[0] = shown[0];
        images[1] = shown[1];
        overlay.Close();
        EXPECT_FALSE(::IsWindow(icon));
    }
    // The images went with it; the next overlay's blink starts with its own first image.
    ICONINFO info{};
    EXPECT_FALSE(::GetIconInfo(images[0], &info));
    EXPECT_FALSE(::GetIconInfo(images[1], &info));
    CNotificationOverlay next(m_host, kBlink);
    Open(next, 0);
    next.Blink();
    HICON first = Shown();
    next.Blink();
    next.Blink();
    EXPECT_EQ(first, Shown());
}

TEST_F(OverlayTest, WithoutASourceThereIsNoIconAndTheBlinkHarmsNothing)
{
    CNotificationOverlay overlay(m_host, kBlink);
    Open(overlay, -1);
    EXPECT_FALSE(::GetDlgItem(m_host.m_hWnd, CNotificationOverlay::kIconId));
    overlay.StartMailBlink();
    overlay.Blink();
    overlay.FollowDisplayChange();
    EXPECT_EQ(0, Drawn(overlay)->CountOther(CRect(0, 0, Primary().Width(), Primary().Height()), RGB(0, 0, 0)));
}

// The lines in the left half of the primary monitor, past in red above
// future in white; the calendar's text right-aligned in its right half.
TEST_F(OverlayTest, LinesLeftCalendarRight)
{
    FakeClock::Install(1000, 2024, 5, 10, 12, 0, 0);
    CNotificationOverlay overlay(m_host, kBlink);
    Open(overlay, 1);  // its calendar gives "Company holiday"
    overlay.AddNotification(std::make_unique<CAppointmentItem>("Standup", COleDateTime(2024, 5, 10, 9, 0, 0)));
    overlay.AddNotification(std::make_unique<CAppointmentItem>("Review", COleDateTime(2024, 5, 10, 15, 0, 0)));
    overlay.AddNotification(nullptr);
    auto px = Drawn(overlay);
    const int half = Primary().Width() / 2;
    int lastRed = -1, firstWhite = INT_MAX, leftMax = -1, rightMin = INT_MAX, rightMax = -1;
    for (int y = 0; y < px->height(); ++y)
        for (int x = 0; x < px->width(); ++x) {
            const COLORREF p = px->At(x, y);
            if (x < half && IsRed(p)) {
                lastRed = std::max(lastRed, y);
                leftMax = std::max(leftMax, x);
            } else if (x < half && IsWhite(p)) {
                firstWhite = std::min(firstWhite, y);
                leftMax = std::max(leftMax, x);
            } else if (IsWhite(p)) {
                rightMin = std::min(rightMin, x);
                rightMax = std::max(rightMax, x);
            }
        }
    ASSERT_GE(lastRed, 0);
    EXPECT_LT(lastRed, firstWhite);
    EXPECT_LT(leftMax, half);
    EXPECT_GT(rightMin, half);
    EXPECT_GT(rightMax, px->width() - 12);
}

// A new line repaints the primary monitor; a frame repaints it again only
// once a line changes colour (its time has come).
TEST_F(OverlayTest, ALineIsRepaintedWholeWhenItChanges)
{
    FakeClock::Install(1000, 2024, 5, 10, 12, 0, 0);
    m_host.ShowWindow(SW_SHOWNA);
    CNotificationOverlay overlay(m_host, kBlink);
    CRect primary = Primary();
    m_host.ScreenToClient(&primary);
    auto updated = [&] {
        RECT update{};
        ::GetUpdateRect(m_host.m_hWnd, &update, FALSE);
        ::ValidateRect(m_host.m_hWnd, nullptr);
        return CRect(update);
    };
    updated();
    overlay.RepaintChangedLines();  // no lines
    EXPECT_TRUE(updated().IsRectEmpty());
    overlay.AddNotification(std::make_unique<CAppointmentItem>("Review", COleDateTime(2024, 5, 10, 12, 0, 5)));
    EXPECT_EQ(primary, updated());
    overlay.RepaintChangedLines();
    EXPECT_TRUE(updated().IsRectEmpty());
    FakeClock::Install(1000, 2024, 5, 10, 12, 0, 10);
    overlay.RepaintChangedLines();
    EXPECT_EQ(primary, updated());
    overlay.RepaintChangedLines();
    EXPECT_TRUE(updated().IsRectEmpty());
}
