// A clock whose glyphs are too large for the rasteriser's kept bitmaps is
// drawn as outlines every frame; after such a frame the next waits until its
// cost has been matched many times over. Ordinary clocks are never held back.
#include <gtest/gtest.h>

#include "framework/WinApp.h"
#include "settings/ClockSettings.h"
#include "support/CrispFont.h"
#include "support/Fakes.h"
#include "support/ProfileKey.h"
#include "windows/ClockWnd.h"

namespace {

class CountingClockWnd : public CClockWnd {
public:
    CountingClockWnd() { m_bAutoDelete = FALSE; }
    void DrawClock(CDC* pDC) override
    {
        ++drawn;
        CClockWnd::DrawClock(pDC);
    }
    int drawn = 0;
};

class FrameBudgetTest : public ProfileKeyTest {
protected:
    FrameBudgetTest() : ProfileKeyTest("FrameBudget") {}
    void SetUp() override
    {
        ProfileKeyTest::SetUp();
        m_app.SetRegistryKey(Company());
        FakeClock::Install(500000, 2026, 12, 25, 10, 20, 30);
    }
    // A tick with the pointer moved first, so that the clock has somewhere to go.
    static void Tick(CountingClockWnd& w, int n)
    {
        w.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(100 + 7 * n, 80 + 5 * n));
        w.SendMessage(WM_TIMER, CClockWnd::kAnimationTimer);
    }

    ScopedPlatform m_platform;
    CWinApp m_app{"FrameBudget"};
};

TEST_F(FrameBudgetTest, OutlinedFramesWaitOnTheirCostOthersNever)
{
    struct Case {
        const char* name;
        LONG height, escapement;
        bool outlined;
    };
    // Each applied to the same window: a new face starts with a fresh budget.
    const Case cases[] = {
        {"huge and turned", -2048, 450, true},
        {"largest the chooser gives, turned", -96, 2121, false},
        {"huge", -1500, 0, true},
    };
    CountingClockWnd w;
    ASSERT_TRUE(w.Create(0, "budget", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CClockSettings settings;
        LOGFONTA lf = CrispLogFont(c.height);
        lf.lfEscapement = lf.lfOrientation = c.escapement;
        settings.m_pFont->DeleteObject();
        ASSERT_TRUE(settings.m_pFont->CreateFontIndirect(&lf));
        w.ApplySettings(settings);
        w.drawn = 0;
        Tick(w, 0);
        ASSERT_EQ(1, w.drawn);
        // At once again, and again: an ordinary clock draws each frame.
        for (int n = 1; n <= 4; ++n)
            Tick(w, n);
        EXPECT_EQ(c.outlined ? 1 : 5, w.drawn);
        // However long the frame took, the wait ends within two seconds.
        FakeClock::s_tick += 2001;
        Tick(w, 5);
        EXPECT_EQ(c.outlined ? 2 : 6, w.drawn);
    }
    w.DestroyWindow();
}

}  // namespace
