// The clock's GDI canvas: plain text drawn the cheap way lands on the pixels
// DrawText gives, and text past what the rasteriser can afford is filled as
// outlines in the text colour, counted by the canvas that drew it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "framework/DC.h"
#include "framework/ScopedSelect.h"
#include "support/Canvas.h"
#include "support/CrispFont.h"
#include "windows/GdiCanvas.h"

namespace {

constexpr COLORREF kInk = RGB(255, 0, 0);

// Measured and drawn as the clock does: centred across its box from the top.
void DrawMeasured(CGdiCanvas& canvas, const std::string& text, const std::wstring* pWide, POINT at)
{
    int layout = 0;
    const CSize size = canvas.MeasureText(text, pWide, &layout);
    canvas.DrawMeasuredText(text, pWide, CRect(at.x, at.y, at.x + size.cx, at.y + size.cy), layout);
}

TEST(GdiCanvasTest, PlainTextTakesDrawTextsPixels)
{
    CrispFont font(40);
    for (const char* text : {"12", "XII", "Mon 4", "W"}) {
        SCOPED_TRACE(text);
        Canvas cheap(200, 80, RGB(0, 0, 0)), laidOut(200, 80, RGB(0, 0, 0));
        for (Canvas* c : {&cheap, &laidOut}) {
            c->dc()->SelectObject(&font);
            c->dc()->SetBkMode(TRANSPARENT);
            c->dc()->SetTextColor(kInk);
        }
        DrawMeasured(*cheap.canvas(), text, nullptr, POINT{10, 10});
        // The same characters as wide text always take DrawText.
        const std::wstring wide(text, text + std::char_traits<char>::length(text));
        DrawMeasured(*laidOut.canvas(), text, &wide, POINT{10, 10});
        EXPECT_GT(cheap.Count(kInk), 0);
        EXPECT_TRUE(cheap.SamePixels(laidOut));
        EXPECT_EQ(0u, cheap.canvas()->GetOutlinedCount());
    }
}

TEST(GdiCanvasTest, TextTooLargeToRasteriseIsFilledAsOutlines)
{
    struct Case {
        const char* name;
        LONG height, escapement;
        const char* face;
        bool outlined;
    };
    const Case cases[] = {
        {"largest the chooser gives, turned", -96, 2121, "Tahoma", false},
        {"huge", -1500, 0, "Tahoma", true},
        {"huge and turned", -2048, 450, "Tahoma", true},
        // A bitmap face that large is drawn by an outline face of its size.
        {"huge bitmap face", -1500, 0, "System", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LOGFONTA lf = CrispLogFont(c.height, c.face);
        lf.lfEscapement = lf.lfOrientation = c.escapement;
        CFont font;
        ASSERT_TRUE(font.CreateFontIndirect(&lf));
        Canvas picture(400, 400, RGB(0, 0, 0));
        CScopedSelect selected(*picture.dc(), font.GetSafeHandle());
        picture.dc()->SetBkMode(TRANSPARENT);
        picture.dc()->SetTextColor(kInk);
        // Drawn so that the glyph's middle falls on the canvas's: the box
        // turns about its top-left corner.
        int layout = 0;
        const CSize size = picture.canvas()->MeasureText("8", nullptr, &layout);
        const double angle = c.escapement * 3.14159265358979323846 / 1800;
        const int x = 200 - static_cast<int>(size.cx / 2.0 * std::cos(angle) + size.cy / 2.0 * std::sin(angle));
        const int y = 200 - static_cast<int>(size.cy / 2.0 * std::cos(angle) - size.cx / 2.0 * std::sin(angle));
        const CRect box(x, y, x + size.cx, y + size.cy);
        picture.canvas()->DrawMeasuredText("8", nullptr, box, layout);
        EXPECT_EQ(c.outlined ? 1u : 0u, picture.canvas()->GetOutlinedCount());
        // Filled in the text colour alone, with no edge of another.
        EXPECT_GT(picture.Count(kInk), 0);
        EXPECT_EQ(0, picture.CountWhere([](COLORREF cr) { return cr != kInk && cr != RGB(0, 0, 0); }));
        // Each canvas counts what it drew itself, another on the same context apart.
        CGdiCanvas other(*picture.dc());
        other.DrawMeasuredText("8", nullptr, box, layout);
        EXPECT_EQ(c.outlined ? 1u : 0u, other.GetOutlinedCount());
        EXPECT_EQ(c.outlined ? 1u : 0u, picture.canvas()->GetOutlinedCount());
    }
}

}  // namespace
