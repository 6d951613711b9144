// The picker's drawing, read back in pixels from DrawItem on a canvas, in
// both renderers: this process has Wine's "Light" visual style; the classic
// tests run again in a child process started with ThemeActive "0", since the
// theme library reads that value once, when it loads.
#include <windows.h>
#include <uxtheme.h>

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

#include "ControlsFixture.h"
#include "framework/DC.h"
#include "support/Canvas.h"
#include "support/ChildProcess.h"
#include "support/CrispFont.h"
#include "support/ScopedRegistryValue.h"

namespace {

// ExpectSwatch counts this colour over the whole canvas, so it must be one that no frame, face,
// text or background produces.
constexpr COLORREF kSwatch = RGB(10, 200, 30);
constexpr COLORREF kBackground = RGB(99, 1, 99);
constexpr int kW = 60, kH = 22;
const char* const kThemeKey = "Software\\Microsoft\\Windows\\CurrentVersion\\ThemeManager";
const char* const kClassicChild = "ZANTHIC_CLASSIC_CHILD";

bool InClassicChild() { return std::getenv(kClassicChild) != nullptr; }

// Loading a file that doesn't exist yields null, so the theme helper sees a failed load whatever
// name it asks for.
HMODULE WINAPI LoadNothing(LPCSTR) { return ::LoadLibraryA("zanthic-no-such-theme-library.dll"); }

// Measures on the screen's device context. The old font is selected back before the release, so
// the context is not returned with the caller's font still in it.
int FontHeight(HFONT font)
{
    HDC dc = ::GetDC(nullptr);
    HGDIOBJ old = ::SelectObject(dc, font);
    TEXTMETRICA tm{};
    ::GetTextMetricsA(dc, &tm);
    ::SelectObject(dc, old);
    ::ReleaseDC(nullptr, dc);
    return tm.tmHeight;
}

// Where the swatch and the triangle go in the button look, from the face
// rectangle the background step leaves (edges of 2 pixels).
struct ButtonGeometry {
    CRect swatch;
    int x1, x2, ym;
    // Works from the right edge inwards, so the order of the steps matters. A face of 2,2,58,20
    // shrinks to 4,4,56,18 and loses one column, giving x2 = 54, x1 = 50 and ym = 11. The right
    // edge then becomes 47, and 5 less for the separator's space leaves the swatch 4,4,42,18.
    explicit ButtonGeometry(CRect face)
    {
        CRect r = face;
        ::InflateRect(&r, -2, -2);
        r.right -= 1;
        x2 = r.right - 1;
        x1 = x2 - 4;
        ym = (r.top + r.bottom) / 2;
        r.right = x1 - 1 - 2;
        r.right -= 2 * 2 + 1;
        swatch = r;
    }
};

class DrawingTest : public ::testing::Test {
protected:
    // The canvas gets the same size as the picker, because SameBorder and BorderArea take the
    // whole canvas as the drawn item.
    explicit DrawingTest(int width = kW, int height = kH) : f(width, height), canvas(width, height, kBackground) {}

    void Render(UINT state, const CRect& item)
    {
        // Wiping the canvas first means that pixels from an earlier Render can't satisfy a later
        // check.
        canvas.Fill(kBackground);
        DRAWITEMSTRUCT dis{};
        dis.CtlType = ODT_BUTTON;
        dis.CtlID = PickerOnParent::kId;
        dis.itemAction = ODA_DRAWENTIRE;
        dis.itemState = state;
        dis.hwndItem = f.picker.m_hWnd;
        dis.hDC = canvas.dc()->m_hDC;
        dis.rcItem = item;
        // DrawItem is called directly with a hand-filled structure, so the item state is exactly
        // what the test passes and no paint message or real focus is involved.
        f.picker.DrawItem(&dis);
    }
    void Render(UINT state = 0) { Render(state, CRect(0, 0, kW, kH)); }

    // The swatch: a frame of 1 pixel in frameColour around the colour.
    void ExpectSwatch(const CRect& w, COLORREF colour, COLORREF frameColour = RGB(0, 0, 0))
    {
        EXPECT_EQ(frameColour, canvas.At(w.left, w.top));
        EXPECT_EQ(frameColour, canvas.At(w.right - 1, w.bottom - 1));
        EXPECT_EQ(frameColour, canvas.At(w.left, w.bottom - 1));
        // The count over the whole canvas and the count inside the frame must both equal the inner
        // area. Together they show that each inner pixel has the colour and none lies elsewhere. A
        // swatch of 38 by 14 needs 36 * 12 = 432 in both.
        EXPECT_EQ((w.Width() - 2) * (w.Height() - 2), canvas.Count(CRect(0, 0, 1000, 1000), colour))
            << "swatch " << w.left << "," << w.top << "," << w.right << "," << w.bottom;
        EXPECT_EQ((w.Width() - 2) * (w.Height() - 2),
                  canvas.Count(CRect(w.left + 1, w.top + 1, w.right - 1, w.bottom - 1), colour));
    }
    // The triangle 4 wide and 2 high, in the ink colour.
    void ExpectTriangle(const ButtonGeometry& g, COLORREF ink)
    {
        // With x1 = 50, x2 = 54 and ym = 11, ink is expected at 50,10 and 54,10 for the wide top
        // and at 52,11 and 52,12 down to the tip. The points 50,12, 55,10 and 52,13 must be free
        // of it, which limits the shape at the side and below.
        EXPECT_EQ(ink, canvas.At(g.x1, g.ym - 1));
        EXPECT_EQ(ink, canvas.At(g.x2, g.ym - 1));
        EXPECT_EQ(ink, canvas.At((g.x1 + g.x2) / 2, g.ym + 1));
        EXPECT_EQ(ink, canvas.At((g.x1 + g.x2) / 2, g.ym));
        EXPECT_NE(ink, canvas.At(g.x1, g.ym + 1));
        EXPECT_NE(ink, canvas.At(g.x2 + 1, g.ym - 1));
        EXPECT_NE(ink, canvas.At((g.x1 + g.x2) / 2, g.ym + 2));
    }
    // Pixels of the border band (outside inner) that equal the reference.
    int SameBorder(const Canvas& reference, const CRect& inner) const
    {
        // PtInRect leaves out the right and bottom edges, so those pixels count as border, in step
        // with BorderArea. The reference must be as large as the canvas, since the same
        // coordinates are read from both.
        int same = 0;
        for (int y = 0; y < canvas.height(); ++y)
            for (int x = 0; x < canvas.width(); ++x)
                if (!::PtInRect(&inner, POINT{x, y})) {
                    same += canvas.At(x, y) == reference.At(x, y);
                }
        return same;
    }
    int BorderArea(const CRect& inner) const
    {
        // Holds only while inner lies wholly within the canvas. For 60 by 22 with an inner
        // 2,2,58,20 it is 1320 - 1008 = 312, the score SameBorder must reach for a full match.
        return canvas.width() * canvas.height() - inner.Width() * inner.Height();
    }

    PickerOnParent f;
    Canvas canvas;
};

// ---- themed, in this process ------------------------------------------------

class ThemedDrawingTest : public DrawingTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(::IsAppThemed()) << "a fresh prefix has the Light visual style";
        theme = ::OpenThemeData(f.picker.m_hWnd, L"BUTTON");
        ASSERT_NE(nullptr, theme);
        RECT item{0, 0, kW, kH};
        ::GetThemeBackgroundContentRect(theme, canvas.dc()->m_hDC, 1, 1, &item, &content);
        f.picker.SetColour(kSwatch);
        // What the button's own erasing leaves where the part is transparent.
        canvas.Fill(kBackground);
        f.picker.SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(canvas.dc()->m_hDC), 0);
        // Reference fills its canvas with this colour before drawing the part; otherwise
        // transparent corner pixels would differ from the picker's and the border counts would
        // fall short.
        erased = canvas.At(0, 0);
    }
    void TearDown() override { ::CloseThemeData(theme); }
    // The push button part alone, as the visual style draws it.
    void Reference(Canvas& c, int state)
    {
        c.Fill(erased);  // the part leaves the erased background at its corners
        RECT item{0, 0, c.width(), c.height()};
        ::DrawThemeBackground(theme, c.dc()->m_hDC, 1, state, &item, nullptr);
    }
    // One column wider than the content rectangle. ButtonGeometry is fed this wider face, while
    // the focus rectangle takes the column off again and so matches the content.
    CRect Face() const { return CRect(content.left, content.top, content.right + 1, content.bottom); }

    HTHEME theme = nullptr;
    RECT content{};
    COLORREF erased = 0;
};

TEST_F(ThemedDrawingTest, ButtonLookShowsTheThemedFrameTheSwatchAndTheTriangle)
{
    Render(0);
    Canvas normal(kW, kH, kBackground), pressed(kW, kH, kBackground);
    Reference(normal, 0);
    Reference(pressed, 3);
    // Only the band outside the content rectangle is compared, because the swatch and triangle are
    // drawn inside it and the plain reference has neither.
    EXPECT_EQ(BorderArea(content), SameBorder(normal, content)) << "the visual style's frame";

    // Not the classic frame.
    Canvas classic(kW, kH, kBackground);
    RECT item{0, 0, kW, kH};
    ::DrawFrameControl(classic.dc()->m_hDC, &item, DFC_BUTTON, DFCS_BUTTONPUSH);
    // Shows that the border comparison can fail: a classic frame must differ in at least one
    // pixel, or the match above would prove nothing about the theme.
    EXPECT_LT(SameBorder(classic, content), BorderArea(content));

    ButtonGeometry g(Face());
    ExpectSwatch(g.swatch, kSwatch);
    ExpectTriangle(g, RGB(0, 0, 0));
    EXPECT_TRUE(f.picker.m_themeButton.GetHandle() && f.picker.m_themeEdit.GetHandle() &&
                f.picker.m_themeComboBox.GetHandle())
        << "all three handles opened at the first paint";
}

TEST_F(ThemedDrawingTest, PressedWhileThePaletteIsOpenEvenWithTheButtonUp)
{
    Canvas pressed(kW, kH, kBackground);
    Reference(pressed, 3);
    Render(0);
    // If the two states looked the same, the later matches would also pass for a picker that
    // ignores the open palette, so the difference is established first.
    ASSERT_LT(SameBorder(pressed, content), BorderArea(content)) << "pressed and normal look alike";

    f.picker.m_bPopupActive = TRUE;
    Render(0);
    // Cleared straight after the paint, so the ODS_SELECTED step at the end tests the pressed
    // button alone.
    f.picker.m_bPopupActive = FALSE;
    EXPECT_EQ(BorderArea(content), SameBorder(pressed, content));
    ExpectSwatch(ButtonGeometry(Face()).swatch, kSwatch);

    Render(ODS_SELECTED);
    EXPECT_EQ(BorderArea(content), SameBorder(pressed, content));
}

TEST_F(ThemedDrawingTest, DisabledShowsNoSwatchAndAGreyTriangle)
{
    Canvas disabled(kW, kH, kBackground);
    Reference(disabled, 4);
    Render(ODS_DISABLED);
    EXPECT_EQ(BorderArea(content), SameBorder(disabled, content));
    EXPECT_EQ(0, canvas.Count(CRect(0, 0, kW, kH), kSwatch));
    ExpectTriangle(ButtonGeometry(Face()), ::GetSysColor(COLOR_GRAYTEXT));
}

TEST_F(ThemedDrawingTest, HotAndFocusedStatesAndTheFocusRectangle)
{
    Canvas hot(kW, kH, kBackground), defaulted(kW, kH, kBackground);
    Reference(hot, 2);
    Reference(defaulted, 5);

    // Set by hand, so the hot look doesn't depend on where the real pointer is. It is cleared
    // again before the focus step, which expects the defaulted part instead.
    f.picker.m_bMouseOver = TRUE;
    Render(0);
    f.picker.m_bMouseOver = FALSE;
    EXPECT_EQ(BorderArea(content), SameBorder(hot, content));

    // Focus: the defaulted part, a dotted rectangle inside, the swatch frame stays black.
    Render(ODS_FOCUS);
    EXPECT_EQ(BorderArea(content), SameBorder(defaulted, content));
    CRect face = Face();
    CRect focusRect(face.left, face.top, face.right - 1, face.bottom);
    int dotted = 0;
    for (int x = focusRect.left; x < focusRect.right; ++x)
        dotted += canvas.At(x, focusRect.top) != canvas.At(x, focusRect.top + 1) ||
                  canvas.At(x, focusRect.top) != canvas.At(std::min<int>(x + 1, focusRect.right - 1), focusRect.top);
    EXPECT_GT(dotted, focusRect.Width() / 3) << "a dotted line along the top";
    ExpectSwatch(ButtonGeometry(face).swatch, kSwatch, ::GetSysColor(COLOR_WINDOWTEXT));
}

TEST_F(ThemedDrawingTest, WithTheLibraryMissingThePickerDrawsTheClassicLook)
{
    // SetLoader is static, so its effect would outlast this fixture. The destructor puts the null
    // loader back however the test body is left.
    struct Restore {
        ~Restore() { CThemeHelper::SetLoader(nullptr); }
    } restore;
    CThemeHelper::SetLoader(&LoadNothing);
    TestPicker& picker = f.picker;
    // Drops a button handle that may have been opened through the earlier loader, so the next
    // paint has to ask the new one.
    picker.m_themeButton.CloseThemeData();
    Render(0);
    Canvas classic(kW, kH, kBackground);
    // DFCS_ADJUSTRECT shrinks this rectangle to the area inside the frame, so one call draws the
    // reference and also yields the face that the geometry starts from.
    CRect face(0, 0, kW, kH);
    ::DrawFrameControl(classic.dc()->m_hDC, &face, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_ADJUSTRECT);
    EXPECT_EQ(BorderArea(face), SameBorder(classic, face));
    ExpectSwatch(ButtonGeometry(face).swatch, kSwatch);
}

class ThemedComboTest : public DrawingTest {
protected:
    ThemedComboTest() : DrawingTest(260, 24) {}
    void SetUp() override
    {
        ASSERT_TRUE(::IsAppThemed());
        ::SendMessageA(f.picker.m_hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(static_cast<HFONT>(font)), FALSE);
        // The order counts: the combo style is expected to set the height from the font, so the
        // font goes in first and the client rectangle is read last.
        f.picker.SetComboStyle(TRUE);
        ::GetClientRect(f.picker.m_hWnd, &item);
        HTHEME edit = ::OpenThemeData(f.picker.m_hWnd, L"EDIT");
        ::GetThemeBackgroundContentRect(edit, canvas.dc()->m_hDC, 1, 0, &item, &content);
        ::CloseThemeData(edit);
    }
    int ArrowWidth() const { return CRect(content).Height() - 2; }
    // Inside the edit part, left of the arrow, less the edges.
    CRect Inner() const
    {
        // With a content rectangle of 3,3,257,18 the arrow is 13 wide, so this starts as
        // 5,5,243,16. Taking off the edges gives 7,7,241,14, and the last column goes too, leaving
        // 7,7,240,14.
        CRect r(content.left + 2, content.top + 2, content.right - ArrowWidth() - 1, content.bottom - 2);
        ::InflateRect(&r, -2, -2);
        r.right -= 1;
        return r;
    }
    CRect Swatch() const
    {
        CRect r = Inner();
        // The width is taken from the height, so an inner rectangle of 7,7,240,14 gives the square
        // 7,7,14,14.
        return CRect(r.left, r.top, r.left + r.Height(), r.bottom);
    }
    // The text box of the combo look: right of the swatch, left of the arrow.
    CRect TextArea() const
    {
        CRect r = Inner();
        // Starts 2 pixels after the swatch and is one pixel taller than it at the top and the
        // bottom: for the swatch 7,7,14,14 it is 16,6,240,15.
        return CRect(Swatch().right + 2, r.top - 1, r.right, r.bottom + 1);
    }
    void ExpectText(const std::string& text, COLORREF ink = RGB(0, 0, 0))
    {
        Render(0, item);
        // Compares numbers of ink pixels, not positions, so it holds wherever in the box the text
        // lands. It needs letters in one pure colour, which is why the picker is given the same
        // font that is measured here.
        EXPECT_EQ(InkOfText(font, text), canvas.Count(TextArea(), ink)) << text;
    }

    CrispFont font{13};
    CRect item;
    RECT content{};
};

TEST_F(ThemedComboTest, TableColoursReadAsTheirNamesOthersAsRgbText)
{
    // Checked before any text, since the rectangles above are derived from this height.
    ASSERT_EQ(CRect(item).Height(), FontHeight(font) + 8);
    f.picker.SetColour(RGB(230, 230, 250));
    ExpectText("Lavender");
    f.picker.SetShowColourName(TRUE);
    ExpectText("Lavender (R:230 G:230 B:250)");
    f.picker.SetShowColourName(FALSE);
    f.picker.SetColour(RGB(255, 104, 32));
    f.picker.SetShowColourName(TRUE);
    ExpectText("Orange (R:255 G:104 B:32)");
    f.picker.SetShowColourName(FALSE);
    f.picker.SetColour(RGB(17, 34, 51));
    ExpectText("R:17 G:34 B:51");
    // Each of the three characters labels one component, so three blanks turn "R:0 G:0 B:1" into "
    // :0  :0  :1". The doubled blanks are a separator followed by a label.
    f.picker.SetRgbText("   ");
    f.picker.SetColour(RGB(0, 0, 1));
    ExpectText(" :0  :0  :1");
    // CLR_DEFAULT is a marker, not a colour to paint: the text becomes "Automatic" and the swatch
    // has to take the colour given to SetDefaultColour.
    f.picker.SetColour(CLR_DEFAULT);
    f.picker.SetDefaultColour(kSwatch);
    ExpectText("Automatic");
    EXPECT_GT(canvas.Count(CRect(0, 0, 260, 24), kSwatch), 0) << "the default colour in the swatch";
}

TEST_F(ThemedComboTest, EditFrameArrowAndSquareSwatch)
{
    f.picker.SetColour(kSwatch);
    Render(0, item);
    HTHEME edit = ::OpenThemeData(f.picker.m_hWnd, L"EDIT");
    Canvas reference(260, 24, kBackground);
    ::DrawThemeBackground(edit, reference.dc()->m_hDC, 1, 0, &item, nullptr);
    ::CloseThemeData(edit);
    // One point on the left edge and one on the top edge stand for the frame, both away from the
    // corners.
    EXPECT_EQ(canvas.At(0, 10), reference.At(0, 10)) << "the edit part's frame";
    EXPECT_EQ(canvas.At(10, 0), reference.At(10, 0));
    // The swatch is a square as tall as the text box.
    ExpectSwatch(Swatch(), kSwatch);
    // Something of the combo box arrow right of the text box.
    CRect text = TextArea();
    CRect arrowRect(content.right - ArrowWidth(), content.top, content.right, content.bottom);
    // The reference pixel is the text box's own background near its lower left corner. More than
    // 10 differing pixels show that something is drawn there, without fixing the arrow's shape.
    EXPECT_GT(canvas.CountOther(arrowRect, canvas.At(text.left + 1, text.bottom - 1)), 10);
}

TEST_F(ThemedComboTest, FocusFillsTheTextBoxWithTheHighlightAndDrawsTheTextInHighlightText)
{
    f.picker.SetColour(RGB(230, 230, 250));
    Render(ODS_FOCUS, item);
    CRect text = TextArea();
    EXPECT_EQ(InkOfText(font, "Lavender"), canvas.Count(text, ::GetSysColor(COLOR_HIGHLIGHTTEXT)));
    // The letters take up part of the box, so the fill is asked to cover more than half of it
    // instead of an exact count.
    EXPECT_GT(canvas.Count(text, ::GetSysColor(COLOR_HIGHLIGHT)), text.Width() * text.Height() / 2);
    CRect swatch = Swatch();
    EXPECT_EQ(::GetSysColor(COLOR_HIGHLIGHTTEXT), canvas.At(swatch.left, swatch.top + 3))
        << "the swatch frame in the highlight text colour";
}

TEST_F(ThemedComboTest, DisabledShowsTheFixedFramesAndNoSwatchOrText)
{
    f.picker.SetColour(kSwatch);
    Render(ODS_DISABLED, item);
    // These are fixed colours, not system ones. The outer frame is sampled in column 0 and row 0,
    // the inner one a pixel further in.
    EXPECT_EQ(RGB(201, 199, 186), canvas.At(0, 5));
    EXPECT_EQ(RGB(201, 199, 186), canvas.At(100, 0));
    EXPECT_EQ(RGB(245, 244, 234), canvas.At(1, 5)) << "the inner frame";
    EXPECT_EQ(0, canvas.Count(CRect(0, 0, 260, 24), kSwatch));
    EXPECT_EQ(0, canvas.Count(TextArea(), RGB(0, 0, 0)));
}

// ---- classic, in a child process without visual styles ----------------------

TEST(ClassicLook, RunsInAChildProcessWithVisualStylesOff)
{
    // The child runs this same executable, so this stops it from starting a child of its own. The
    // filter below also leaves this test out, as ClassicLook doesn't match ClassicDrawing*.
    if (InClassicChild())
        GTEST_SKIP() << "this is the child";
    // The value must be in place before the child loads the theme library, and this object keeps
    // it until the end of the test, after the child has been waited for.
    ScopedRegistryValue themes(kThemeKey, "ThemeActive", "0");
    ASSERT_TRUE(themes.Stored());
    char self[MAX_PATH];
    ::GetModuleFileNameA(nullptr, self, MAX_PATH);
    ChildOptions options;
    options.shareStdHandles = true;
    ChildResult r = RunChild(self, {"--gtest_filter=ClassicDrawing*"}, "", {{kClassicChild, "1"}}, options);
    ASSERT_TRUE(r.started);
    ASSERT_TRUE(r.exited);
    // The exit code means something only once the child has started and exited, hence the fatal
    // checks before it. The test runner returns 0 when no test failed.
    EXPECT_EQ(0u, r.exitCode) << "the classic drawing tests failed in the child";
}

class ClassicDrawingTest : public DrawingTest {
protected:
    void SetUp() override
    {
        // Skipping in SetUp keeps the test body from running, so in the parent process these tests
        // are reported as skipped instead of comparing themed drawing with classic frames.
        if (!InClassicChild())
            GTEST_SKIP() << "runs in the child without visual styles";
        ASSERT_FALSE(CThemeHelper::IsAppThemed());
        f.picker.SetColour(kSwatch);
    }
    // Draws the reference frame on c and returns the area inside it, which callers use both as the
    // limit of the border and as the face for ButtonGeometry.
    CRect Frame(Canvas& c, UINT flags)
    {
        c.Fill(kBackground);
        CRect r(0, 0, c.width(), c.height());
        ::DrawFrameControl(c.dc()->m_hDC, &r, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_ADJUSTRECT | flags);
        return r;
    }
};

TEST_F(ClassicDrawingTest, ButtonLookIsAPushFrameWithSwatchSeparatorAndTriangle)
{
    // Flat menus change only the separator, so the frame, swatch and triangle are held to the same
    // expectations in both rounds.
    for (BOOL flat : {FALSE, TRUE}) {
        f.picker.m_bFlatMenus = flat;
        Canvas reference(kW, kH, kBackground);
        CRect face = Frame(reference, 0);
        Render(0);
        EXPECT_EQ(BorderArea(face), SameBorder(reference, face));
        ButtonGeometry g(face);
        ExpectSwatch(g.swatch, kSwatch);
        ExpectTriangle(g, RGB(0, 0, 0));
        // The etched separator on the right side of the rectangle ending 3 pixels before the triangle.
        Canvas edge(kW, kH, ::GetSysColor(COLOR_BTNFACE));
        // With a face of 2,2,58,20 and x1 = 50 this is 0,4,47,18. The etched edge takes its last
        // two columns, 45 and 46, so the loop must find 2 * 14 = 28 equal pixels.
        CRect separator(0, face.top + 2, g.x1 - 1 - 2, face.bottom - 2);
        ::DrawEdge(edge.dc()->m_hDC, &separator, EDGE_ETCHED, BF_RIGHT | (flat ? BF_FLAT : 0));
        int same = 0;
        for (int y = separator.top; y < separator.bottom; ++y)
            for (int x = separator.right - 2; x < separator.right; ++x)
                same += edge.At(x, y) == canvas.At(x, y);
        EXPECT_EQ(2 * separator.Height(), same) << "flat " << flat;
        // Guards the comparison above: if the reference were plain face colour, a picker without a
        // separator would match it too.
        EXPECT_NE(edge.At(separator.right - 1, g.ym), ::GetSysColor(COLOR_BTNFACE)) << "an edge was drawn";
    }
    EXPECT_FALSE(f.picker.m_themeButton.GetHandle()) << "no theme to open";
}

TEST_F(ClassicDrawingTest, PressedWhileOpenShiftsTheFaceByOnePixel)
{
    Canvas reference(kW, kH, kBackground);
    // The unshifted rectangle serves for the border check, because the frame stays in place. Only
    // the contents move, so a face of 2,2,58,20 becomes 3,3,59,21 before the geometry is worked
    // out.
    CRect face = Frame(reference, DFCS_PUSHED);
    f.picker.m_bPopupActive = TRUE;
    Render(0);
    f.picker.m_bPopupActive = FALSE;
    EXPECT_EQ(BorderArea(face), SameBorder(reference, face));
    ::OffsetRect(&face, 1, 1);
    ButtonGeometry g(face);
    ExpectSwatch(g.swatch, kSwatch);
    ExpectTriangle(g, RGB(0, 0, 0));
}

TEST_F(ClassicDrawingTest, DisabledIsAnInactiveFrameWithAGreyTriangleAndNoSwatch)
{
    Canvas reference(kW, kH, kBackground);
    CRect face = Frame(reference, DFCS_INACTIVE);
    Render(ODS_DISABLED);
    EXPECT_EQ(BorderArea(face), SameBorder(reference, face));
    EXPECT_EQ(0, canvas.Count(CRect(0, 0, kW, kH), kSwatch));
    ExpectTriangle(ButtonGeometry(face), ::GetSysColor(COLOR_GRAYTEXT));
}

TEST_F(ClassicDrawingTest, FocusDrawsTheDottedRectangleAndKeepsTheSwatchFrame)
{
    Canvas reference(kW, kH, kBackground);
    CRect face = Frame(reference, 0);
    Render(ODS_FOCUS);
    CRect focusRect(face.left, face.top, face.right - 1, face.bottom);
    int changed = 0;
    // The reference is the same frame without focus, so a differing pixel on this row comes from
    // the dotted rectangle. About every second one should change, and more than a third is
    // required.
    for (int x = focusRect.left; x < focusRect.right; ++x)
        changed += canvas.At(x, focusRect.top) != reference.At(x, focusRect.top);
    EXPECT_GT(changed, focusRect.Width() / 3);
    ExpectSwatch(ButtonGeometry(face).swatch, kSwatch, ::GetSysColor(COLOR_WINDOWTEXT));
}

TEST_F(ClassicDrawingTest, ComboLookIsASunkenWindowWithAScrollArrowAndTheName)
{
    CrispFont font(13);
    ::SendMessageA(f.picker.m_hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(static_cast<HFONT>(font)), FALSE);
    ::MoveWindow(f.picker.m_hWnd, 10, 10, 200, 30, FALSE);
    // The window was just made 30 high; the combo style has to bring it to the font height plus 8,
    // which is why the client rectangle is read only afterwards.
    f.picker.SetComboStyle(TRUE);
    CRect item;
    ::GetClientRect(f.picker.m_hWnd, &item);
    ASSERT_EQ(FontHeight(font) + 8, item.Height());
    f.picker.SetColour(RGB(230, 230, 250));
    // The fixture's canvas is 60 by 22, too small for this 200 pixel wide control, so the test
    // fills its own draw structure instead of calling Render.
    Canvas big(item.Width(), item.Height(), kBackground);
    DRAWITEMSTRUCT dis{};
    dis.CtlType = ODT_BUTTON;
    dis.itemAction = ODA_DRAWENTIRE;
    dis.hwndItem = f.picker.m_hWnd;
    dis.hDC = big.dc()->m_hDC;
    dis.rcItem = item;
    f.picker.DrawItem(&dis);

    EXPECT_EQ(::GetSysColor(COLOR_BTNSHADOW), big.At(0, 0)) << "sunken edge";
    EXPECT_EQ(::GetSysColor(COLOR_WINDOW), big.At(150, 10)) << "window colour inside";
    // Arrow: a square as tall as the inside, at the right.
    CRect inside(2, 2, item.right - 2, item.bottom - 2);
    // For an item 200 by 24 the inside is 2,2,198,22 and the arrow 178,2,198,22, a square of 20.
    CRect arrow(inside.right - inside.Height(), inside.top, inside.right, inside.bottom);
    Canvas arrowRef(arrow.Width(), arrow.Height(), kBackground);
    CRect a(0, 0, arrow.Width(), arrow.Height());
    ::DrawFrameControl(arrowRef.dc()->m_hDC, &a, DFC_SCROLL, DFCS_SCROLLDOWN);
    int same = 0;
    for (int y = 0; y < arrow.Height(); ++y)
        for (int x = 0; x < arrow.Width(); ++x)
            same += big.At(arrow.left + x, arrow.top + y) == arrowRef.At(x, y);
    // The reference arrow is drawn at the origin of its own canvas, so the loop adds the arrow's
    // offset, and every pixel has to agree.
    EXPECT_EQ(arrow.Width() * arrow.Height(), same);
    // Text right of the square swatch.
    CRect r(inside.left + 1, inside.top + 1, inside.right - arrow.Width(), inside.bottom - 1);
    ::InflateRect(&r, -2, -2);
    // Continuing with 200 by 24, the rectangle ends as 5,5,175,19. The swatch is then 5,5,19,19
    // and the text box 21,4,175,20.
    r.right -= 1;
    CRect swatch(r.left, r.top, r.left + r.Height(), r.bottom);
    EXPECT_EQ(RGB(0, 0, 0), big.At(swatch.left, swatch.top));
    // Two pixels in from the corner is past the one-pixel black frame, so this reads the colour
    // itself.
    EXPECT_EQ(RGB(230, 230, 250), big.At(swatch.left + 2, swatch.top + 2));
    CRect text(swatch.right + 2, r.top - 1, r.right, r.bottom + 1);
    EXPECT_EQ(InkOfText(font, "Lavender"), big.Count(text, RGB(0, 0, 0)));
}

}  // namespace
