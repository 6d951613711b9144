#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "clock/ClockFace.h"
#include "clock/ReferenceDrawer.h"
#include "clock/RotatingTextRing.h"
#include "clock/UserCharacters.h"
#include "framework/ScopedSelect.h"
#include "framework/Unicode.h"
#include "settings/ClockSettings.h"
#include "support/Canvas.h"
#include "support/CrispFont.h"
#include "support/Fakes.h"

namespace {

// Latin, Greek, Chinese, e with a combining acute, an emoji beyond the BMP
// and a heart with its emoji variation selector: six characters.
const std::wstring kMixed = L"A\u03C9\u4E2De\u0301\U0001F600\u2764\uFE0F";

// Ink of the ring in angular runs around the centre: one run per cell that
// drew something, whatever the glyph (a missing one draws a box).
int InkCellsAround(const Canvas& c, CPoint centre, COLORREF ink)
{
    std::vector<double> angles;
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x)
            if (c.At(x, y) == ink)
                angles.push_back(std::atan2(y - centre.y, x - centre.x) * 180 / 3.14159265358979);
    if (angles.empty())
        return 0;
    std::sort(angles.begin(), angles.end());
    int runs = 0;
    for (size_t i = 0; i < angles.size(); ++i) {
        double gap = i == 0 ? angles[0] + 360 - angles.back() : angles[i] - angles[i - 1];
        if (gap > 8)
            ++runs;
    }
    return std::max(runs, 1);
}

}  // namespace

TEST(UserCharacters, OneCharacterPerWhatAReaderSees)
{
    struct Row {
        const wchar_t* text;
        std::vector<std::wstring> expected;
    } rows[] = {
        {L"", {}},
        {L"ab", {L"a", L"b"}},
        {L"e\u0301\u0323x", {L"e\u0301\u0323", L"x"}},         // two combining marks stay with their base
        {L"\U0001F600\u4E2D", {L"\U0001F600", L"\u4E2D"}},     // a surrogate pair is one
        {L"\u2764\uFE0F!", {L"\u2764\uFE0F", L"!"}},           // variation selector
        {L"\U0001F44D\U0001F3FD", {L"\U0001F44D\U0001F3FD"}},  // skin-tone modifier
        {L"\U0001F468\u200D\U0001F469\u200D\U0001F467", {L"\U0001F468\u200D\U0001F469\u200D\U0001F467"}},  // family
        {L"a\u200Db", {L"a\u200D", L"b"}},  // a joiner joins only pictographs
        {L"\U0001F1E9\U0001F1EA\U0001F1EB\U0001F1F7", {L"\U0001F1E9\U0001F1EA", L"\U0001F1EB\U0001F1F7"}},  // two flags
        {L"\u0928\u092E\u0938\u094D\u0924\u0947",
         {L"\u0928", L"\u092E", L"\u0938\u094D", L"\u0924\u0947"}},  // Devanagari marks
        {L"\u1100\u1161\u11A8", {L"\u1100\u1161\u11A8"}},            // conjoining jamo
        {L"\u0301a", {L"\u0301", L"a"}},                             // a mark with nothing before stands alone
        {L"\xD800x\xDC00", {L"\xD800", L"x", L"\xDC00"}},            // lone surrogates stand for themselves
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(Utf8FromWide(row.text));
        EXPECT_EQ(row.expected, SplitUserCharacters(row.text));
    }
}

TEST(RotatingTextRing, AUnicodeTextGetsOneWideGlyphPerCharacterPairedWithItsMirror)
{
    CRotatingTextRing ring(0, 50, 50);
    ring.SetUnicodeText(Utf8FromWide(kMixed));
    ASSERT_EQ(6u, ring.GetGlyphs().size());
    EXPECT_EQ(60.0, ring.GetDegreesPerGlyph());
    const std::vector<std::wstring> chars = SplitUserCharacters(kMixed);
    for (size_t i = 0; i < 6; ++i) {
        auto* g = dynamic_cast<CWideFlipGlyph*>(ring.GetGlyphs()[i].get());
        ASSERT_NE(nullptr, g);
        EXPECT_EQ(static_cast<int>(i), g->GetIndex());
        EXPECT_EQ(chars[i], *g->GetWideOf(&g->GetText()));
        EXPECT_EQ(chars[5 - i], *g->GetWideOf(g->GetAltText()));
        EXPECT_EQ(Utf8FromWide(chars[i]), g->GetText());  // the narrow text holds the same character
    }

    // ASCII alone keeps the narrow glyphs, exactly as before.
    CRotatingTextRing ascii(0, 50, 50);
    ascii.SetUnicodeText("Hi!");
    ASSERT_EQ(3u, ascii.GetGlyphs().size());
    EXPECT_EQ(nullptr, dynamic_cast<CWideFlipGlyph*>(ascii.GetGlyphs()[0].get()));
    EXPECT_EQ("!", *static_cast<CFlipGlyph*>(ascii.GetGlyphs()[0].get())->GetAltText());
}

TEST(RotatingTextRing, AUnicodeTextDrawsOneCellPerCharacterInBothHalves)
{
    ScopedPlatform platform;
    FakeClock::Install(0, 2004, 2, 5, 12, 0, 0);  // tick 0: glyph i at i x 60 degrees
    const COLORREF kInk = RGB(255, 255, 255);
    const CPoint centre(200, 200);
    for (bool leftToRight : {false, true}) {
        SCOPED_TRACE(leftToRight ? "left to right" : "clockwise");
        CRotatingTextRing ring(kInk, 140, 140);
        ring.SetUnicodeText(Utf8FromWide(kMixed));
        ring.SetLeftToRight(leftToRight);
        Canvas c(400, 400, RGB(0, 0, 0));
        CrispFont font(-32);
        CScopedSelect selected(*c.dc(), font);
        c.dc()->SetBkMode(TRANSPARENT);
        ring.Track(centre, 1.0);
        reference::DrawElement(c.canvas(), ring);

        // Each glyph inked inside its own cell, the cells apart from each other.
        int inked = 0;
        for (auto& g : ring.GetGlyphs()) {
            RECT rc;
            g->GetRect(&rc);
            if (c.CountOther(rc, RGB(0, 0, 0)) > 0)
                ++inked;
        }
        if (!leftToRight) {
            EXPECT_EQ(6, inked);
            EXPECT_EQ(6, InkCellsAround(c, centre, kInk));
        } else {
            // Glyphs 0 and 3 lie on the line and fade to black; the other four show.
            EXPECT_EQ(4, inked);
        }
    }
}

TEST(ClockFace, TheRadiusIsTheStoredHeightScaledByTheDpiAndFollowsAChange)
{
    CClockSettings s;
    LOGFONTA lf = CrispLogFont(-16);
    ASSERT_TRUE(s.m_pFont->CreateFontIndirect(&lf));
    struct Row {
        UINT dpi;
        double radius;
    } rows[] = {{96, 38.4}, {120, 48.0}, {144, 57.6}, {192, 76.8}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.dpi);
        CClockFace face(s, row.dpi);
        EXPECT_DOUBLE_EQ(row.radius, face.GetRadius());
        EXPECT_DOUBLE_EQ(1.5 * row.radius, RingOf(face).GetRadiusX());
        EXPECT_DOUBLE_EQ(row.radius, NumeralsOf(face).GetRadiusY());
        EXPECT_DOUBLE_EQ(row.radius / 4.5, SecondHandOf(face).GetSpacing());
    }

    // Moving to a screen of another DPI resizes the face in place: the glyphs keep their places.
    CClockFace face(s);
    face.SetTarget(CPoint(100, 100));
    Canvas c(300, 300, RGB(0, 0, 0));
    for (int i = 0; i < 30; ++i)
        face.Draw(c.canvas());
    const double x = GlyphAccess::RealX(*NumeralsOf(face).GetGlyphs()[4]);
    face.SetDpi(192);
    EXPECT_DOUBLE_EQ(76.8, face.GetRadius());
    EXPECT_DOUBLE_EQ(115.2, RingOf(face).GetRadiusY());
    EXPECT_DOUBLE_EQ(76.8, NumeralsOf(face).GetRadiusX());
    EXPECT_DOUBLE_EQ(76.8 / 4.5, HourHandOf(face).GetSpacing());
    EXPECT_EQ(x, GlyphAccess::RealX(*NumeralsOf(face).GetGlyphs()[4]));
    ASSERT_EQ(static_cast<int>(sizeof lf), s.m_pFont->GetLogFont(&lf));
    EXPECT_EQ(-16, lf.lfHeight);  // the stored font stays as stored
}
