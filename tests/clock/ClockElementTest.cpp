#include <climits>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

#include "clock/ClockElement.h"
#include "clock/ClockGlyph.h"
#include "clock/ReferenceDrawer.h"
#include "framework/ScopedSelect.h"
#include "support/Canvas.h"
#include "support/CrispFont.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// An element whose geometry is a fixed offset; it records the order in which
// the offsets are asked for.
class FixedElement : public CClockElement {
public:
    using CClockElement::CClockElement;
    void Add(std::unique_ptr<CClockGlyph> pGlyph) { m_pGlyphs.push_back(std::move(pGlyph)); }
    int GetX(CClockGlyph*) override
    {
        calls += 'x';
        return dx;
    }
    int GetY(CClockGlyph*) override
    {
        calls += 'y';
        return dy;
    }
    int dx = 0;
    int dy = 0;
    std::string calls;
};

std::vector<std::string> Texts(const CClockElement& e)
{
    std::vector<std::string> out;
    for (size_t i = 0; i < e.GetGlyphs().size(); ++i) {
        EXPECT_EQ(static_cast<int>(i), e.GetGlyphs()[i]->GetIndex());
        out.push_back(e.GetGlyphs()[i]->GetText());
    }
    return out;
}

}  // namespace

TEST(ClockGlyph, MoveByAddsAHalfAndTruncatesTowardZero)
{
    struct Case {
        double start, by;
        int out;
    } cases[] = {
        {-3.2, 0, -2},  // -2.7 truncated, not rounded to -3
        {0, 2.5, 3},    // halves go up
        {0, 2.49, 2},   //
        {0, -0.5, 0},   // 0.0
        {0, -0.51, 0},  // -0.01 truncated
        {0, -1.6, -1},  // -1.1
        {0, kNaN, 0},   // undefined in a plain cast
        {0, 1e20, INT_MAX},
        {0, -kInf, INT_MIN},
        // 0.49999999999999994 + 0.5 is 1 in double arithmetic; kept at the
        // x87 unit's 64-bit mantissa it would be just below 1 and truncate to 0.
        {0, 0.49999999999999994, 1},
    };
    for (const Case& c : cases) {
        CClockGlyph g(0, "x");
        GlyphAccess::RealX(g) = c.start;
        GlyphAccess::RealY(g) = c.start;
        g.MoveBy(c.by, c.by);
        EXPECT_EQ(c.out, GlyphAccess::X(g)) << c.start << " + " << c.by;
        EXPECT_EQ(c.out, GlyphAccess::Y(g)) << c.start << " + " << c.by;
    }
}

TEST(ClockGlyph, StartsAtTheOriginWithNothingDrawn)
{
    CFlipGlyph g(3, "A", "Z");
    EXPECT_EQ(3, g.GetIndex());
    EXPECT_EQ(0, GlyphAccess::X(g));
    EXPECT_EQ(0, GlyphAccess::Y(g));
    EXPECT_EQ(0.0, GlyphAccess::RealX(g));
    EXPECT_EQ(0.0, GlyphAccess::RealY(g));
    RECT rc{1, 2, 3, 4};
    g.GetRect(&rc);
    EXPECT_TRUE(CRect(0, 0, 0, 0) == rc);
    EXPECT_EQ("A", g.GetText());
    EXPECT_EQ("Z", *g.GetAltText());
}

TEST(ClockElement, BuildsOneGlyphPerCharacterOrPerToken)
{
    struct Case {
        const char* text;
        const char* sep;
        std::vector<std::string> glyphs;
    } cases[] = {
        {"", "", {}},
        {"", "|", {}},
        {"|||", "|", {}},
        {"ab", "", {"a", "b"}},
        {"a|b", "", {"a", "|", "b"}},
        {"||1||2|", "|", {"1", "2"}},
        {"1|2|3|4|5|6|7|8|9|10|11|12", "|", {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"}},
        {"I|II|III|IV", "|", {"I", "II", "III", "IV"}},
        {"ab,;cd;e", ",;", {"ab", "cd", "e"}},  // the separator is a set of delimiters
    };
    for (const Case& c : cases) {
        FixedElement e(c.text, RGB(1, 2, 3), c.sep);
        EXPECT_EQ(c.glyphs, Texts(e)) << '"' << c.text << "\" / \"" << c.sep << '"';
        EXPECT_EQ(RGB(1, 2, 3), e.GetColour());
    }
}

TEST(ClockElement, EmptyElementDoesNothing)
{
    FixedElement e("", RGB(255, 0, 0), "|");
    Canvas c(40, 40, RGB(0, 0, 0));
    e.Track(CPoint(20, 20), 0.5);
    reference::DrawElement(c.canvas(), e);
    EXPECT_EQ("", e.calls);
    EXPECT_EQ(0, c.CountOther(CRect(0, 0, 40, 40), RGB(0, 0, 0)));
    RECT rc{7, 8, 9, 10};
    reference::ElementBounds(e, &rc);
    EXPECT_TRUE(CRect(7, 8, 9, 10) == rc);
}

TEST(ClockElement, TrackFollowsTheChainOfIntegerPositions)
{
    FixedElement e("abc", 0, "");
    e.Track(CPoint(100, 50), 0.5);
    CClockGlyph& g0 = *e.GetGlyphs()[0];
    CClockGlyph& g1 = *e.GetGlyphs()[1];
    CClockGlyph& g2 = *e.GetGlyphs()[2];
    EXPECT_EQ(50.0, GlyphAccess::RealX(g0));
    EXPECT_EQ(25.0, GlyphAccess::RealY(g0));
    EXPECT_EQ(50, GlyphAccess::X(g0));
    EXPECT_EQ(25, GlyphAccess::Y(g0));
    EXPECT_EQ(25.0, GlyphAccess::RealX(g1));
    EXPECT_EQ(12.5, GlyphAccess::RealY(g1));
    EXPECT_EQ(25, GlyphAccess::X(g1));
    EXPECT_EQ(13, GlyphAccess::Y(g1));  // follows the integer 25 of glyph 0, 12.5 rounds up
    EXPECT_EQ(12.5, GlyphAccess::RealX(g2));
    EXPECT_EQ(6.5, GlyphAccess::RealY(g2));  // half of the integer 13, not of 12.5

    // Speed 1 collapses the chain onto the target in one step.
    e.Track(CPoint(30, 70), 1.0);
    for (const auto& g : e.GetGlyphs()) {
        EXPECT_EQ(30, GlyphAccess::X(*g));
        EXPECT_EQ(70, GlyphAccess::Y(*g));
    }
    // Left of the origin the added half truncates toward zero, glyph by glyph.
    e.Track(CPoint(-30, 70), 1.0);
    EXPECT_EQ(-29, GlyphAccess::X(*e.GetGlyphs()[0]));
    EXPECT_EQ(-28, GlyphAccess::X(*e.GetGlyphs()[1]));
    EXPECT_EQ(-27, GlyphAccess::X(*e.GetGlyphs()[2]));
}

TEST(ClockElement, DrawAddsTheOffsetOncePerFrameInTheElementColour)
{
    CrispFont font(16);
    Canvas c(200, 120, RGB(0, 0, 0));
    CScopedSelect selected(*c.dc(), font);
    c.dc()->SetBkMode(TRANSPARENT);
    c.dc()->SetTextColor(RGB(9, 9, 9));

    FixedElement e("W", RGB(255, 255, 0), "");
    e.dx = 40;
    e.dy = -20;
    CRect first, second;
    for (CRect* out : {&first, &second}) {
        c.Fill(RGB(0, 0, 0));
        e.Track(CPoint(60, 70), 1.0);
        reference::DrawElement(c.canvas(), e);
        EXPECT_EQ(100, GlyphAccess::X(*e.GetGlyphs()[0]));
        EXPECT_EQ(50, GlyphAccess::Y(*e.GetGlyphs()[0]));
        reference::ElementBounds(e, out);
    }
    EXPECT_EQ("yxyx", e.calls);    // vertical first, as the rotating ring relies on
    EXPECT_TRUE(first == second);  // the offset never accumulates
    EXPECT_EQ(RGB(9, 9, 9), c.dc()->GetTextColor());

    // Everything drawn is the element's colour, inside the glyph's box.
    CRect all(0, 0, c.width(), c.height());
    int ink = c.Count(all, RGB(255, 255, 0));
    EXPECT_EQ(InkOfText(font, "W"), ink);
    EXPECT_EQ(ink, c.CountOther(all, RGB(0, 0, 0)));
    CRect box = first;
    ::InflateRect(&box, 1, 1);  // the box is the text's size with its halves truncated
    EXPECT_EQ(ink, c.Count(box, RGB(255, 255, 0)));
}

TEST(ClockElement, BoundsAreTheUnionOfTheDrawnGlyphs)
{
    FixedElement e("abc", 0, "");
    GlyphAccess::Drawn(*e.GetGlyphs()[0]) = CRect(10, 10, 20, 20);
    GlyphAccess::Drawn(*e.GetGlyphs()[1]) = CRect(0, 0, 0, 0);  // empty: adds nothing
    GlyphAccess::Drawn(*e.GetGlyphs()[2]) = CRect(-5, 15, 0, 40);
    RECT rc{};
    reference::ElementBounds(e, &rc);
    EXPECT_TRUE(CRect(-5, 10, 20, 40) == rc);
}

TEST(ClockElement, RemoveAllGlyphsDestroysThemThroughTheirVirtualDestructor)
{
    struct Tracked : CClockGlyph {
        Tracked(int* n) : CClockGlyph(0, "."), count(n) {}
        ~Tracked() override { ++*count; }
        int* count;
    };
    int destroyed = 0;
    {
        FixedElement e("", 0, "");
        e.Add(std::make_unique<Tracked>(&destroyed));
        e.Add(std::make_unique<Tracked>(&destroyed));
        e.RemoveAllGlyphs();
        EXPECT_EQ(2, destroyed);
        EXPECT_TRUE(e.GetGlyphs().empty());
        e.Add(std::make_unique<Tracked>(&destroyed));
    }
    EXPECT_EQ(3, destroyed);
}

TEST(DrawGlyphText, CentresOnThePositionFromTheTopWithHalvesTruncated)
{
    CrispFont font(16);
    Canvas c(240, 200, RGB(0, 0, 0));
    CScopedSelect selected(*c.dc(), font);
    c.dc()->SetBkMode(TRANSPARENT);
    c.dc()->SetTextColor(RGB(255, 255, 255));

    // Find a text of odd width, so that the truncated half-width shows.
    std::string odd;
    CSize size;
    for (const char* t : {"W", "M", "15", "A", "x", "12", "Q", "VIII"}) {
        size = c.dc()->GetTextExtent(t);
        if (size.cx % 2 == 1 || size.cy % 2 == 1) {
            odd = t;
            break;
        }
    }
    ASSERT_FALSE(odd.empty()) << "no odd-sized text in this font";

    CClockGlyph g(0, odd);
    GlyphAccess::X(g) = 100;
    GlyphAccess::Y(g) = 100;
    reference::DrawGlyph(c.canvas(), g);
    CRect drawn;
    g.GetRect(&drawn);
    const int a = size.cx / 2, b = size.cy / 2;
    EXPECT_TRUE(CRect(100 - a, 100 - b, 100 + a, 100 + b) == drawn)
        << odd << " " << size.cx << "x" << size.cy << " -> " << drawn.left << "," << drawn.top << "," << drawn.right
        << "," << drawn.bottom;

    // The ink is horizontally centred on x and starts at the box's top; the
    // text is not clipped to the (one pixel too small) box.
    CRect ink = c.BoundsOfOther(RGB(0, 0, 0));
    EXPECT_EQ(InkOfText(font, odd), c.CountOther(CRect(0, 0, 240, 200), RGB(0, 0, 0)));
    EXPECT_GE(ink.top, drawn.top);
    EXPECT_LE(ink.bottom, drawn.top + size.cy);
    EXPECT_GE(ink.left, 100 - a - 1);
    EXPECT_LE(ink.right, 100 + a + 2);

    // A line break starts a second line below the first.
    c.Fill(RGB(0, 0, 0));
    CClockGlyph two(0, "I\nI");
    GlyphAccess::X(two) = 50;
    GlyphAccess::Y(two) = 100;
    reference::DrawGlyph(c.canvas(), two);
    two.GetRect(&drawn);
    EXPECT_GE(drawn.Height(), 2 * (size.cy - 1));
    CRect inkTwo = c.BoundsOfOther(RGB(0, 0, 0));
    EXPECT_GT(inkTwo.Height(), size.cy);
}
