// The clocks kept to their monitors, on a layout of monitors the seam makes
// up (Wine shows one), over a window at the screen's corner so that client
// and screen coordinates agree; and the rule that brings a clock back onto a
// monitor.
#include <gtest/gtest.h>

#include "clock/ClockFace.h"
#include "framework/DC.h"
#include "settings/ClockSettings.h"
#include "support/Fakes.h"
#include "windows/ClockPlacement.h"
#include "windows/MonitorClocks.h"
#include "windows/TimerHost.h"

namespace {

const CRect kPrimary(0, 0, 640, 480);
const CRect kRight(640, 0, 1280, 480);
const CRect kBelow(0, 480, 640, 960);
const CRect kLeft(-800, 0, 0, 600);

class MonitorClocksTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_host.m_hWnd);
        m_settings.m_nMonitors = CClockSettings::kClockOnEveryMonitor;
        Layout({kRight, kBelow});
    }
    // The primary and the others, in the order the system lists them.
    void Layout(const std::vector<CRect>& others)
    {
        std::vector<FakeMonitors::Monitor> monitors{{FakeMonitors::Primary(), kPrimary}};
        for (size_t i = 0; i < others.size(); ++i)
            monitors.push_back({FakeMonitors::Fake(static_cast<int>(i) + 1), others[i]});
        FakeMonitors::Install(monitors);
    }
    void Match(CMonitorClocks& clocks)
    {
        clocks.Match([this] { return m_dc.GetSafeHdc(); }, 0);
    }
    static CPoint Target(CMonitorClocks& clocks, size_t i) { return clocks.View(i, nullptr).Face().GetTarget(); }

    ScopedPlatform m_platform;
    TimerHost m_host;
    CClockSettings m_settings;
    CClientDC m_dc{&m_host};
};

}  // namespace

TEST_F(MonitorClocksTest, EachOtherMonitorGetsAClockThatStaysWhileItsMonitorDoes)
{
    CMonitorClocks clocks(m_host, m_settings);
    clocks.Start();
    ASSERT_TRUE(clocks.KeepsToMonitors());
    Match(clocks);
    ASSERT_EQ(2u, clocks.Count());
    EXPECT_EQ(kRight, clocks.View(0, nullptr).GetArea());
    EXPECT_EQ(kRight.CenterPoint(), Target(clocks, 0));
    EXPECT_EQ(kBelow.CenterPoint(), Target(clocks, 1));
    HGDIOBJ hFont = nullptr;
    clocks.View(1, &hFont);
    EXPECT_EQ(m_settings.m_pFont->GetSafeHandle(), hFont) << "at 96 DPI the settings font itself";

    // The right-hand monitor goes and one comes on the left, listed before
    // the one below: the clock below keeps its place, the other one moves.
    CClockView* below = &clocks.View(1, nullptr);
    below->Face().SetTarget(CPoint(100, 600));
    Layout({kLeft, kBelow});
    Match(clocks);
    ASSERT_EQ(2u, clocks.Count());
    EXPECT_EQ(below, &clocks.View(1, nullptr));
    EXPECT_EQ(CPoint(100, 600), Target(clocks, 1));
    EXPECT_EQ(kLeft, clocks.View(0, nullptr).GetArea());
    EXPECT_EQ(kLeft.CenterPoint(), Target(clocks, 0));

    // The pointer on one monitor draws that monitor's clock; the others go home.
    CClockFace own(m_settings);
    clocks.FollowPointer(own, CPoint(-100, 50));
    EXPECT_EQ(CPoint(-100, 50), Target(clocks, 0));
    EXPECT_EQ(kBelow.CenterPoint(), Target(clocks, 1));
    EXPECT_EQ(kPrimary.CenterPoint(), own.GetTarget());

    // The same monitor listed twice gets one clock; with the primary alone there are none.
    Layout({kBelow, kBelow});
    Match(clocks);
    EXPECT_EQ(1u, clocks.Count());
    Layout({});
    Match(clocks);
    EXPECT_EQ(0u, clocks.Count());
}

TEST_F(MonitorClocksTest, OnlyAClockOnEveryMonitorMakesClocksOfTheirOwn)
{
    struct Case {
        CClockSettings::MonitorMode mode;
        bool keeps;
        size_t count;
    } cases[] = {
        {CClockSettings::kOneClockAcrossMonitors, false, 0},
        {CClockSettings::kMainMonitorOnly, true, 0},
        {CClockSettings::kClockOnEveryMonitor, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        m_settings.m_nMonitors = c.mode;
        CMonitorClocks clocks(m_host, m_settings);
        clocks.Start();
        EXPECT_EQ(c.keeps, clocks.KeepsToMonitors());
        Match(clocks);
        EXPECT_EQ(c.count, clocks.Count());
    }
}

TEST(ClockPlacement, AClockLeavingItsMonitorComesBackInsideItsEdges)
{
    CClockSettings settings;
    CClockFace face(settings);
    const int inset = static_cast<int>(2 * face.GetRadius());
    ASSERT_GT(inset, 5);
    const CRect monitor(0, 0, 800, 600);
    struct Case {
        const char* what;
        CRect monitor;
        CPoint target;
        CRect ink;
        CPoint expected;
    } cases[] = {
        {"wholly inside stays", monitor, {400, 300}, {350, 250, 450, 350}, {400, 300}},
        {"inside up to the last pixel stays", monitor, {799, 599}, {}, {799, 599}},
        {"a target one past the edge comes in", monitor, {800, 300}, {}, {800 - inset, 300}},
        {"the ink off the edge brings the target in", monitor, {10, 300}, {-40, 250, 60, 350}, {inset, 300}},
        {"far off comes to the corner", monitor, {5000, -5000}, {}, {800 - inset, inset}},
        {"a monitor too small for the clock: its centre", CRect(100, 100, 110, 110), {0, 0}, {}, {105, 105}},
    };
    for (const Case& c : cases) {
        face.SetTarget(c.target);
        ClockPlacement::KeepOn(face, c.ink, c.monitor);
        EXPECT_EQ(c.expected, face.GetTarget()) << c.what;
    }
}
