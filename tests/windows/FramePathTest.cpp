// The clock window paints from its timer only the pixels a step changes,
// through a kept canvas. These tests hold its screen, frame by frame, against
// two references driven with the same settings, time and pointer: the paint
// path that clears the whole update rectangle of the tick before (which is
// exact once the clock moves less than that rectangle's margin per frame),
// and a redraw of the whole client area (exact always).
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>

#include "clock/ClockFace.h"
#include "clock/OffscreenDC.h"
#include "framework/DC.h"
#include "framework/ScopedSelect.h"
#include "framework/WinApp.h"
#include "settings/ClockSettings.h"
#include "support/Canvas.h"
#include "support/CrispFont.h"
#include "support/Fakes.h"
#include "support/ProfileKey.h"
#include "windows/ClockWnd.h"

namespace {

constexpr int kWidth = 480;
constexpr int kHeight = 360;

class FrameWnd : public CClockWnd {
public:
    FrameWnd() { m_bAutoDelete = FALSE; }
};

// A face drawn into a surface of the window's size by one of the reference paths.
class Reference {
public:
    Reference(const CClockSettings& settings, CPoint target) : m_face(settings), m_surface(kWidth, kHeight, 0)
    {
        m_face.m_ptTarget = target;
        m_hFont = settings.m_pFont ? settings.m_pFont->GetSafeHandle() : nullptr;
        m_crFace = settings.m_crFace;
    }

    // The window's first paint covers the whole client area in both paths.
    void FirstPaint() { Paint(CRect(0, 0, kWidth, kHeight)); }
    // The old tick: the area the clock covered at the tick before is repainted.
    void OldTick()
    {
        CRect area = m_rcUpdate;
        m_face.GetUpdateRect(&m_rcUpdate);
        CRect clipped;
        if (::IntersectRect(&clipped, &area, CRect(0, 0, kWidth, kHeight)))
            Paint(clipped);
    }
    void FullTick() { Paint(CRect(0, 0, kWidth, kHeight)); }

    CClockFace m_face;
    Canvas m_surface;

private:
    void Paint(const CRect& area)
    {
        CDC* target = m_surface.dc();
        target->SetBkColor(RGB(0, 0, 0));
        COffscreenDC canvas(target, &area);
        canvas.SetBkMode(TRANSPARENT);
        canvas.SetBkColor(RGB(0, 0, 0));
        CScopedSelect font(canvas, m_hFont);
        canvas.SetTextColor(m_crFace);
        m_face.Draw(&canvas);
    }

    HGDIOBJ m_hFont;
    COLORREF m_crFace;
    CRect m_rcUpdate;
};

int Differences(const Canvas& a, const Canvas& b)
{
    int n = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            n += a.At(x, y) != b.At(x, y);
    return n;
}

// One frame of a script: where the pointer is (none: it rests) and whether
// the clock has moved little enough since the last big move for the old
// path to be exact.
struct Step {
    bool bMove;
    CPoint pt;
    bool bOldExact;
};

void UseFont(CClockSettings& s, const LOGFONTA& lf)
{
    s.m_pFont->DeleteObject();
    s.m_pFont->CreateFontIndirect(&lf);
}

struct Case {
    const char* name;
    std::function<void(CClockSettings&)> configure;
    // Local time at the first frame; every 20 frames are one second.
    int hour, minute, second;
};

class FramePathTest : public ProfileKeyTest {
protected:
    FramePathTest() : ProfileKeyTest("FramePath") {}
    void SetUp() override
    {
        ProfileKeyTest::SetUp();
        m_app.SetRegistryKey(Company());
    }

    // At rest for the fly-in, a slow circle, at rest, a jump across the
    // window and back to rest.
    static std::vector<Step> Script()
    {
        std::vector<Step> steps;
        const CPoint centre(kWidth / 2, kHeight / 2);
        for (int i = 0; i < 120; ++i)
            steps.push_back({false, {}, false});
        for (int i = 0; i < 30; ++i)
            steps.push_back({false, {}, true});
        for (int i = 0; i <= 120; ++i) {
            double a = i * 3.0 * 3.14159265358979 / 180;
            steps.push_back(
                {true, CPoint(centre.x - 60 + int(60 * std::cos(a)), centre.y + int(60 * std::sin(a))), true});
        }
        for (int i = 0; i < 40; ++i)
            steps.push_back({false, {}, true});
        steps.push_back({true, CPoint(60, 60), false});
        for (int i = 0; i < 40; ++i)
            steps.push_back({false, {}, i >= 30});
        return steps;
    }

    void Run(const Case& c)
    {
        SCOPED_TRACE(c.name);
        ScopedPlatform platform;
        FakeClock::Install(100000, 2024, 5, 10, c.hour, c.minute, c.second);
        SYSTEMTIME start = FakeClock::s_time;

        CClockSettings settings;
        c.configure(settings);
        FrameWnd w;
        ASSERT_TRUE(w.Create(0, "clock", WS_POPUP, CRect(0, 0, kWidth, kHeight), nullptr, 0));
        w.KillTimer(CClockWnd::kAnimationTimer);  // the test gives the ticks
        w.ApplySettings(settings);
        Reference oldPath(settings, w.m_pFace->m_ptTarget);
        Reference full(settings, w.m_pFace->m_ptTarget);

        w.ShowWindow(SW_SHOWNA);
        w.UpdateWindow();
        oldPath.FirstPaint();
        full.FirstPaint();

        int frame = 0, oldCompared = 0;
        for (const Step& s : Script()) {
            ++frame;
            FakeClock::s_tick += 50;
            FakeClock::s_time = AddSeconds(start, frame / 20);
            if (s.bMove) {
                w.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(s.pt.x, s.pt.y));
                oldPath.m_face.m_ptTarget = full.m_face.m_ptTarget = s.pt;
            }
            w.SendMessage(WM_TIMER, CClockWnd::kAnimationTimer);
            w.UpdateWindow();
            oldPath.OldTick();
            full.FullTick();

            Canvas screen(w.m_hWnd);
            ASSERT_EQ(0, Differences(screen, full.m_surface)) << "frame " << frame << " against the whole redraw";
            if (s.bOldExact) {
                ASSERT_EQ(0, Differences(screen, oldPath.m_surface)) << "frame " << frame << " against the old path";
                ++oldCompared;
            }
        }
        EXPECT_GE(oldCompared, 200);
        EXPECT_GT(Canvas(w.m_hWnd).CountOther(CRect(0, 0, kWidth, kHeight), 0), 0) << "the clock is shown";
    }

    static SYSTEMTIME AddSeconds(const SYSTEMTIME& t, int seconds)
    {
        FILETIME ft;
        ::SystemTimeToFileTime(&t, &ft);
        ULARGE_INTEGER u{{ft.dwLowDateTime, ft.dwHighDateTime}};
        u.QuadPart += static_cast<ULONGLONG>(seconds) * 10000000ULL;
        ft = FILETIME{u.LowPart, u.HighPart};
        SYSTEMTIME r;
        ::FileTimeToSystemTime(&ft, &r);
        return r;
    }

    CWinApp m_app{"FramePathTest"};
};

}  // namespace

TEST_F(FramePathTest, DefaultsThroughMidnight)
{
    // The date ring is rebuilt 16 s in: its new glyphs fly in from the origin.
    Run({"defaults", [](CClockSettings&) {}, 23, 59, 44});
}

TEST_F(FramePathTest, CrispFontLeftToRightFadingAndSlowTracking)
{
    Run({"left to right",
         [](CClockSettings& s) {
             LOGFONTA lf = CrispLogFont(-24);
             UseFont(s, lf);
             s.m_bForceLeftToRight = TRUE;
             s.m_dTrackingSpeed = 0.3;
             s.m_crSecondHand = RGB(255, 255, 0);
         },
         10, 9, 30});
}

TEST_F(FramePathTest, SmoothItalicCustomTextWithPrefixTabAndAccentRomanNumerals)
{
    Run({"italic custom text",
         [](CClockSettings& s) {
             LOGFONTA lf{};
             lf.lfHeight = -30;
             lf.lfItalic = TRUE;
             lf.lfWeight = FW_BOLD;
             lstrcpynA(lf.lfFaceName, "Times New Roman", LF_FACESIZE);
             UseFont(s, lf);
             s.m_bUseCustomText = TRUE;
             s.m_strCustomText = "R&D\tcaf\xe9 Wj|";
             s.m_nFace = 1;
             s.m_dTrackingSpeed = 0.7;
         },
         4, 20, 0});
}
