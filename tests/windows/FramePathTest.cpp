// The clock window paints from its timer only the pixels a step changes,
// through a kept canvas. These tests hold its screen, frame by frame, against
// two references driven with the same settings, time and pointer: the paint
// path that clears the whole update rectangle of the tick before (which is
// exact once the clock moves less than that rectangle's margin per frame),
// and a redraw of the whole client area (exact always).
#include <cmath>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>

#include "clock/ClockFace.h"
#include "clock/ReferenceDrawer.h"
#include "framework/DC.h"
#include "framework/OffscreenDC.h"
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
        m_face.SetTarget(target);
        m_hFont = settings.m_pFont ? settings.m_pFont->GetSafeHandle() : nullptr;
        m_crFace = settings.m_crFace;
    }

    // The window's first paint covers the whole client area in both paths.
    void FirstPaint() { Paint(CRect(0, 0, kWidth, kHeight)); }
    // The old tick: the area the clock covered at the tick before is repainted.
    void OldTick()
    {
        CRect area = m_rcUpdate;
        reference::FaceUpdateRect(m_face, &m_rcUpdate);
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
        canvas.SetBkColor(RGB(0, 0, 0));
        DrawFace(canvas, m_face, m_hFont, m_crFace);
    }

    HGDIOBJ m_hFont;
    COLORREF m_crFace;
    CRect m_rcUpdate;
};

int Differences(const Canvas& a, const Canvas& b)
{
    if (a.SamePixels(b))
        return 0;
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
        Reference oldPath(settings, ClockWndAccess::Face(w)->GetTarget());
        Reference full(settings, ClockWndAccess::Face(w)->GetTarget());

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
                oldPath.m_face.SetTarget(s.pt);
                full.m_face.SetTarget(s.pt);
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

    static SYSTEMTIME AddSeconds(const SYSTEMTIME& t, int seconds) { return AddMilliseconds(t, seconds * 1000LL); }
    static SYSTEMTIME AddMilliseconds(const SYSTEMTIME& t, long long ms)
    {
        FILETIME ft;
        ::SystemTimeToFileTime(&t, &ft);
        ULARGE_INTEGER u{{ft.dwLowDateTime, ft.dwHighDateTime}};
        u.QuadPart += static_cast<ULONGLONG>(ms) * 10000ULL;
        ft = FILETIME{u.LowPart, u.HighPart};
        SYSTEMTIME r;
        ::FileTimeToSystemTime(&ft, &r);
        return r;
    }

    // The window's own timer, as the system would deliver it on the tick
    // counts the test steps through: each setting starts its period anew.
    struct TimerDouble {
        unsigned nSets = ~0u;
        DWORD dwDue = 0;
        // The timer's messages due by the tick count now.
        int Fire(FrameWnd& w)
        {
            int n = 0;
            for (;;) {
                const CClockWnd::TickTimer& t = ClockWndAccess::Tick(w);
                if (t.pace == CClockWnd::Pace::Paused)
                    return n;
                if (t.nSets != nSets) {
                    nSets = t.nSets;
                    dwDue = t.dwSetAt + t.nPeriod;
                }
                if (static_cast<LONG>(FakeClock::s_tick - dwDue) < 0)
                    return n;
                w.SendMessage(WM_TIMER, CClockWnd::kAnimationTimer);
                ++n;
                if (ClockWndAccess::Tick(w).nSets == nSets)
                    dwDue += ClockWndAccess::Tick(w).nPeriod;
            }
        }
    };

    // Every glyph of the two faces at the same real position, bit for bit.
    static bool SameModel(const CClockFace& a, const CClockFace& b)
    {
        const auto ea = ElementsOf(a);
        const auto eb = ElementsOf(b);
        for (int i = 0; i < 5; ++i) {
            if (ea[i]->GetGlyphs().size() != eb[i]->GetGlyphs().size())
                return false;
            for (size_t g = 0; g < ea[i]->GetGlyphs().size(); ++g) {
                CClockGlyph& x = *ea[i]->GetGlyphs()[g];
                CClockGlyph& y = *eb[i]->GetGlyphs()[g];
                if (std::memcmp(&GlyphAccess::RealX(x), &GlyphAccess::RealX(y), sizeof GlyphAccess::RealX(x)) ||
                    std::memcmp(&GlyphAccess::RealY(x), &GlyphAccess::RealY(y), sizeof GlyphAccess::RealY(x)))
                    return false;
            }
        }
        return true;
    }

    // A still clock (the ring does not turn) on its own timer, against a
    // whole redraw that steps every frame: the same pixels every frame and,
    // whenever the window steps, the same model. Pointer moves come half a
    // frame before the frame that shows them. Returns the ticks per phase.
    void RunResting(const Case& c, const std::vector<Step>& script, std::vector<int>* pTicks)
    {
        SCOPED_TRACE(c.name);
        ScopedPlatform platform;
        FakeClock::Install(100000, 2024, 5, 10, c.hour, c.minute, c.second);
        const DWORD t0 = FakeClock::s_tick;
        const SYSTEMTIME start = FakeClock::s_time;
        auto at = [&](long long ms) {
            FakeClock::s_tick = t0 + static_cast<DWORD>(ms);
            FakeClock::s_time = AddMilliseconds(start, ms);
        };

        CClockSettings settings;
        c.configure(settings);
        FrameWnd w;
        ASSERT_TRUE(w.Create(0, "clock", WS_POPUP, CRect(0, 0, kWidth, kHeight), nullptr, 0));
        w.ApplySettings(settings);
        Reference full(settings, ClockWndAccess::Face(w)->GetTarget());
        w.ShowWindow(SW_SHOWNA);
        w.UpdateWindow();
        full.FirstPaint();

        TimerDouble timer;
        int frame = 0;
        pTicks->assign(1, 0);
        bool resting = false;
        for (const Step& s : script) {
            ++frame;
            if (s.bMove) {
                at(frame * 50LL - 25);
                w.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(s.pt.x, s.pt.y));
                full.m_face.SetTarget(s.pt);
                // A new phase of the script starts whenever the pointer moves after a rest.
                if (resting)
                    pTicks->push_back(0);
            }
            resting = !s.bMove;
            at(frame * 50LL);
            const int ticks = timer.Fire(w);
            ASSERT_LE(ticks, 1) << "frame " << frame;
            pTicks->back() += ticks;
            if (s.bMove) {
                ASSERT_EQ(1, ticks) << "frame " << frame << ": the pointer wakes the clock on this frame";
            }
            w.UpdateWindow();
            full.FullTick();
            if (ticks) {
                ASSERT_TRUE(SameModel(*ClockWndAccess::Face(w), full.m_face)) << "frame " << frame;
            }

            Canvas screen(w.m_hWnd);
            ASSERT_EQ(0, Differences(screen, full.m_surface)) << "frame " << frame << " against the whole redraw";
        }
        ASSERT_TRUE(SameModel(*ClockWndAccess::Face(w), full.m_face));
        EXPECT_GT(Canvas(w.m_hWnd).CountOther(CRect(0, 0, kWidth, kHeight), 0), 0) << "the clock is shown";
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

namespace {

// Rests of 30 s (600 frames) between a fly-in, a short stroke of the
// pointer and a jump across the window.
std::vector<Step> RestingScript()
{
    std::vector<Step> steps(600, Step{false, {}, false});
    for (int i = 0; i <= 20; ++i)
        steps.push_back({true, CPoint(200 + 2 * i, 150 + i), false});
    steps.insert(steps.end(), 600, Step{false, {}, false});
    steps.push_back({true, CPoint(90, 80), false});
    steps.insert(steps.end(), 600, Step{false, {}, false});
    return steps;
}

}  // namespace

TEST_F(FramePathTest, StillClockRestsBetweenSecondsAndWakesOnTheBeatThroughMidnight)
{
    // Midnight falls in the second rest: the new date's glyphs fly in and
    // the clock runs every frame until they have settled again.
    std::vector<int> ticks;
    RunResting({"still", [](CClockSettings& s) { s.m_dRotationSpeed = 0; }, 23, 59, 15}, RestingScript(), &ticks);
    ASSERT_EQ(3u, ticks.size());
    // Each 30 s phase (600 frames): the settling at 20 frames a second (about
    // two seconds here), then one frame a second for the second hand.
    for (int n : ticks) {
        EXPECT_LT(n, 130) << "the clock rests once it has settled";
        EXPECT_GE(n, 30) << "one frame a second at least";
    }
}

TEST_F(FramePathTest, StillLeftToRightRingWithSlowTrackingRests)
{
    // The slowest easing moves glyphs by whole pixels for about 15 s, and by
    // fractions of one for many more: those are skipped while resting and
    // taken unseen when it wakes.
    std::vector<int> ticks;
    RunResting({"still left to right",
                [](CClockSettings& s) {
                    UseFont(s, CrispLogFont(-24));
                    s.m_dRotationSpeed = 0;
                    s.m_bForceLeftToRight = TRUE;
                    s.m_dTrackingSpeed = 0.1;
                },
                10, 9, 30},
               RestingScript(), &ticks);
    ASSERT_EQ(3u, ticks.size());
    for (int n : ticks)
        EXPECT_LT(n, 450) << "the clock rests once nothing on screen moves";
}

namespace {

// A large font turned by 30 degrees: its glyphs' changed areas are those of
// turned boxes, and the ring's box is most of the window.
LOGFONTA LargeTurnedFont()
{
    LOGFONTA lf{};
    lf.lfHeight = -72;
    lf.lfEscapement = lf.lfOrientation = 300;
    lstrcpynA(lf.lfFaceName, "Tahoma", LF_FACESIZE);
    return lf;
}

}  // namespace

TEST_F(FramePathTest, LargeTurnedFontWithTheRingTurning)
{
    Run({"large turned font", [](CClockSettings& s) { UseFont(s, LargeTurnedFont()); }, 8, 0, 50});
}

TEST_F(FramePathTest, SlowlyTurningRingsSleepThroughFramesThatChangeNoPixel)
{
    // A ring turning once in hours moves its glyphs by a pixel now and then:
    // the frames between are not drawn, and every drawn one is the one a
    // clock stepping every frame draws, in both modes of the ring. (A turned
    // font is left out here: where its glyphs fall on pixels depends on the
    // drawing origin under Wine, so that a rectangle painted alone can differ
    // by a pixel from the same glyphs drawn over the whole window.)
    const Case cases[] = {
        {"slowly turning", [](CClockSettings& s) { s.m_dRotationSpeed /= 500; }, 10, 9, 30},
        {"slowly turning left to right in a large font",
         [](CClockSettings& s) {
             LOGFONTA lf = LargeTurnedFont();
             lf.lfEscapement = lf.lfOrientation = 0;
             UseFont(s, lf);
             s.m_dRotationSpeed /= 500;
             s.m_bForceLeftToRight = TRUE;
         },
         23, 59, 40},
    };
    for (const Case& c : cases) {
        std::vector<int> ticks;
        RunResting(c, RestingScript(), &ticks);
        ASSERT_EQ(3u, ticks.size());
        for (int n : ticks)
            EXPECT_LT(n, 450) << "frames that change no pixel are slept through";
    }
}
