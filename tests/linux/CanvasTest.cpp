// The clock model drawn in-process on the X11 canvas.
#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>

#include "TestArgs.h"
#include "XTestWindow.h"
#include "clock/ClockFace.h"
#include "linux/HackOptions.h"
#include "linux/XftCanvas.h"

#include <cmath>
#include "settings/ClockSettings.h"

TEST(Canvas, EveryPixelOfTheFaceLiesWithinItsInkAndTheRestStaysBlack)
{
    // The date ring, and a custom text in several scripts (one glyph per
    // character a reader sees), both read left to right.
    const std::vector<std::string> cases[] = {
        {"-font", "sans-28", "-left-to-right"},
        {"-font", "serif-40:italic", "-left-to-right", "-custom-text",
         "Z\xC3\xBCrich \xE2\x80\x94 \xE6\x9D\xB1\xE4\xBA\xAC e\xCC\x81"},
        {"-font", "monospace-12:bold"},
        // A turned font (an escapement of 45 degrees) turns every glyph.
        {"-font", "sans-28:matrix=0.7071 -0.7071 0.7071 0.7071", "-custom-text", "Turned"},
    };
    for (const std::vector<std::string>& args : cases) {
        SCOPED_TRACE(args[1]);
        CXTestWindow win(420, 420);
        CClockSettings settings;
        CHackPlace place;
        std::string error;
        Argv a(args);
        ASSERT_TRUE(ParseHackOptions(win.m_pDisplay, a.argc(), a.argv(), settings, place, &error));
        CXftCanvas canvas(win.m_pDisplay, win.m_window);
        ASSERT_TRUE(canvas.Resize(420, 420));
        ASSERT_TRUE(canvas.SetFont(FontOf(settings)));
        CClockFace face(settings);
        face.SetTarget(CPoint(210, 210));
        const CRect all(0, 0, 420, 420);
        for (int i = 0; i < 30; ++i)
            face.Step(&canvas);
        canvas.Begin(all);
        face.Paint(&canvas);
        canvas.Present(all);
        XSync(win.m_pDisplay, False);
        CRect ink;
        face.GetInkRect(&ink);
        const std::vector<COLORREF> pixels = win.Grab();
        int inside = 0;
        int outside = 0;
        for (int y = 0; y < 420; ++y)
            for (int x = 0; x < 420; ++x) {
                if (!pixels[static_cast<size_t>(y) * 420 + x])
                    continue;
                const bool in = x >= ink.left && x < ink.right && y >= ink.top && y < ink.bottom;
                (in ? inside : outside)++;
            }
        EXPECT_GT(inside, 500);
        EXPECT_EQ(outside, 0);
    }
}

TEST(Canvas, MeasuresWiderTextWiderAndCentresItOnTheBox)
{
    CXTestWindow win(200, 100);
    CXftCanvas canvas(win.m_pDisplay, win.m_window);
    ASSERT_TRUE(canvas.Resize(200, 100));
    LOGFONTA lf{};
    lf.lfHeight = -30;
    ASSERT_TRUE(canvas.SetFont(lf));
    int layoutI = 0;
    int layoutW = 0;
    const CSize i = canvas.MeasureText("I", nullptr, &layoutI);
    const CSize w = canvas.MeasureText("WWW", nullptr, &layoutW);
    EXPECT_GT(w.cx, 3 * i.cx);
    EXPECT_EQ(i.cy, w.cy);
    EXPECT_GE(i.cy, 30);
    canvas.Begin(CRect(0, 0, 200, 100));
    canvas.SetTextColor(RGB(0, 0, 255));
    canvas.DrawMeasuredText("WWW", nullptr, CRect(100 - w.cx / 2, 20, 100 + w.cx / 2, 20 + w.cy), layoutW);
    canvas.Present(CRect(0, 0, 200, 100));
    XSync(win.m_pDisplay, False);
    const CPixelCount n = CountHue(win.Grab(), 200, RGB(0, 0, 255));
    EXPECT_GT(n.count, 100);
    EXPECT_NEAR(n.cx, 100, 3);
    EXPECT_GT(n.cy, 20);
    EXPECT_LT(n.cy, 20 + w.cy);
}

TEST(Canvas, ATurnedFontTurnsTheTextAboutItsTopLeftCornerAsGdiDoes)
{
    // An escapement of 90 degrees: the text reads upward from the corner it
    // is drawn from; measured as it would be upright.
    CXTestWindow win(200, 300);
    CXftCanvas canvas(win.m_pDisplay, win.m_window);
    ASSERT_TRUE(canvas.Resize(200, 300));
    LOGFONTA lf{};
    lf.lfHeight = -30;
    int layoutUpright = 0;
    ASSERT_TRUE(canvas.SetFont(lf));
    const CSize upright = canvas.MeasureText("WWWW", nullptr, &layoutUpright);
    EXPECT_FALSE(canvas.GetInkMargins().turned);
    lf.lfEscapement = lf.lfOrientation = 900;
    ASSERT_TRUE(canvas.SetFont(lf));
    int layout = 0;
    const CSize size = canvas.MeasureText("WWWW", nullptr, &layout);
    EXPECT_EQ(size.cx, upright.cx);
    EXPECT_EQ(size.cy, upright.cy);
    EXPECT_TRUE(canvas.GetInkMargins().turned);
    canvas.Begin(CRect(0, 0, 200, 300));
    canvas.SetTextColor(RGB(0, 255, 0));
    const CRect rc(60, 250, 60 + size.cx, 250 + size.cy);
    canvas.DrawMeasuredText("WWWW", nullptr, rc, layout);
    canvas.Present(CRect(0, 0, 200, 300));
    XSync(win.m_pDisplay, False);
    const std::vector<COLORREF> pixels = win.Grab();
    int minX = 200, maxX = -1, minY = 300, maxY = -1;
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 200; ++x)
            if (pixels[static_cast<size_t>(y) * 200 + x]) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
    ASSERT_GE(maxX, 0);
    // Upward from the corner (60, 250), one line high to its right.
    EXPECT_GT(maxY - minY, 2 * (maxX - minX));
    EXPECT_NEAR(maxY, 250, 4);
    EXPECT_NEAR(minY, 250 - size.cx, 6);
    EXPECT_GE(minX, 58);
    EXPECT_LE(maxX, 60 + size.cy + 2);
}

TEST(Canvas, AHugeTurnedTextIsFilledFromItsOutlinesAsXftWouldDrawIt)
{
    // Past a box of 768 pixels (width plus height) the canvas fills the
    // outlines itself; Xft's own turned glyph, drawn beside it, is the reference.
    constexpr int kSize = 700;
    const double turn = 30 * 3.14159265358979 / 180;
    CXTestWindow win(kSize, kSize);
    CXftCanvas canvas(win.m_pDisplay, win.m_window);
    ASSERT_TRUE(canvas.Resize(kSize, kSize));
    LOGFONTA lf{};
    lf.lfHeight = -420;
    lf.lfEscapement = lf.lfOrientation = 300;
    std::strcpy(lf.lfFaceName, "DejaVu Sans");
    ASSERT_TRUE(canvas.SetFont(lf));
    int layout = 0;
    const CSize size = canvas.MeasureText("@", nullptr, &layout);
    ASSERT_GT(size.cx + size.cy, 768);
    const CRect rc(100, 200, 100 + size.cx, 200 + size.cy);
    canvas.Begin(CRect(0, 0, kSize, kSize));
    canvas.SetTextColor(RGB(255, 255, 255));
    canvas.DrawMeasuredText("@", nullptr, rc, layout);
    canvas.Present(CRect(0, 0, kSize, kSize));
    XSync(win.m_pDisplay, False);
    const std::vector<COLORREF> outlined = win.Grab();

    Display* d = win.m_pDisplay;
    const int screen = DefaultScreen(d);
    FcMatrix matrix{std::cos(turn), -std::sin(turn), std::sin(turn), std::cos(turn)};
    XftFont* upright = XftFontOpen(d, screen, XFT_FAMILY, XftTypeString, "DejaVu Sans", XFT_PIXEL_SIZE, XftTypeDouble,
                                   420.0, nullptr);
    XftFont* turned = XftFontOpen(d, screen, XFT_FAMILY, XftTypeString, "DejaVu Sans", XFT_PIXEL_SIZE, XftTypeDouble,
                                  420.0, XFT_MATRIX, FcTypeMatrix, &matrix, nullptr);
    ASSERT_TRUE(upright && turned);
    XClearWindow(d, win.m_window);
    XftDraw* draw = XftDrawCreate(d, win.m_window, DefaultVisual(d, screen), DefaultColormap(d, screen));
    XftColor white{};
    XRenderColor value{0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};
    XftColorAllocValue(d, DefaultVisual(d, screen), DefaultColormap(d, screen), &value, &white);
    XSetWindowBackground(d, win.m_window, BlackPixel(d, screen));
    XClearWindow(d, win.m_window);
    const double ascent = upright->ascent;
    const int x = static_cast<int>(std::lround((rc.left + rc.right - layout) / 2 + ascent * std::sin(turn)));
    const int y = static_cast<int>(std::lround(rc.top + ascent * std::cos(turn)));
    XftDrawStringUtf8(draw, &white, turned, x, y, reinterpret_cast<const FcChar8*>("@"), 1);
    XSync(d, False);
    const std::vector<COLORREF> reference = win.Grab();
    XftColorFree(d, DefaultVisual(d, screen), DefaultColormap(d, screen), &white);
    XftDrawDestroy(draw);
    XftFontClose(d, turned);
    XftFontClose(d, upright);

    // Each lit pixel of one within 2 pixels of a lit one of the other.
    auto lit = [&](const std::vector<COLORREF>& p, int px, int py) {
        return px >= 0 && py >= 0 && px < kSize && py < kSize && GetGValue(p[static_cast<size_t>(py) * kSize + px]) > 96;
    };
    auto agree = [&](const std::vector<COLORREF>& a, const std::vector<COLORREF>& b, int* n) {
        int near = 0;
        *n = 0;
        for (int py = 0; py < kSize; ++py)
            for (int px = 0; px < kSize; ++px) {
                if (!lit(a, px, py))
                    continue;
                ++*n;
                bool found = false;
                for (int dy = -2; dy <= 2 && !found; ++dy)
                    for (int dx = -2; dx <= 2 && !found; ++dx)
                        found = lit(b, px + dx, py + dy);
                near += found;
            }
        return near;
    };
    int nOutlined = 0;
    int nReference = 0;
    const int a = agree(outlined, reference, &nOutlined);
    const int b = agree(reference, outlined, &nReference);
    ASSERT_GT(nReference, 5000);
    EXPECT_GE(a, 0.98 * nOutlined);
    EXPECT_GE(b, 0.98 * nReference);
    EXPECT_NEAR(static_cast<double>(nOutlined) / nReference, 1.0, 0.05);
}
