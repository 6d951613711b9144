// The dialog's live preview showing the monitors choice: the monitors laid
// out as the system has them, a clock on each or on the main one only, and
// across all monitors the plain clock, pixel for pixel.

#include <windows.h>

#include <functional>
#include <gtest/gtest.h>
#include <vector>

#include "DialogFixture.h"
#include "config/PreviewWnd.h"
#include "support/Canvas.h"
#include "support/Fakes.h"
#include "support/Messages.h"

namespace {
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kOutline = CPreviewWnd::kOutlineColour;
constexpr int kWidth = 320;
constexpr int kHeight = 180;

// Two monitors of different sizes, the second left of the main one, at negative coordinates.
const std::vector<CRect> kTwoMonitors = {CRect(0, 0, 1920, 1080), CRect(-1280, 56, 0, 1080)};

// The preview on monitors the test lays out (none: the system's), its paint
// reachable in any context.
class TestPreview : public CPreviewWnd {
public:
    TestPreview() { m_bAutoDelete = FALSE; }
    ~TestPreview() override
    {
        if (m_hWnd)
            DestroyWindow();
    }
    bool Make(DWORD style = WS_POPUP)
    {
        return CreateEx(0, RegisterClockClass(), "clockrect", style, CRect(0, 0, kWidth, kHeight), nullptr, 0,
                        nullptr) != FALSE;
    }
    void PaintInto(Canvas& px) { PaintClock(*px.dc(), nullptr); }
    // A new face's glyphs ease in from the corner: each paint takes one step.
    void Settle(Canvas& px)
    {
        for (int i = 0; i < 150; ++i)
            PaintInto(px);
    }
    void SetMode(CClockSettings::MonitorMode mode)
    {
        CClockSettings s;
        s = m_settings;
        s.m_nMonitors = mode;
        ApplySettings(s);
    }
};

// The monitors of the layout, the first one standing for the primary.
void InstallMonitors(const std::vector<CRect>& layout)
{
    std::vector<FakeMonitors::Monitor> monitors;
    for (size_t i = 0; i < layout.size(); ++i)
        monitors.push_back({i ? FakeMonitors::Fake(static_cast<int>(i)) : FakeMonitors::Primary(), layout[i]});
    FakeMonitors::Install(std::move(monitors));
}

// The plain clock window the preview was before the choice.
class PlainClock : public CClockWnd {
public:
    PlainClock() { m_bAutoDelete = FALSE; }
    // Its own settings again: the face rebuilt, as the preview's is on a change.
    void Reapply() { ApplySettings(m_settings); }
    ~PlainClock() override
    {
        if (m_hWnd)
            DestroyWindow();
    }
    bool Make()
    {
        return CreateEx(0, RegisterClockClass(), "clock", WS_POPUP, CRect(0, 0, kWidth, kHeight), nullptr, 0,
                        nullptr) != FALSE;
    }
    void PaintInto(Canvas& px) { PaintClock(*px.dc(), nullptr); }
};

CRect Inside(CRect rc) { return CRect(rc.left + 1, rc.top + 1, rc.right - 1, rc.bottom - 1); }

// The bounds of the green pixels within rc.
CRect GreenBounds(const Canvas& px, const CRect& rc)
{
    CRect b(INT_MAX, INT_MAX, INT_MIN, INT_MIN);
    for (int y = rc.top; y < rc.bottom; ++y)
        for (int x = rc.left; x < rc.right; ++x)
            if (GetGValue(px.At(x, y)) > 128 && GetRValue(px.At(x, y)) == 0) {
                b.left = std::min<LONG>(b.left, x);
                b.top = std::min<LONG>(b.top, y);
                b.right = std::max<LONG>(b.right, x + 1);
                b.bottom = std::max<LONG>(b.bottom, y + 1);
            }
    return b.left == INT_MAX ? CRect() : b;
}

// Every pixel of the outline of rc is the outline colour.
bool Outlined(const Canvas& px, const CRect& rc)
{
    for (int x = rc.left; x < rc.right; ++x)
        if (px.At(x, rc.top) != kOutline || px.At(x, rc.bottom - 1) != kOutline)
            return false;
    for (int y = rc.top; y < rc.bottom; ++y)
        if (px.At(rc.left, y) != kOutline || px.At(rc.right - 1, y) != kOutline)
            return false;
    return true;
}

class PreviewWndTest : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        for (const char* name : {"Color", "DateColor", "SecondHandColor"})
            StoreBlock(name, kGreen);
        FakeClock::Install(1000, 2026, 12, 25, 10, 10, 30);
    }
    ScopedPlatform m_platform;
};

}  // namespace

TEST(PreviewLayout, MonitorsAreScaledIntoTheAreaKeepingTheirProportionsAndCentred)
{
    struct Case {
        std::vector<CRect> monitors;
        CRect area;
        std::vector<CRect> fitted;
    } cases[] = {
        // Wider than the area: the full width, centred from top to bottom.
        {kTwoMonitors, CRect(0, 0, 320, 180), {CRect(128, 36, 320, 144), CRect(0, 42, 128, 144)}},
        // One monitor of the area's shape fills it; another shape is centred across.
        {{CRect(0, 0, 1600, 900)}, CRect(0, 0, 320, 180), {CRect(0, 0, 320, 180)}},
        {{CRect(0, 0, 1024, 768)}, CRect(10, 10, 330, 190), {CRect(50, 10, 290, 190)}},
        // One above the other, the upper one at negative coordinates.
        {{CRect(0, 0, 800, 600), CRect(0, -600, 800, 0)},
         CRect(0, 0, 320, 180),
         {CRect(100, 90, 220, 180), CRect(100, 0, 220, 90)}},
        // Nothing to lay out, or nowhere to lay it.
        {{}, CRect(0, 0, 320, 180), {}},
        {{CRect(0, 0, 0, 0)}, CRect(0, 0, 320, 180), {}},
        {kTwoMonitors, CRect(0, 0, 0, 0), {}},
        // Coordinates at the ends of the range neither overflow nor wrap.
        {{CRect(INT_MIN, 0, 0, 100), CRect(0, 0, INT_MAX, 100)},
         CRect(0, 0, 320, 180),
         {CRect(0, 90, 160, 90), CRect(160, 90, 320, 90)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "area " << c.area.right << "x" << c.area.bottom << ", " << c.monitors.size()
                                        << " monitors");
        std::vector<CRect> fitted = CPreviewWnd::FitMonitors(c.monitors, c.area);
        ASSERT_EQ(c.fitted.size(), fitted.size());
        for (size_t i = 0; i < fitted.size(); ++i) {
            EXPECT_EQ(c.fitted[i].left, fitted[i].left) << i;
            EXPECT_EQ(c.fitted[i].top, fitted[i].top) << i;
            EXPECT_EQ(c.fitted[i].right, fitted[i].right) << i;
            EXPECT_EQ(c.fitted[i].bottom, fitted[i].bottom) << i;
        }
    }
}

TEST_F(PreviewWndTest, AcrossAllMonitorsThePreviewIsThePlainClockPixelForPixel)
{
    TestPreview preview;
    InstallMonitors(kTwoMonitors);
    PlainClock plain;
    ASSERT_TRUE(preview.Make());
    ASSERT_TRUE(plain.Make());
    Canvas a(kWidth, kHeight, kBlack);
    Canvas b(kWidth, kHeight, kBlack);
    // Also after a round through another choice.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        preview.PaintInto(a);
        plain.PaintInto(b);
        EXPECT_GT(a.Count(kGreen), 50);
        EXPECT_TRUE(a.SamePixels(b));
        EXPECT_EQ(0, a.Count(kOutline));
        preview.SetMode(CClockSettings::kClockOnEveryMonitor);
        preview.SetMode(CClockSettings::kOneClockAcrossMonitors);
        plain.Reapply();
    }
}

TEST_F(PreviewWndTest, EachChoiceShowsTheMonitorsWithTheirClocks)
{
    TestPreview preview;
    InstallMonitors(kTwoMonitors);
    ASSERT_TRUE(preview.Make());
    Canvas whole(kWidth, kHeight, kBlack);
    preview.Settle(whole);
    const CRect plainClock = GreenBounds(whole, CRect(0, 0, kWidth, kHeight));
    ASSERT_FALSE(plainClock.IsRectEmpty());

    const std::vector<CRect> screens = CPreviewWnd::FitMonitors(kTwoMonitors, CRect(0, 0, kWidth, kHeight));
    struct Case {
        CClockSettings::MonitorMode mode;
        bool secondHasClock;
    } cases[] = {{CClockSettings::kClockOnEveryMonitor, true}, {CClockSettings::kMainMonitorOnly, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        preview.SetMode(c.mode);
        Canvas px(kWidth, kHeight, RGB(255, 0, 255));
        preview.Settle(px);
        for (const CRect& screen : screens)
            EXPECT_TRUE(Outlined(px, screen));
        // Only the outlines and the clocks: black everywhere else, the bars
        // above and below the monitors included.
        EXPECT_EQ(0, px.Count(RGB(255, 0, 255)));
        EXPECT_EQ(0, px.CountOther(CRect(0, 0, kWidth, screens[0].top), kBlack));
        EXPECT_EQ(0, px.CountOther(CRect(0, screens[0].bottom, kWidth, kHeight), kBlack));

        // The main monitor's clock: smaller than the plain one, at its monitor's centre, inside it.
        const CRect main = GreenBounds(px, Inside(screens[0]));
        ASSERT_FALSE(main.IsRectEmpty());
        EXPECT_LT(main.Width(), plainClock.Width() * 3 / 4);
        EXPECT_NEAR((main.left + main.right) / 2, (screens[0].left + screens[0].right) / 2, 6);
        EXPECT_NEAR((main.top + main.bottom) / 2, (screens[0].top + screens[0].bottom) / 2, 6);

        const CRect second = GreenBounds(px, Inside(screens[1]));
        if (c.secondHasClock) {
            // The same clock, at the other monitor's centre.
            ASSERT_FALSE(second.IsRectEmpty());
            EXPECT_NEAR(second.Width(), main.Width(), 2);
            EXPECT_NEAR(second.Height(), main.Height(), 2);
            EXPECT_NEAR((second.left + second.right) / 2, (screens[1].left + screens[1].right) / 2, 6);
        } else {
            EXPECT_EQ(0, px.CountOther(Inside(screens[1]), kBlack));
        }
    }
}

TEST_F(PreviewWndTest, WithOneMonitorBothChoicesShowItOutlinedWithOneClock)
{
    // The system's own monitors: Wine shows one here.
    ASSERT_EQ(1, ::GetSystemMetrics(SM_CMONITORS));
    TestPreview preview;
    ASSERT_TRUE(preview.Make());
    CRect primary(0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
    const CRect screen = CPreviewWnd::FitMonitors({primary}, CRect(0, 0, kWidth, kHeight)).at(0);
    std::vector<std::unique_ptr<Canvas>> shown;
    for (auto mode : {CClockSettings::kClockOnEveryMonitor, CClockSettings::kMainMonitorOnly}) {
        preview.SetMode(mode);
        shown.push_back(std::make_unique<Canvas>(kWidth, kHeight, kBlack));
        preview.Settle(*shown.back());
        EXPECT_TRUE(Outlined(*shown.back(), screen));
        EXPECT_GT(shown.back()->Count(Inside(screen), kGreen), 20);
    }
}

TEST_F(PreviewWndTest, TheShownPreviewRedrawsWholeAndLeavesNoOutlineBehind)
{
    TestPreview preview;
    InstallMonitors(kTwoMonitors);
    ASSERT_TRUE(preview.Make(WS_POPUP | WS_VISIBLE));
    ::UpdateWindow(preview.m_hWnd);
    const std::vector<CRect> screens = CPreviewWnd::FitMonitors(kTwoMonitors, CRect(0, 0, kWidth, kHeight));
    // The real timer and the real window: both monitors get their clock on screen.
    preview.SetMode(CClockSettings::kClockOnEveryMonitor);
    auto shows = [&](const std::function<bool(const Canvas&)>& test) {
        bool ok = false;
        PumpMessages(5000, [&] {
            Canvas px(preview.m_hWnd);
            return ok = test(px);
        });
        return ok;
    };
    EXPECT_TRUE(shows([&](const Canvas& px) {
        return Outlined(px, screens[0]) && Outlined(px, screens[1]) && px.Count(Inside(screens[0]), kGreen) > 10 &&
               px.Count(Inside(screens[1]), kGreen) > 10;
    }));
    // Back to one clock: the outlines and the second clock go.
    preview.SetMode(CClockSettings::kOneClockAcrossMonitors);
    EXPECT_TRUE(shows([&](const Canvas& px) { return px.Count(kOutline) == 0 && px.Count(kGreen) > 50; }));
}
