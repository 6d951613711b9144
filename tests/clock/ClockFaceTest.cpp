#include <climits>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <set>

#include "base/Numeric.h"
#include "clock/ClockFace.h"
#include "clock/DateRing.h"
#include "clock/Pi.h"
#include "clock/ReferenceDrawer.h"
#include "framework/GdiObject.h"
#include "framework/ScopedSelect.h"
#include "settings/ClockSettings.h"
#include "support/Canvas.h"
#include "support/CrispFont.h"
#include "support/Fakes.h"
#include "support/HeapCounter.h"

namespace {

// Each colour is pure and differs from the others and from the background, so an exact pixel count
// tells which settings colour drew the ink. The numerals, the hour hand and the minute hand share
// kFace and can't be told apart this way.
constexpr COLORREF kFace = RGB(255, 0, 0);
constexpr COLORREF kDate = RGB(0, 255, 0);
constexpr COLORREF kSecond = RGB(0, 0, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// May be called again on the same settings to replace the font. The assertion leaves only this
// helper when it fails: the calling test records the failure and carries on.
void UseFont(CClockSettings& s, int height)
{
    LOGFONTA lf = CrispLogFont(height);
    ASSERT_TRUE(s.m_pFont->CreateFontIndirect(&lf));
}

// A face drawn on black the way the clock window draws it.
struct Painter {
    Canvas canvas{300, 300, kBlack};
    // A borrowed handle, read once in the constructor along with the face colour. Build a Painter
    // after the last change to the font or colour, and keep the settings alive as long as it
    // draws.
    HGDIOBJ hFont;
    COLORREF crFace;
    explicit Painter(CClockSettings& s) : hFont(s.m_pFont->GetSafeHandle()), crFace(s.m_crFace) {}
    void Draw(CClockFace& face)
    {
        // Clears the previous frame, so pixel counts describe the latest one alone.
        canvas.Fill(kBlack);
        DrawFace(*canvas.dc(), face, hFont, crFace);
    }
};

class ClockFaceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        FakeClock::Install(0, 2004, 2, 5, 3, 0, 0);
        settings.m_crFace = kFace;
        settings.m_crDate = kDate;
        settings.m_crSecondHand = kSecond;
        settings.m_dTrackingSpeed = 1.0;
        settings.m_dRotationSpeed = 0.0;
        UseFont(settings, -16);
    }
    // Declared ahead of settings, so it is constructed before SetUp installs the fake clock and
    // destroyed after the settings are gone.
    ScopedPlatform restore;
    CClockSettings settings;
};

}  // namespace

TEST_F(ClockFaceTest, SizesComeFromTheFontHeight)
{
    // Only the magnitude of the font height matters: 16 and -16 both give a radius of 16 * 2.4 =
    // 38.4, and the ring lies at 1.5 times that, 57.6.
    for (int height : {16, -16}) {
        UseFont(settings, height);
        CClockFace face(settings);
        EXPECT_DOUBLE_EQ(38.4, face.GetRadius());
        EXPECT_EQ(0, face.GetTarget().x);
        EXPECT_EQ(0, face.GetTarget().y);
        EXPECT_EQ(1.0, face.GetTrackingSpeed());
        EXPECT_DOUBLE_EQ(57.6, RingOf(face).GetRadiusX());
        EXPECT_DOUBLE_EQ(57.6, RingOf(face).GetRadiusY());
        EXPECT_DOUBLE_EQ(38.4, NumeralsOf(face).GetRadiusX());
        EXPECT_DOUBLE_EQ(38.4, NumeralsOf(face).GetRadiusY());
        // All three hands space their dots equally, 38.4 / 4.5 = 8.5333 apart; a longer hand
        // simply has more dots.
        for (CClockHand* hand : {&HourHandOf(face), &MinuteHandOf(face), &SecondHandOf(face)})
            EXPECT_NEAR(8.5333, hand->GetSpacing(), 0.0001);
    }
}

TEST_F(ClockFaceTest, TextsAndColoursComeFromTheStringTableAndTheSettings)
{
    struct Case {
        int face;
        const char* numerals;
    } cases[] = {
        {0, "1 2 3 4 5 6 7 8 9 10 11 12"},
        {1, "I II III IV V VI VII VIII IX X XI XII"},
        {-7, "I II III IV V VI VII VIII IX X XI XII"},
    };
    // Face 0 selects Arabic numerals and the other values tried select Roman ones. GetFace still
    // returns the stored number, so -7 is not normalised to 1.
    for (const Case& c : cases) {
        settings.m_nFace = c.face;
        CClockFace face(settings);
        EXPECT_EQ(c.face, face.GetFace());
        EXPECT_EQ(c.numerals, TextOf(NumeralsOf(face), " "));
        EXPECT_EQ("...", TextOf(HourHandOf(face)));
        EXPECT_EQ("....", TextOf(MinuteHandOf(face)));
        EXPECT_EQ(".....", TextOf(SecondHandOf(face)));
        EXPECT_EQ(kFace, NumeralsOf(face).GetColour());
        EXPECT_EQ(kFace, HourHandOf(face).GetColour());
        EXPECT_EQ(kFace, MinuteHandOf(face).GetColour());
        EXPECT_EQ(kSecond, SecondHandOf(face).GetColour());
        EXPECT_EQ(kDate, RingOf(face).GetColour());
    }
}

// The two kinds of ring are told apart by dynamic_cast, since RingOf gives access to either.
// Rotation speed reaches both, while the direction flag is checked at its default for the date and
// switched on for the custom text.
TEST_F(ClockFaceTest, TheRingIsTheDateOrTheCustomText)
{
    settings.m_dRotationSpeed = -0.002;
    {
        CClockFace face(settings);
        auto* date = dynamic_cast<CDateRing*>(&RingOf(face));
        ASSERT_NE(nullptr, date);
        EXPECT_EQ("Thursday, February 05, 2004 ", TextOf(*date));
        EXPECT_EQ(-0.002, date->GetRotationSpeed());
        EXPECT_FALSE(date->IsLeftToRight());
    }
    settings.m_bUseCustomText = TRUE;
    settings.m_strCustomText = " Hello ";
    // Any nonzero BOOL counts as true, so a stored 5 must work like TRUE.
    settings.m_bForceLeftToRight = 5;
    {
        CClockFace face(settings);
        EXPECT_EQ(nullptr, dynamic_cast<CDateRing*>(&RingOf(face)));
        EXPECT_EQ(" Hello ", TextOf(RingOf(face)));  // as typed, no space added
        EXPECT_TRUE(RingOf(face).IsLeftToRight());
        EXPECT_EQ(-0.002, RingOf(face).GetRotationSpeed());
    }
}

// Expected angles are in radians: seconds * pi/30 - 1.575, the same with minutes, and hours * pi/6
// + minutes * pi/360 - 1.575. The constant is a little more than pi/2, hence the small tilt at
// three o'clock. Hours aren't reduced modulo 12, so 12:30 keeps a full 2 pi.
TEST_F(ClockFaceTest, HandAnglesFollowTheLocalTime)
{
    CClockFace face(settings);
    Painter p(settings);
    struct Case {
        int h, m, s;
        double second, minute, hour;
    } cases[] = {
        {3, 0, 0, -1.575, -1.575, -0.0042037},                        // hour hand 0.24 degrees above the horizontal
        {12, 30, 0, -1.575, 1.5666, 2 * g_dPi + g_dPi / 12 - 1.575},  // half past twelve
        {0, 0, 0, -1.575, -1.575, -1.575},
        {23, 59, 59, 4.6035, 4.6035, 10.9826},
    };
    // One face serves all cases, which shows that each draw takes the angles afresh from the
    // clock. At 23:59:59 the minute hand has the same angle as the second hand, because seconds
    // don't move it within the minute.
    for (const Case& c : cases) {
        FakeClock::Install(0, 2004, 2, 5, c.h, c.m, c.s);
        p.Draw(face);
        EXPECT_NEAR(c.second, SecondHandOf(face).GetAngle(), 0.0001) << c.h << ":" << c.m << ":" << c.s;
        EXPECT_NEAR(c.minute, MinuteHandOf(face).GetAngle(), 0.0001) << c.h << ":" << c.m << ":" << c.s;
        EXPECT_NEAR(c.hour, HourHandOf(face).GetAngle(), 0.0001) << c.h << ":" << c.m << ":" << c.s;
    }
}

TEST_F(ClockFaceTest, AnInvalidTimeShowsAsSuchAndTheFaceGoesOn)
{
    FakeClock::s_time.wMonth = 13;
    CClockFace face(settings);
    EXPECT_EQ("Invalid DateTime", TextOf(RingOf(face)));
    Painter p(settings);
    face.SetTarget(CPoint(150, 150));
    p.Draw(face);
    // With an invalid time the hour, minute and second each count as -1 in the angle formulas, so
    // the hands still get finite angles: -1 * pi/30 - 1.575 for the second hand.
    EXPECT_NEAR(-g_dPi / 30 - 1.575, SecondHandOf(face).GetAngle(), 1e-12);
    EXPECT_NEAR(-g_dPi / 30 - 1.575, MinuteHandOf(face).GetAngle(), 1e-12);
    EXPECT_NEAR(-g_dPi / 6 - g_dPi / 360 - 1.575, HourHandOf(face).GetAngle(), 1e-12);
    EXPECT_GT(p.canvas.Count(CRect(0, 0, 300, 300), kDate), 0);

    // The time comes back: the next frame shows the date again.
    FakeClock::s_time.wMonth = 2;
    p.Draw(face);
    EXPECT_EQ("Thursday, February 05, 2004 ", TextOf(RingOf(face)));
}

TEST_F(ClockFaceTest, DrawnOnBlackTheGlyphsAreWhereTheGeometryPutsThem)
{
    CClockFace face(settings);
    face.SetTarget(CPoint(150, 150));
    Painter p(settings);
    p.Draw(face);  // speed 1: every chain lands on the target in one step
    const Canvas& c = p.canvas;

    // Numerals on the circle of 38.4 from the target.
    const std::pair<int, int> places[] = {{2, 188}, {5, 188}, {8, 112}, {11, 112}};
    // The index is the numeral less one: 2 is "3", 5 is "6", 8 is "9" and 11 is "12". The offset
    // 38.4 is truncated to 38 on either side of 150, giving 188 and 112.
    for (auto [i, at] : places) {
        CClockGlyph& g = *NumeralsOf(face).GetGlyphs()[i];
        bool horizontal = i == 2 || i == 8;
        EXPECT_EQ(horizontal ? at : 150, GlyphAccess::X(g)) << g.GetText();
        EXPECT_EQ(horizontal ? 150 : at, GlyphAccess::Y(g)) << g.GetText();
    }
    // 03:00:00: second and minute hand up, hour hand to the right; the
    // second hand's last dot 34 pixels (34.13 truncated) above the target.
    CClockGlyph& tip = *SecondHandOf(face).GetGlyphs()[4];
    EXPECT_EQ(150, GlyphAccess::X(tip));
    EXPECT_EQ(116, GlyphAccess::Y(tip));
    // The hour hand's last dot is two spacings out: 2 * 8.5333 = 17.07, truncated to 17, so x is
    // 150 + 17 = 167.
    EXPECT_EQ(167, GlyphAccess::X(*HourHandOf(face).GetGlyphs()[2]));
    EXPECT_EQ(150, GlyphAccess::Y(*HourHandOf(face).GetGlyphs()[2]));  // -0.07 truncated

    // Each glyph shows its ink in its settings colour inside its drawn box.
    auto inkIn = [&](CClockGlyph& g, COLORREF cr) {
        // The drawn box has its half sizes truncated, so it can be a pixel smaller than the text.
        // Growing it by one keeps edge ink in the count.
        CRect box;
        g.GetRect(&box);
        ::InflateRect(&box, 1, 1);
        return c.Count(box, cr);
    };
    for (const auto& g : NumeralsOf(face).GetGlyphs())
        EXPECT_GT(inkIn(*g, kFace), 0) << g->GetText();
    for (const auto& g : RingOf(face).GetGlyphs()) {
        // A space has no ink to count.
        if (g->GetText() != " ") {
            EXPECT_GT(inkIn(*g, kDate), 0) << g->GetText();
        }
    }
    EXPECT_GT(inkIn(tip, kSecond), 0);
    EXPECT_GT(inkIn(*HourHandOf(face).GetGlyphs()[2], kFace), 0);

    // Nothing but the three colours on black, and all of it within the
    // glyphs' bounds: the update rectangle less its margin.
    std::set<COLORREF> colours;
    // Reads every pixel, so a blended edge colour or a stray background fill would add a fifth
    // colour to the set.
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x)
            colours.insert(c.At(x, y));
    EXPECT_EQ((std::set<COLORREF>{kBlack, kFace, kDate, kSecond}), colours);
    CRect update;
    reference::FaceUpdateRect(face, &update);
    // Shrinking by 99 takes off the margin of 100 but leaves one pixel for ink just outside the
    // truncated boxes.
    CRect bounds = update;
    ::InflateRect(&bounds, -100 + 1, -100 + 1);
    CRect ink = c.BoundsOfOther(kBlack);
    CRect both;
    ::UnionRect(&both, &bounds, &ink);
    // The union equals bounds exactly when the ink adds nothing to it, that is, when all the ink
    // lies inside.
    EXPECT_TRUE(both == bounds) << ink.left << "," << ink.top << "," << ink.right << "," << ink.bottom;
    // The ring is outside the numerals: about 1.5R and a glyph beyond the target.
    EXPECT_LT(ink.left, 150 - 57);
    EXPECT_GT(ink.right, 150 + 57);
}

TEST_F(ClockFaceTest, LaterElementsCoverEarlierOnes)
{
    // At midnight all three hands point the same way: the hour hand's dots
    // lie on the second hand's and are drawn after them.
    FakeClock::Install(0, 2004, 2, 5, 0, 0, 0);
    CClockFace face(settings);
    face.SetTarget(CPoint(150, 150));
    Painter p(settings);
    p.Draw(face);
    auto count = [&](CClockGlyph& g, COLORREF cr) {
        CRect box;
        g.GetRect(&box);
        return p.canvas.Count(box, cr);
    };
    // Dot 1 is 8.53 pixels from the centre on each hand, so at midnight these two glyphs have the
    // same position and box. The count of zero below proves that the second hand's ink is covered
    // completely.
    CClockGlyph& hourDot = *HourHandOf(face).GetGlyphs()[1];
    CClockGlyph& secondDot = *SecondHandOf(face).GetGlyphs()[1];
    EXPECT_EQ(GlyphAccess::X(hourDot), GlyphAccess::X(secondDot));
    EXPECT_EQ(GlyphAccess::Y(hourDot), GlyphAccess::Y(secondDot));
    EXPECT_GT(count(hourDot, kFace), 0);
    EXPECT_EQ(0, count(hourDot, kSecond));
    // Dot 4 exists on the second hand alone: the hour hand ends at dot 2 and the minute hand at
    // dot 3.
    EXPECT_GT(count(*SecondHandOf(face).GetGlyphs()[4], kSecond), 0);  // beyond the other hands
}

TEST_F(ClockFaceTest, UpdateRectIsTheBoundsGrownByAHundred)
{
    CClockFace face(settings);
    // Empty boxes add nothing to the union, so only the two set below count: (100,120,130,180) and
    // (150,100,200,110) join to (100,100,200,180), which grows to (0,0,300,280).
    for (CClockElement* e : ElementsOf(face))
        for (auto& g : e->GetGlyphs())
            GlyphAccess::Drawn(*g) = CRect(0, 0, 0, 0);
    GlyphAccess::Drawn(*MinuteHandOf(face).GetGlyphs()[1]) = CRect(100, 120, 130, 180);
    GlyphAccess::Drawn(*RingOf(face).GetGlyphs()[3]) = CRect(150, 100, 200, 110);
    CRect r;
    reference::FaceUpdateRect(face, &r);
    EXPECT_TRUE(CRect(0, 0, 300, 280) == r);

    // Nothing drawn yet: an empty union, grown.
    CClockFace fresh(settings);
    reference::FaceUpdateRect(fresh, &r);
    EXPECT_TRUE(CRect(-100, -100, 100, 100) == r);
}

TEST_F(ClockFaceTest, AnEmptyCustomTextShowsNoRing)
{
    settings.m_bUseCustomText = TRUE;
    settings.m_strCustomText.clear();
    CClockFace face(settings);
    EXPECT_TRUE(RingOf(face).GetGlyphs().empty());
    face.SetTarget(CPoint(150, 150));
    Painter p(settings);
    p.Draw(face);
    EXPECT_EQ(0, p.canvas.Count(CRect(0, 0, 300, 300), kDate));
    CRect r, expected;
    reference::FaceUpdateRect(face, &r);
    // The expected rectangle is built from the four remaining elements, so an empty ring must
    // neither widen the bounds nor pull them to the origin.
    for (CClockElement* e :
         {static_cast<CClockElement*>(&NumeralsOf(face)), static_cast<CClockElement*>(&HourHandOf(face)),
          static_cast<CClockElement*>(&MinuteHandOf(face)), static_cast<CClockElement*>(&SecondHandOf(face))}) {
        CRect b;
        reference::ElementBounds(*e, &b);
        ::UnionRect(&expected, &expected, &b);
    }
    ::InflateRect(&expected, 100, 100);
    EXPECT_TRUE(expected == r);
    EXPECT_LT(r.right - r.left, 2 * 100 + 2 * 57);  // the numerals, not the ring at 1.5R
}

TEST_F(ClockFaceTest, AFrameAllocatesNothingAndCreatesNoGdiObject)
{
    for (bool custom : {false, true}) {
        FakeClock::Install(1000, 2004, 2, 5, 23, 59, 30);
        settings.m_bUseCustomText = custom;
        settings.m_strCustomText = "Custom text";
        settings.m_bForceLeftToRight = custom;
        settings.m_dTrackingSpeed = 0.5;
        settings.m_dRotationSpeed = -0.001;
        CClockFace face(settings);
        Painter p(settings);
        p.Draw(face);

        // Both counters are read after a first draw, so what construction and the first frame
        // allocate is left out.
        const long heap = HeapAllocations();
        const long gdi = CGdiObject::CreatedCount();
        CRect r;
        for (int frame = 0; frame < 25; ++frame) {
            FakeClock::s_tick += 50;
            // Runs from 30 to 54, so the date and minute stay the same throughout the measured
            // frames.
            FakeClock::s_time.wSecond = static_cast<WORD>(30 + frame);
            face.SetTarget(CPoint(100 + frame * 3, 200 - frame));
            p.Draw(face);
            reference::FaceUpdateRect(face, &r);
        }
        EXPECT_EQ(heap, HeapAllocations()) << custom;
        EXPECT_EQ(gdi, CGdiObject::CreatedCount()) << custom;

        // Midnight: the date ring makes its new text (and only then allocates).
        FakeClock::s_time.wDay = 6;
        FakeClock::s_time.wHour = 0;
        FakeClock::s_time.wMinute = 0;
        FakeClock::s_time.wSecond = 0;
        p.Draw(face);
        // Custom text doesn't depend on the date, so even the change of day must leave the heap
        // count as it was.
        if (custom)
            EXPECT_EQ(heap, HeapAllocations());
        else
            EXPECT_GT(HeapAllocations(), heap);
        EXPECT_EQ(gdi, CGdiObject::CreatedCount()) << custom;
    }
}

TEST_F(ClockFaceTest, AFaceFromAnyStoredSettingsDrawsWithDefinedResults)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();

    // Font height 0: every element collapses onto its chain.
    UseFont(settings, 0);
    {
        CClockFace face(settings);
        EXPECT_EQ(0.0, face.GetRadius());
        face.SetTarget(CPoint(150, 150));
        Painter p(settings);
        p.Draw(face);
        for (const auto& g : NumeralsOf(face).GetGlyphs()) {
            EXPECT_EQ(150, GlyphAccess::X(*g));
            EXPECT_EQ(150, GlyphAccess::Y(*g));
        }
        // The dot spacing follows the radius, so at height 0 even the outermost dot stays on the
        // target.
        EXPECT_EQ(150, GlyphAccess::Y(*SecondHandOf(face).GetGlyphs()[4]));
    }

    // Huge font heights: offsets saturate at the int range.
    for (int height : {INT_MAX, INT_MIN}) {
        LOGFONTA lf{};
        lf.lfHeight = height;
        lstrcpynA(lf.lfFaceName, "Tahoma", LF_FACESIZE);
        CClockSettings huge;
        huge.m_dTrackingSpeed = 1.0;
        huge.m_dRotationSpeed = 0.0;
        ASSERT_TRUE(huge.m_pFont->CreateFontIndirect(&lf));
        CClockFace face(huge);
        // The product is taken in double before fabs; negating INT_MIN as an int would overflow.
        EXPECT_DOUBLE_EQ(std::fabs(height * 2.4), face.GetRadius());
        face.SetTarget(CPoint(150, 150));
        // In its own font (which this platform cannot realise: nothing shows)
        // and in a usable one, whose glyph boxes reach the ends of the range.
        for (CClockSettings* font : {&huge, &settings}) {
            Painter p(*font);
            p.Draw(face);
            // The radius is about 5.15e9, so offsets clamp to the int range. To the right, 150 +
            // INT_MAX must clamp again instead of wrapping; to the left, INT_MIN + 150 still fits
            // and is exact.
            EXPECT_EQ(INT_MAX, GlyphAccess::X(*NumeralsOf(face).GetGlyphs()[2]));
            EXPECT_EQ(INT_MIN + 150, GlyphAccess::X(*NumeralsOf(face).GetGlyphs()[8]));
            EXPECT_EQ(INT_MAX, GlyphAccess::X(*RingOf(face).GetGlyphs()[0]));  // speed 0: glyph 0 at angle 0
        }
        CRect r;
        reference::FaceUpdateRect(face, &r);
        // Half the glyph's width and the margin reach further left than its centre, while the
        // right edge must stay clamped when the margin is added.
        EXPECT_LT(r.left, INT_MIN + 150);
        EXPECT_EQ(INT_MAX, r.right);
    }

    // NaN and infinite speeds.
    struct Case {
        double tracking, rotation;
    } cases[] = {{nan, -0.001}, {inf, -0.001}, {-inf, nan}, {1e308, inf}, {-1e308, -inf}, {0.5, 1e300}};
    for (const Case& c : cases) {
        settings.m_dTrackingSpeed = c.tracking;
        settings.m_dRotationSpeed = c.rotation;
        UseFont(settings, -16);
        CClockFace face(settings);
        face.SetTarget(CPoint(150, 150));
        Painter p(settings);
        CRect r;
        for (int frame = 0; frame < 3; ++frame) {
            FakeClock::s_tick += 50;
            p.Draw(face);
            reference::FaceUpdateRect(face, &r);
            // An overflow that wrapped would turn the rectangle inside out, so ordered edges are
            // checked after every frame.
            EXPECT_LE(r.left, r.right);
            EXPECT_LE(r.top, r.bottom);
        }
        if (std::isnan(c.tracking)) {  // the chain never leaves the origin
            // A NaN position converts to 0, so the numeral "3" shows only its own offset from the
            // origin: 38 across and 0 down.
            EXPECT_EQ(38, GlyphAccess::X(*NumeralsOf(face).GetGlyphs()[2]));
            EXPECT_EQ(0, GlyphAccess::Y(*NumeralsOf(face).GetGlyphs()[2]));
        }
        if (!std::isfinite(c.rotation)) {  // the ring stands on its chain
            // A ring glyph without an offset sits at its chain position, which is the real
            // coordinate plus a half, truncated. Equality therefore means that a non-finite
            // rotation adds nothing.
            for (const auto& g : RingOf(face).GetGlyphs())
                EXPECT_EQ(GlyphAccess::X(*g), TruncateToInt(GlyphAccess::RealX(*g) + 0.5))
                    << c.tracking << " " << c.rotation;
        }
    }

    // A very long custom text is one glyph per character like any other.
    settings.m_dTrackingSpeed = 0.5;
    settings.m_dRotationSpeed = -0.001;
    settings.m_bUseCustomText = TRUE;
    settings.m_bForceLeftToRight = TRUE;
    settings.m_strCustomText.assign(20000, 'x');
    CClockFace face(settings);
    ASSERT_EQ(20000u, RingOf(face).GetGlyphs().size());
    EXPECT_DOUBLE_EQ(360.0 / 20000, RingOf(face).GetDegreesPerGlyph());
    face.SetTarget(CPoint(150, 150));
    Painter p(settings);
    p.Draw(face);
    // At speed 0.5 each glyph goes half way to the integer position of the one before: 75, 38, 19,
    // 10, 5, 3, 2, 1, then 1 for the rest. Most of the ring thus circles a point near the canvas
    // corner after one frame, and the part inside the canvas supplies the ink.
    EXPECT_GT(p.canvas.Count(CRect(0, 0, 300, 300), kDate), 0);
}
