// Each clock of the full-screen window at its own monitor's DPI, given by the
// platform seam (Wine gives every monitor the same one), seen in the
// window's pixels: at 144 DPI a clock is drawn 1.5 times as large as at 96.
#include <algorithm>
#include <climits>
#include <gtest/gtest.h>

#include "support/Canvas.h"
#include "windows/SaverFixture.h"

namespace {

constexpr COLORREF kGreen = RGB(0, 255, 0);

// The primary monitor at s_nPrimaryDpi, every other one at s_nOtherDpi.
UINT s_nPrimaryDpi = 96;
UINT s_nOtherDpi = 96;
UINT FakeMonitorDpi(HMONITOR hMonitor)
{
    return hMonitor == ::MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY) ? s_nPrimaryDpi : s_nOtherDpi;
}

// The bounds of the clock's green within a region of the client area.
CRect GreenBounds(const Canvas& px, const CRect& rc)
{
    CRect b(INT_MAX, INT_MAX, INT_MIN, INT_MIN);
    for (int y = std::max<LONG>(rc.top, 0); y < std::min(rc.bottom, static_cast<LONG>(px.height())); ++y)
        for (int x = std::max<LONG>(rc.left, 0); x < std::min(rc.right, static_cast<LONG>(px.width())); ++x) {
            COLORREF c = px.At(x, y);
            if (GetGValue(c) > 128 && GetRValue(c) == 0 && GetBValue(c) == 0) {
                b.left = std::min<LONG>(b.left, x);
                b.top = std::min<LONG>(b.top, y);
                b.right = std::max<LONG>(b.right, x + 1);
                b.bottom = std::max<LONG>(b.bottom, y + 1);
            }
        }
    return b.left == INT_MAX ? CRect() : b;
}

class MonitorDpiTest : public SaverTest {
protected:
    void SetUp() override
    {
        SaverTest::SetUp();
        for (const char* name : {"Color", "DateColor", "SecondHandColor"})
            SetColourSetting(name, kGreen);
        s_nPrimaryDpi = s_nOtherDpi = 96;
        Platform().MonitorDpi = &FakeMonitorDpi;
    }

    // The sizes of the clocks in the regions (client coordinates), once the
    // clocks have settled: three looks a quarter second apart agree (two
    // alone can meet mid-way when a loaded machine ran no frame between them).
    std::vector<CSize> SettledSizes(TestSaverWnd& w, const std::vector<CRect>& regions)
    {
        std::vector<CSize> last, now;
        int agreeing = 0;
        for (int look = 0; look < 40; ++look) {
            PumpMessages(250);
            Canvas px(w.m_hWnd);
            now.clear();
            for (const CRect& rc : regions) {
                CRect b = GreenBounds(px, rc);
                now.emplace_back(b.Width(), b.Height());
            }
            bool settled = !last.empty() && std::all_of(now.begin(), now.end(), [](CSize s) { return s.cx > 20; });
            for (size_t i = 0; settled && i < now.size(); ++i)
                settled = std::abs(now[i].cx - last[i].cx) <= 2 && std::abs(now[i].cy - last[i].cy) <= 2;
            agreeing = settled ? agreeing + 1 : 0;
            if (agreeing == 2)
                break;
            last = now;
        }
        return now;
    }
    static void ExpectScaled(CSize small, CSize large, double ratio)
    {
        EXPECT_NEAR(static_cast<double>(large.cx) / small.cx, ratio, 0.08 * ratio) << small.cx << " " << large.cx;
        EXPECT_NEAR(static_cast<double>(large.cy) / small.cy, ratio, 0.08 * ratio) << small.cy << " " << large.cy;
    }
};

CRect MonitorClientRect(TestSaverWnd& w, HMONITOR hMonitor)
{
    MONITORINFO mi{};
    mi.cbSize = sizeof mi;
    ::GetMonitorInfoA(hMonitor, &mi);
    CRect rc = mi.rcMonitor;
    ::MapWindowPoints(nullptr, w.m_hWnd, reinterpret_cast<POINT*>(&rc), 2);
    return rc;
}

BOOL CALLBACK CollectMonitor(HMONITOR hMonitor, HDC, LPRECT, LPARAM data)
{
    reinterpret_cast<std::vector<HMONITOR>*>(data)->push_back(hMonitor);
    return TRUE;
}

}  // namespace

// On the one monitor Wine shows here: the clock follows its monitor's DPI,
// across all monitors and on every monitor alike, when the monitor's DPI changes under it.
TEST_F(MonitorDpiTest, TheClockIsDrawnAtItsMonitorsDpi)
{
    for (int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        SetSetting("Monitors", mode);
        s_nPrimaryDpi = 96;
        auto w = CreateSaver();
        ASSERT_TRUE(w);
        FreezeStartTimer(*w);
        const CRect primary = MonitorClientRect(*w, ::MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY));
        CSize at96 = SettledSizes(*w, {primary}).at(0);
        s_nPrimaryDpi = 144;
        w->SendMessage(WM_DISPLAYCHANGE, 32, 0);
        CSize at144 = SettledSizes(*w, {primary}).at(0);
        ExpectScaled(at96, at144, 1.5);
        w->DestroyWindow();
    }
}

// With a clock on every monitor, on two real monitors (the multi-monitor
// bench runs it; with one monitor there is nothing to compare): the clock
// of the 144-DPI monitor is 1.5 times the size of the 96-DPI one's.
TEST_F(MonitorDpiTest, OnTwoMonitorsOfDifferentDpiEachClockHasItsOwnSize)
{
    std::vector<HMONITOR> monitors;
    ::EnumDisplayMonitors(nullptr, nullptr, &CollectMonitor, reinterpret_cast<LPARAM>(&monitors));
    if (monitors.size() < 2)
        GTEST_SKIP() << "one monitor: the multi-monitor bench runs this";
    HMONITOR hPrimary = ::MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
    HMONITOR hOther = monitors[0] == hPrimary ? monitors[1] : monitors[0];

    SetSetting("Monitors", 1);
    s_nPrimaryDpi = 96;
    s_nOtherDpi = 144;
    auto w = CreateSaver();
    ASSERT_TRUE(w);
    FreezeStartTimer(*w);
    std::vector<CSize> sizes = SettledSizes(*w, {MonitorClientRect(*w, hPrimary), MonitorClientRect(*w, hOther)});
    ExpectScaled(sizes.at(0), sizes.at(1), 1.5);

    // And the other way round, after the monitors' DPIs change.
    s_nPrimaryDpi = 144;
    s_nOtherDpi = 96;
    w->SendMessage(WM_DISPLAYCHANGE, 32, 0);
    sizes = SettledSizes(*w, {MonitorClientRect(*w, hPrimary), MonitorClientRect(*w, hOther)});
    ExpectScaled(sizes.at(1), sizes.at(0), 1.5);
    w->DestroyWindow();
}
