// The clock window at the DPI of the screen under the clock. Wine shows one
// monitor with one DPI per process, so a window that answers for the screen
// under a point stands in for monitors of different DPI.
#include <gtest/gtest.h>

#include "clock/ClockFace.h"
#include "framework/Dpi.h"
#include "framework/WinApp.h"
#include "support/Canvas.h"
#include "support/ClockAccess.h"
#include "support/CrispFont.h"
#include "support/ProfileKey.h"
#include "windows/ClockWnd.h"

namespace {

constexpr char kSection[] = "Settings2";
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// The left half of the window on a 96 DPI screen, the right half on a 192
// DPI one; or one DPI everywhere when fixed is set.
class TwoScreenClockWnd : public CClockWnd {
public:
    TwoScreenClockWnd() { m_bAutoDelete = FALSE; }

    UINT GetDpiAt(CPoint pt) const override { return fixed ? fixed : pt.x < 300 ? 96 : 192; }
    UINT RealDpiAt(CPoint pt) const { return CClockWnd::GetDpiAt(pt); }

    void Frames(int n)
    {
        for (int i = 0; i < n; ++i) {
            SendMessage(WM_TIMER, 1);
            UpdateWindow();
        }
    }
    void MoveTo(CPoint pt)
    {
        SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y));
        Frames(3);
        ::InvalidateRect(m_hWnd, nullptr, TRUE);
        Frames(2);
    }
    int PaintedFontHeight() const
    {
        LOGFONTA lf{};
        const CFont& dpiFont = ClockWndAccess::DpiFont(*this);
        HGDIOBJ font = dpiFont.GetSafeHandle() ? dpiFont.GetSafeHandle() : m_settings.m_pFont->GetSafeHandle();
        ::GetObjectA(font, sizeof lf, &lf);
        return lf.lfHeight;
    }
    int StoredFontHeight() const
    {
        LOGFONTA lf{};
        m_settings.m_pFont->GetLogFont(&lf);
        return lf.lfHeight;
    }

    UINT fixed = 0;
};

// Half the distance between the ink centres of "9" and "3", the numerals
// left and right of the centre on its row, in pixels of the window.
double NumeralRadius(const Canvas& c, CPoint centre, double r)
{
    double sum[2] = {0, 0};
    int n[2] = {0, 0};
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) {
            int dx = x - centre.x;
            if (c.At(x, y) != kGreen || std::abs(y - centre.y) > 0.4 * r || std::abs(dx) < 0.75 * r)
                continue;
            sum[dx > 0] += dx;
            ++n[dx > 0];
        }
    if (!n[0] || !n[1])
        return 0;
    return (sum[1] / n[1] - sum[0] / n[0]) / 2;
}

class ClockWndDpiTest : public ProfileKeyTest {
protected:
    ClockWndDpiTest() : ProfileKeyTest("ClockWndDpi") {}

    void SetUp() override
    {
        ProfileKeyTest::SetUp();
        m_app.SetRegistryKey(Company());
        // Numerals and the hour and minute hands in green, the rest black;
        // the chains jump onto the target, so the clock is in shape at once.
        COLORREF black = kBlack;
        m_app.WriteProfileBinary(kSection, "Color", &kGreen, sizeof kGreen);
        m_app.WriteProfileBinary(kSection, "DateColor", &black, sizeof black);
        m_app.WriteProfileBinary(kSection, "SecondHandColor", &black, sizeof black);
        double speed = 1.0;
        m_app.WriteProfileBinary(kSection, "TrackingSpeed", &speed, sizeof speed);
        LOGFONTA lf = CrispLogFont(-16);
        m_app.WriteProfileBinary(kSection, "Font", &lf, sizeof lf);
    }

    CWinApp m_app{"ClockWndDpiTest"};
};

}  // namespace

TEST_F(ClockWndDpiTest, TheClockTakesTheDpiOfTheScreenItIsOnAndStaysSharp)
{
    TwoScreenClockWnd w;
    ASSERT_TRUE(w.Create(0, "clock", WS_POPUP | WS_VISIBLE, CRect(0, 0, 600, 400), nullptr, 0));

    struct Step {
        CPoint at;
        UINT dpi;
        double radius;
        int fontHeight;
    } steps[] = {{{150, 200}, 96, 38.4, -16}, {{450, 200}, 192, 76.8, -32}, {{140, 190}, 96, 38.4, -16}};
    double measured[3] = {};
    for (int i = 0; i < 3; ++i) {
        const Step& step = steps[i];
        SCOPED_TRACE(step.dpi);
        w.MoveTo(step.at);
        EXPECT_EQ(step.dpi, ClockWndAccess::Dpi(w));
        ASSERT_TRUE(ClockWndAccess::Face(w));
        EXPECT_DOUBLE_EQ(step.radius, ClockWndAccess::Face(w)->GetRadius());
        EXPECT_EQ(step.fontHeight, w.PaintedFontHeight());
        EXPECT_EQ(-16, w.StoredFontHeight());  // the stored font stays as stored
        // At 96 DPI the clock draws with the settings font itself, as before.
        EXPECT_EQ(step.dpi == 96, ClockWndAccess::DpiFont(w).GetSafeHandle() == nullptr);

        Canvas c(w);
        measured[i] = NumeralRadius(c, step.at, step.radius);
        // Drawn at the screen's size, not stretched: every inked pixel has the text colour.
        const int ink = c.CountOther(CRect(0, 0, 600, 400), kBlack);
        EXPECT_GT(ink, 0);
        EXPECT_EQ(ink, c.Count(kGreen));
    }
    EXPECT_NEAR(2 * measured[0], measured[1], 1.5) << measured[0] << " / " << measured[1];
    EXPECT_NEAR(measured[0], measured[2], 0.5);
}

TEST_F(ClockWndDpiTest, AChangeOfDpiResizesTheClockAndTheRealAnswerIsTheWindowsDpi)
{
    TwoScreenClockWnd w;
    ASSERT_TRUE(w.Create(0, "clock", WS_POPUP | WS_VISIBLE, CRect(0, 0, 600, 400), nullptr, 0));
    EXPECT_EQ(GetWindowDpi(w), w.RealDpiAt(CPoint(10, 10)));

    w.fixed = 144;
    w.SendMessage(kWmDpiChanged, MAKEWPARAM(144, 144), 0);
    EXPECT_EQ(144u, ClockWndAccess::Dpi(w));
    EXPECT_DOUBLE_EQ(57.6, ClockWndAccess::Face(w)->GetRadius());
    EXPECT_EQ(-24, w.PaintedFontHeight());

    // A child hears of its parent's change.
    w.fixed = 120;
    w.SendMessage(kWmDpiChangedAfterParent, 0, 0);
    EXPECT_DOUBLE_EQ(48.0, ClockWndAccess::Face(w)->GetRadius());

    // New settings are made for the DPI of the moment.
    CClockSettings given;
    LOGFONTA lf = CrispLogFont(-10);
    given.m_pFont->DeleteObject();
    ASSERT_TRUE(given.m_pFont->CreateFontIndirect(&lf));
    w.ApplySettings(given);
    EXPECT_DOUBLE_EQ(31.2, ClockWndAccess::Face(w)->GetRadius());  // -10 at 120 DPI: -12.5, rounded to -13
    EXPECT_EQ(-13, w.PaintedFontHeight());
}
