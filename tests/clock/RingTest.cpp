#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <utility>
#include <vector>

#include "clock/ClockHand.h"
#include "clock/DateRing.h"
#include "clock/Pi.h"
#include "clock/ReferenceDrawer.h"
#include "clock/RotatingTextRing.h"
#include "clock/TextRing.h"
#include "framework/ScopedSelect.h"
#include "framework/Unicode.h"
#include "support/Canvas.h"
#include "support/CrispFont.h"
#include "support/Fakes.h"

namespace {

using Offsets = std::vector<std::pair<int, int>>;

// Asks the element for each offset instead of reading the glyph's own position, so the result
// needs no Track or drawing beforehand. The pairs keep glyph order, which the tests index by.
Offsets OffsetsOf(CClockElement& e)
{
    Offsets out;
    for (auto& g : e.GetGlyphs())
        out.emplace_back(e.GetX(g.get()), e.GetY(g.get()));
    return out;
}

}  // namespace

TEST(TextRing, NumeralsSitEveryThirtyDegreesFromOneOClock)
{
    // Glyph i stands at -1.0471 + i x 30 degrees. For "3", i = 2 gives about 0.0001 radians, so x
    // is just under 38.4 and truncates to 38, while y is far below one pixel and becomes 0.
    CTextRing ring("1|2|3|4|5|6|7|8|9|10|11|12", 0, "|", 38.4, 38.4);
    ASSERT_EQ(12u, ring.GetGlyphs().size());
    EXPECT_EQ(30.0, ring.GetDegreesPerGlyph());
    EXPECT_EQ(-1.0471, ring.GetStartAngleX());
    EXPECT_EQ(-1.0471, ring.GetStartAngleY());
    Offsets o = OffsetsOf(ring);
    // Screen y grows downwards, so "6" has a positive y and "12" a negative one.
    EXPECT_EQ(std::make_pair(38, 0), o[2]);    // "3" right
    EXPECT_EQ(std::make_pair(0, 38), o[5]);    // "6" down
    EXPECT_EQ(std::make_pair(-38, 0), o[8]);   // "9" left
    EXPECT_EQ(std::make_pair(0, -38), o[11]);  // "12" up
    // Truncation toward zero on both sides of the centre.
    EXPECT_EQ(std::make_pair(19, -33), o[0]);  // 19.2, -33.25
    EXPECT_EQ(std::make_pair(-19, 33), o[6]);  // -19.2, 33.25

    // The start angle is -1.0471 exactly: at radius 1000, sin(-pi/3) would
    // give -866.03 and so -866.
    CTextRing wide("1|2|3|4|5|6|7|8|9|10|11|12", 0, "|", 1000, 1000);
    // sin(-1.0471) x 1000 is about -865.98, which truncates to -865; the large radius makes the
    // fourth decimal of the start angle visible.
    EXPECT_EQ(-865, wide.GetY(wide.GetGlyphs()[0].get()));

    CTextRing four("ABCD", 0, "", 10, 10);
    EXPECT_EQ(90.0, four.GetDegreesPerGlyph());
}

TEST(TextRing, OutOfRangeRadiiStayDefined)
{
    // Converting a double beyond the range of int is undefined in C++, so the offset has to be
    // limited first: too large gives INT_MAX, too small INT_MIN.
    CTextRing huge("ABCD", 0, "", 1e300, -std::numeric_limits<double>::infinity());
    Offsets o = OffsetsOf(huge);
    EXPECT_EQ(INT_MAX, o[1].first);   // cos(0.52) * 1e300
    EXPECT_EQ(INT_MIN, o[1].second);  // sin(0.52) * -inf
    // NaN lies on neither side of the range, so it cannot be clamped to an end and is expected as
    // 0.
    CTextRing nan("AB", 0, "", std::numeric_limits<double>::quiet_NaN(), 0);
    EXPECT_EQ(0, nan.GetX(nan.GetGlyphs()[0].get()));
}

TEST(ClockHand, DotsLieAlongTheRayTruncatedTowardZero)
{
    // Dot i lies i x 8.5 from the centre: 8.5 gives 8, 25.5 gives 25. Truncating each product
    // matters, since adding up a truncated step of 8 would put the last dot at 32 instead of 34.
    CClockHand hand(".....", 0, "", 8.5);
    EXPECT_EQ(0.0, hand.GetAngle());
    EXPECT_EQ((Offsets{{0, 0}, {8, 0}, {17, 0}, {25, 0}, {34, 0}}), OffsetsOf(hand));

    // Upwards the same distances are negative, and -8.5 must become -8. Rounding down would give
    // -9 and make the hand's length depend on its direction.
    hand.SetAngle(-g_dPi / 2);  // straight up
    EXPECT_EQ((Offsets{{0, 0}, {0, -8}, {0, -17}, {0, -25}, {0, -34}}), OffsetsOf(hand));

    CClockHand wide("..", 0, "", 38.99);
    EXPECT_EQ(38, OffsetsOf(wide)[1].first);
    wide.SetAngle(g_dPi);
    EXPECT_EQ(-38, OffsetsOf(wide)[1].first);

    // Glyph 0 stays on its chain position whatever the angle or spacing.
    CClockHand odd("..", 0, "", std::numeric_limits<double>::infinity());
    // The NaN angle makes glyph 1's product NaN, and that must end as 0 like any other NaN offset.
    odd.SetAngle(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ((Offsets{{0, 0}, {0, 0}}), OffsetsOf(odd));
}

TEST(RotatingTextRing, SetTextPairsEachCharacterWithItsMirror)
{
    CRotatingTextRing ring(0, 10, 10);
    EXPECT_FALSE(ring.IsLeftToRight());
    EXPECT_EQ(0.0, ring.GetRotationSpeed());
    ring.SetText("ABCD");
    ASSERT_EQ(4u, ring.GetGlyphs().size());
    EXPECT_EQ(90.0, ring.GetDegreesPerGlyph());
    // Each entry holds a glyph's own character and then its alternate, the one at n - 1 - i. For
    // "ABCD", glyph 1 is "B" and pairs with index 2, "C".
    const char* pairs[] = {"AD", "BC", "CB", "DA"};
    for (int i = 0; i < 4; ++i) {
        // The ring hands out its glyphs by their base type; the alternate text is reached through
        // CFlipGlyph, so the cast also checks the type that was built.
        auto* g = dynamic_cast<CFlipGlyph*>(ring.GetGlyphs()[i].get());
        ASSERT_NE(nullptr, g);
        EXPECT_EQ(i, g->GetIndex());
        EXPECT_EQ(std::string(1, pairs[i][0]), g->GetText());
        EXPECT_EQ(std::string(1, pairs[i][1]), *g->GetAltText());
    }

    CRotatingTextRing empty(0, 10, 10);
    empty.SetText("");
    EXPECT_TRUE(empty.GetGlyphs().empty());

    // Spaces and odd bytes are characters like any other.
    CRotatingTextRing bytes(0, 10, 10);
    // SetText makes one glyph per byte, hence 360 / 3 = 120 degrees. The byte E9 alone is not
    // valid UTF-8 and must still count as a character.
    bytes.SetText(std::string("a \xE9", 3));
    EXPECT_EQ(3u, bytes.GetGlyphs().size());
    EXPECT_EQ(120.0, bytes.GetDegreesPerGlyph());
}

TEST(RotatingTextRing, StartAngleFollowsTheTickCount)
{
    // The tick is static and so shared between tests, which is why the guard is declared before
    // the fake clock is installed.
    ScopedPlatform restore;
    FakeClock::Install(0, 2004, 2, 5, 12, 0, 0);
    CRotatingTextRing ring(0, 1000, 1000);
    ring.SetText("AB");
    // Speed 0: glyph 0 stands to the right of the centre.
    FakeClock::s_tick = 123456;
    // With speed 0 the large tick has no effect; two glyphs are 180 degrees apart, so the second
    // stands opposite the first.
    EXPECT_EQ(std::make_pair(1000, 0), OffsetsOf(ring)[0]);
    EXPECT_EQ(std::make_pair(-1000, 0), OffsetsOf(ring)[1]);

    // The speed is in radians per millisecond: -0.001 x 1000 ticks = -1 radian. The ring works the
    // angle out on each request, so changing the tick alone turns it. A negative angle goes up the
    // screen, counterclockwise.
    ring.SetRotationSpeed(-0.001);
    FakeClock::s_tick = 0;
    EXPECT_EQ(0.0, ring.GetStartAngleX());
    FakeClock::s_tick = 1000;
    EXPECT_DOUBLE_EQ(-1.0, ring.GetStartAngleX());
    EXPECT_DOUBLE_EQ(-1.0, ring.GetStartAngleY());
    EXPECT_EQ(std::make_pair(540, -841), OffsetsOf(ring)[0]);  // cos 1 = 0.5403, sin 1 = 0.8415
    FakeClock::s_tick = 3000;
    EXPECT_DOUBLE_EQ(-3.0, ring.GetStartAngleX());
    // The tick count is unsigned: its top is 49.7 days, not -1 ms.
    FakeClock::s_tick = 0xFFFFFFFFu;
    // 4294967295 x -0.001 = -4294967.295. Read as a signed number the tick would be -1 and the
    // angle +0.001.
    EXPECT_DOUBLE_EQ(-4294967.295, ring.GetStartAngleX());

    // Out-of-range speeds give defined offsets.
    ring.SetRotationSpeed(std::numeric_limits<double>::quiet_NaN());
    // A NaN or infinite speed makes the angle non-finite; its sine and cosine are then NaN, and
    // the offsets fall to 0. The tick is still at its maximum here, so the infinite speed is not
    // multiplied by 0.
    EXPECT_EQ(std::make_pair(0, 0), OffsetsOf(ring)[0]);
    ring.SetRotationSpeed(std::numeric_limits<double>::infinity());
    EXPECT_EQ(std::make_pair(0, 0), OffsetsOf(ring)[0]);
}

TEST(RotatingTextRing, TrackRemembersTheTarget)
{
    CRotatingTextRing ring(0, 10, 10);
    ring.SetText("AB");
    // A factor of 1.0 takes the glyphs all the way to the target in one call. Track leaves the
    // ring offset out: glyph 1 reads 40, not 40 - 10 = 30. The offset comes in when the ring is
    // placed for drawing.
    ring.Track(CPoint(40, -7), 1.0);
    EXPECT_EQ(40, ring.GetTarget().x);
    EXPECT_EQ(-7, ring.GetTarget().y);
    EXPECT_EQ(40, GlyphAccess::X(*ring.GetGlyphs()[1]));
}

TEST(RotatingTextRing, ScaleColourTruncatesEachChannel)
{
    // Channels are cut, not rounded: 255 x 0.5 = 127.5 gives 127, and 10 x 0.999 = 9.99 gives 9. A
    // NaN factor must give black.
    struct Case {
        COLORREF in;
        double f;
        COLORREF out;
    } cases[] = {
        {RGB(255, 0, 0), 0.5, RGB(127, 0, 0)},
        {RGB(255, 128, 3), 0.5, RGB(127, 64, 1)},
        {RGB(10, 20, 30), 0.0, RGB(0, 0, 0)},
        {RGB(10, 20, 30), 0.999, RGB(9, 19, 29)},
        {0xFF0000FFu, 1.0, RGB(255, 0, 0)},  // the fourth byte is dropped
        {RGB(10, 20, 30), std::numeric_limits<double>::quiet_NaN(), RGB(0, 0, 0)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.out, CRotatingTextRing::ScaleColour(c.in, c.f)) << std::hex << c.in << " * " << c.f;
}

namespace {

// One glyph drawn left to right at a given place relative to the target, on
// a grey ground so that black text shows.
struct LeftToRightShot {
    COLORREF ground = RGB(64, 64, 64);
    Canvas canvas{200, 200, RGB(64, 64, 64)};
    CrispFont font{16};
    CScopedSelect selected{*canvas.dc(), font};
    LeftToRightShot() { canvas.dc()->SetBkMode(TRANSPARENT); }
    // Draws the glyph "I" (mirror "W") at target + (dx, dy) and returns
    // the colour of its ink and how many pixels it inked.
    std::pair<COLORREF, int> Draw(int dx, int dy, COLORREF colour)
    {
        canvas.Fill(ground);
        CRotatingTextRing ring(colour, 10, 10);
        ring.Track(CPoint(100, 100), 0.0);  // no glyphs: only the centre is taken
        CFlipGlyph glyph(0, "I", "W");
        GlyphAccess::X(glyph) = 100 + dx;
        GlyphAccess::Y(glyph) = 100 + dy;
        canvas.dc()->SetTextColor(RGB(1, 2, 3));
        reference::DrawLeftToRight(canvas.canvas(), ring, glyph);
        CRect all(0, 0, 200, 200);
        COLORREF seen = ground;
        for (int y = 0; y < 200 && seen == ground; ++y)
            for (int x = 0; x < 200 && seen == ground; ++x)
                seen = canvas.At(x, y);
        int n = canvas.CountOther(all, ground);
        EXPECT_EQ(n, canvas.Count(all, seen)) << "one colour only";
        return {seen, n};
    }
};

}  // namespace

TEST(RotatingTextRing, LeftToRightFadesAtTheHorizontalAndMirrorsBelow)
{
    LeftToRightShot shot;
    const int inkI = InkOfText(shot.font, "I");
    const int inkW = InkOfText(shot.font, "W");
    // The ink count is the only sign of which character was drawn, so the two counts have to
    // differ.
    ASSERT_NE(inkI, inkW);
    const COLORREF red = RGB(255, 0, 0);
    struct Case {
        int dx, dy;
        COLORREF colour;
        bool alternate;
        const char* where;
    } cases[] = {
        {60, 0, RGB(0, 0, 0), false, "deg 0: faded out, own text"},
        {-60, 0, RGB(0, 0, 0), false, "deg 180: faded out, own text"},
        {0, 60, red, true, "deg 90: mirror character at full colour"},
        {0, -60, red, false, "deg -90: own character at full colour"},
        {59, 12, RGB(127, 0, 0), true, "deg 11.50: half faded, below"},
        {59, -12, RGB(127, 0, 0), false, "deg -11.50: half faded, above"},
        {-59, 12, RGB(127, 0, 0), true, "deg 168.50: half faded on the left"},
        {50, 22, red, true, "deg 23.75: outside the band"},
        {50, 21, RGB(252, 0, 0), true, "deg 22.78: just inside the band"},
    };
    // The expected colours fit a fade that grows evenly with the angle from the horizontal up to
    // 23 degrees: 11.5 / 23 x 255 = 127.5 gives 127, and 22.78 / 23 x 255 = 252.6 gives 252. The
    // mirror character is due only where dy is positive; exactly on the line the glyph keeps its
    // own text.
    for (const Case& c : cases) {
        auto [seen, ink] = shot.Draw(c.dx, c.dy, red);
        EXPECT_EQ(c.colour, seen) << c.where;
        EXPECT_EQ(c.alternate ? inkW : inkI, ink) << c.where;
    }
}

TEST(RotatingTextRing, DrawInLeftToRightModeRestoresTheColourAndReadsForwardBelow)
{
    ScopedPlatform restore;
    FakeClock::Install(0, 2004, 2, 5, 12, 0, 0);
    CrispFont font(16);
    const int inkI = InkOfText(font, "I");
    const int inkW = InkOfText(font, "W");
    for (bool leftToRight : {false, true}) {
        Canvas c(300, 300, RGB(0, 0, 0));
        CScopedSelect selected(*c.dc(), font);
        c.dc()->SetBkMode(TRANSPARENT);
        c.dc()->SetTextColor(RGB(5, 6, 7));
        // "IW" turned a quarter: glyph 0 ("I", mirror "W") straight below, glyph 1 ("W", mirror "I") above.
        CRotatingTextRing ring(RGB(0, 255, 0), 80, 80);
        ring.SetText("IW");
        ring.SetLeftToRight(leftToRight);
        ring.SetRotationSpeed(g_dPi / 2 / 1000);
        FakeClock::s_tick = 1000;
        ring.Track(CPoint(150, 150), 1.0);
        reference::DrawElement(c.canvas(), ring);
        EXPECT_EQ(RGB(5, 6, 7), c.dc()->GetTextColor());
        EXPECT_EQ(150, GlyphAccess::X(*ring.GetGlyphs()[0]));
        EXPECT_EQ(230, GlyphAccess::Y(*ring.GetGlyphs()[0]));
        EXPECT_EQ(70, GlyphAccess::Y(*ring.GetGlyphs()[1]));
        CRect below(0, 150, 300, 300), above(0, 0, 300, 150);
        EXPECT_EQ(leftToRight ? inkW : inkI, c.Count(below, RGB(0, 255, 0))) << leftToRight;
        EXPECT_EQ(inkW, c.Count(above, RGB(0, 255, 0))) << leftToRight;
    }
}

TEST(DateRing, TextIsTheLongEnglishDateWithATrailingSpace)
{
    struct Case {
        COleDateTime date;
        const char* text;
    } cases[] = {
        {COleDateTime(2004, 2, 5, 13, 14, 15), "Thursday, February 05, 2004 "},
        {COleDateTime(2001, 1, 1, 0, 0, 0), "Monday, January 01, 2001 "},
        {COleDateTime(2024, 12, 31, 23, 59, 59), "Tuesday, December 31, 2024 "},
        {COleDateTime(2001, 13, 1, 0, 0, 0), "Invalid DateTime"},
    };
    for (const Case& c : cases) {
        CDateRing ring(RGB(0, 0, 255), c.date, 57.6, 57.6);
        EXPECT_EQ(c.text, TextOf(ring));
        // The English form is plain ASCII, so bytes and glyphs agree. The trailing space keeps the
        // year apart from the weekday where the ring closes; the invalid text has none and gives
        // 16 glyphs.
        ASSERT_EQ(strlen(c.text), ring.GetGlyphs().size());
        EXPECT_DOUBLE_EQ(360.0 / strlen(c.text), ring.GetDegreesPerGlyph());
        EXPECT_EQ(RGB(0, 0, 255), ring.GetColour());
        EXPECT_FALSE(ring.IsLeftToRight());
    }
    CDateRing thursday(0, COleDateTime(2004, 2, 5, 0, 0, 0), 1, 1);
    EXPECT_EQ(28u, thursday.GetGlyphs().size());
    EXPECT_NEAR(12.857, thursday.GetDegreesPerGlyph(), 0.001);
    // The mirror of the last glyph is the first character, so the trailing space pairs with the
    // "T" of Thursday.
    auto* last = dynamic_cast<CFlipGlyph*>(thursday.GetGlyphs().back().get());
    ASSERT_NE(nullptr, last);
    EXPECT_EQ(" ", last->GetText());
    EXPECT_EQ("T", *last->GetAltText());
}

TEST(DateRing, RebuildsOnlyWhenTheDayChanges)
{
    CDateRing ring(0, COleDateTime(2004, 2, 5, 10, 0, 0), 57.6, 57.6);
    ring.Track(CPoint(100, 100), 1.0);
    // Kept only to compare addresses: the same glyph object after SetDateTime means that nothing
    // was rebuilt. It must not be used once the day has changed, since the ring then has new
    // glyphs.
    const CClockGlyph* first = ring.GetGlyphs()[0].get();

    ring.SetDateTime(COleDateTime(2004, 2, 5, 23, 59, 59));
    EXPECT_EQ(first, ring.GetGlyphs()[0].get());
    // Keeping the glyphs also keeps their positions; a rebuild would send them back to the origin.
    EXPECT_EQ(100, GlyphAccess::X(*ring.GetGlyphs()[0]));
    EXPECT_EQ("Thursday, February 05, 2004 ", TextOf(ring));

    ring.SetDateTime(COleDateTime(2004, 2, 6, 0, 0, 0));
    EXPECT_EQ("Friday, February 06, 2004 ", TextOf(ring));
    EXPECT_EQ(26u, ring.GetGlyphs().size());
    EXPECT_NEAR(360.0 / 26, ring.GetDegreesPerGlyph(), 1e-12);
    for (const auto& g : ring.GetGlyphs()) {  // new glyphs fly in from the origin
        EXPECT_EQ(0, GlyphAccess::X(*g));
        EXPECT_EQ(0.0, GlyphAccess::RealY(*g));
    }

    // The same day of another year is another day.
    ring.SetDateTime(COleDateTime(2005, 2, 6, 0, 0, 0));
    // Month and day are the same as before, so the comparison has to take in the year.
    EXPECT_EQ("Sunday, February 06, 2005 ", TextOf(ring));

    // A time that cannot be converted shows as such, and back again.
    COleDateTime bad;
    bad.SetStatus(COleDateTime::invalid);
    ring.SetDateTime(bad);
    EXPECT_EQ("Invalid DateTime", TextOf(ring));
    // A second invalid date in a row must leave the 16 glyphs of "Invalid DateTime" as they are,
    // without adding to them.
    ring.SetDateTime(bad);
    EXPECT_EQ(16u, ring.GetGlyphs().size());
    ring.SetDateTime(COleDateTime(2005, 2, 6, 0, 0, 0));
    EXPECT_EQ("Sunday, February 06, 2005 ", TextOf(ring));

    // A plain rotating ring ignores the date.
    CRotatingTextRing custom(0, 1, 1);
    custom.SetText("hi");
    custom.SetDateTime(COleDateTime(2004, 2, 6, 0, 0, 0));
    EXPECT_EQ("hi", TextOf(custom));
}

TEST(DateRing, InTheUsersLanguageTheLocalesLongDateAGlyphPerCharacter)
{
    const COleDateTime friday(2024, 5, 17, 10, 9, 30);
    const struct {
        LCID lcid;
        const char* text;
    } locales[] = {
        {0x0407, "Freitag, 17. Mai 2024"},
        {0x040C, "vendredi 17 mai 2024"},
        {0x0C0A, "viernes, 17 de mayo de 2024"},
        {0x0410, "venerdì 17 maggio 2024"},
        {0x0416, "sexta-feira, 17 de maio de 2024"},
        {0x0411, "2024年5月17日金曜日"},
        {0x0804, "2024年5月17日星期五"},
        {0x0419, "пятница, 17 мая 2024\xE2\x80\xAF" "г."},  // a narrow no-break space before the year's mark
        {0x0412, "2024년 5월 17일 금요일"},
        {0x0401, "الجمعة، 17 مايو 2024"},
        {0x040D, "יום שישי, 17 במאי 2024"},
    };
    for (const auto& l : locales)
        EXPECT_EQ(l.text, CDateRing::LongDateText(friday, l.lcid)) << std::hex << l.lcid;
    EXPECT_EQ("", CDateRing::LongDateText(COleDateTime(2001, 13, 1, 0, 0, 0), 0x0407));

    // The ring: the user's own form, one glyph per character a reader sees
    // (this prefix's user writes "May 3", the English form "May 03").
    const COleDateTime third(2024, 5, 3, 10, 9, 30);
    const std::string own = CDateRing::LongDateText(third, LOCALE_USER_DEFAULT) + " ";
    CDateRing ring(0, third, 57.6, 57.6, true);
    EXPECT_EQ(own, TextOf(ring));
    EXPECT_EQ(WideFromUtf8(own).size(), ring.GetGlyphs().size());
    // Off, the English form whatever the locale.
    CDateRing english(0, third, 57.6, 57.6);
    EXPECT_EQ("Friday, May 03, 2024 ", TextOf(english));
    EXPECT_NE(TextOf(english), own);
}
