// The palette window on its own, owned by a recording stand-in for the
// picker: layout and placement, hit testing with the real mouse, the whole
// keyboard table, drawing of its boxes, tooltips, the endings, and the
// custom box with the real colour dialog and the registry.
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "ControlsFixture.h"
#include "controls/PaletteLayout.h"
#include "controls/PalettePainter.h"
#include "framework/DC.h"
#include "framework/WinApp.h"
#include "support/Canvas.h"
#include "support/ProfileKey.h"

namespace {

// The two kinds of opening colour the palette tells apart: orange and lavender match cells 9 and
// 38 of the table, while kOffTable matches no cell.
constexpr COLORREF kOrange = RGB(255, 104, 32);  // cell 9
constexpr COLORREF kLavender = RGB(230, 230, 250);
constexpr COLORREF kOffTable = RGB(1, 2, 3);
const char* const kTestApp = "Palette";

class PopupTest : public ProfileKeyTest {
protected:
    PopupTest() : ProfileKeyTest("Popup") {}
    void SetUp() override
    {
        ProfileKeyTest::SetUp();
        // The edge width is the margin in the expected rectangles: 2 + 8 * 18 + 2 = 148 wide and 2
        // + 5 * 18 + 2 = 94 high. With another width the numbers below would not apply.
        ASSERT_EQ(2, ::GetSystemMetrics(SM_CXEDGE)) << "the layout numbers assume SM_CXEDGE 2";
        // The counter is static and carries over from test to test, so the counts checked later
        // start from this zero.
        PopupProbe::s_nDeleted = 0;
    }
    void TearDown() override
    {
        if (popup && ::IsWindow(popup))
            ::DestroyWindow(popup);
        host.DestroyWindow();
        ProfileKeyTest::TearDown();
    }

    PopupProbe* Open(COLORREF colour, const char* def, const char* custom, CPoint at = CPoint(150, 150),
                     int textHeight = 0, const char* section = "")
    {
        auto* p = new PopupProbe(colour, &picker, def, custom, section, textHeight);
        if (!p->Create(at))
            return nullptr;
        popup = p->m_hWnd;
        return p;
    }
    CRect ScreenRect(const PopupProbe* p, int box) const
    {
        CRect rc;
        p->m_layout.GetBoxRect(box, &rc);
        ::MapWindowPoints(p->m_hWnd, nullptr, reinterpret_cast<POINT*>(&rc), 2);
        return rc;
    }
    static POINT Centre(const CRect& rc) { return POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2}; }
    CRect WindowRect() const
    {
        CRect rc;
        ::GetWindowRect(popup, &rc);
        return rc;
    }
    std::vector<Notice>& seen() { return picker.notices; }

    RecordingParent host;
    // Declared after host because members are built in this order, and the picker is created as a
    // child of host's window.
    RecordingParent picker{&host};
    HWND popup = nullptr;
};

TEST_F(PopupTest, WithoutTextsTheWindowIs148By94)
{
    PopupProbe* p = Open(kOrange, "", "");
    ASSERT_NE(nullptr, p);
    EXPECT_EQ(148, WindowRect().Width());
    EXPECT_EQ(94, WindowRect().Height());
    EXPECT_TRUE(CRect(2, 2, 146, 92) == p->m_layout.Grid());
    EXPECT_TRUE(p->m_layout.DefaultBox().IsRectEmpty());
    EXPECT_TRUE(p->m_layout.CustomBox().IsRectEmpty());
    EXPECT_TRUE(WindowRect() == p->m_rcWindow);
}

TEST_F(PopupTest, WithBothTextsAtTextHeight13TheBoxesFrameTheGrid)
{
    PopupProbe* p = Open(kOrange, "Automatic", "More Colors...", CPoint(150, 150), 13);
    ASSERT_NE(nullptr, p);
    EXPECT_TRUE(CRect(2, 2, 146, 27) == p->m_layout.DefaultBox());
    EXPECT_EQ(29, p->m_layout.Grid().top);
    EXPECT_TRUE(CRect(2, 29, 146, 119) == p->m_layout.Grid());
    EXPECT_TRUE(CRect(2, 123, 146, 148) == p->m_layout.CustomBox());
    EXPECT_EQ(148, WindowRect().Width());
    EXPECT_EQ(150, WindowRect().Height());
    CRect cell9;
    p->m_layout.GetBoxRect(9, &cell9);
    EXPECT_TRUE(CRect(20, 47, 38, 65) == cell9);
}

TEST_F(PopupTest, ALongTextWidensTheWindowAndTheGridStaysAtTheMargin)
{
    const char* text = "A default text far wider than the eight cells of the grid";
    PopupProbe* p = Open(kOrange, text, "", CPoint(150, 150), 13);
    ASSERT_NE(nullptr, p);
    EXPECT_GT(WindowRect().Width(), 148);
    EXPECT_EQ(WindowRect().Width() - 2, p->m_layout.DefaultBox().right);
    EXPECT_EQ(2, p->m_layout.Grid().left);
    EXPECT_EQ(146, p->m_layout.Grid().right);
}

TEST_F(PopupTest, PlacementKeepsTheWindowInsideTheWorkArea)
{
    RECT work;
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    CRect pickerRect;
    ::GetWindowRect(picker.m_hWnd, &pickerRect);

    // Ten pixels are left for a window of 148, so it ends at the requested x instead of starting
    // there. The top is not touched.
    Open(kOrange, "", "", CPoint(work.right - 10, 200));
    EXPECT_EQ(work.right - 10 - 148, WindowRect().left) << "moved left by its own width";
    EXPECT_EQ(200, WindowRect().top);
    ::DestroyWindow(popup);

    Open(kOrange, "", "", CPoint(work.left - 50, 200));
    EXPECT_EQ(work.left, WindowRect().left);
    ::DestroyWindow(popup);

    // Moving up by its own 94 pixels would still cover a picker whose lower edge is at the
    // requested point, so the picker's height is taken off as well.
    Open(kOrange, "", "", CPoint(300, work.bottom - 10));
    EXPECT_EQ(work.bottom - 10 - 94 - pickerRect.Height(), WindowRect().top) << "placed above the picker";
    EXPECT_EQ(300, WindowRect().left);
}

// A colour in the table marks its cell. CLR_DEFAULT marks the default box, or without one falls to
// the custom box like any colour outside the table; with no custom box either, nothing is marked.
// The last case is orange with a bit set in the high byte: the whole COLORREF counts, so cell 9
// does not match.
TEST_F(PopupTest, TheMarkedBoxIsTheOpeningColoursBox)
{
    struct Case {
        COLORREF colour;
        const char *def, *custom;
        int marked;
    } cases[] = {
        {kOrange, "Automatic", "More Colors...", 9},     {kLavender, "", "", 38},
        {CLR_DEFAULT, "Automatic", "More", DEFAULT_BOX}, {CLR_DEFAULT, "", "More", CUSTOM_BOX},
        {kOffTable, "Automatic", "More", CUSTOM_BOX},    {kOffTable, "Automatic", "", NO_BOX},
        {0x02000000 | kOrange, "", "", NO_BOX},
    };
    for (const Case& c : cases) {
        PopupProbe* p = Open(c.colour, c.def, c.custom);
        ASSERT_NE(nullptr, p);
        EXPECT_EQ(c.marked, p->m_nMarkedBox) << std::hex << c.colour;
        // Marked and hot are separate states: the opening colour's box is marked, but nothing is
        // highlighted yet. That is why the first arrow key in the tests below starts from NO_BOX.
        EXPECT_EQ(NO_BOX, p->m_nHotBox);
        ::DestroyWindow(popup);
    }
}

TEST_F(PopupTest, EveryCellHasATooltipWithItsName)
{
    PopupProbe* p = Open(kOrange, "Automatic", "More Colors...");
    ASSERT_NE(nullptr, p->m_toolTips.Handle());
    ASSERT_EQ(40, ::SendMessageA(p->m_toolTips.Handle(), TTM_GETTOOLCOUNT, 0, 0));
    for (int i = 0; i < 40; ++i) {
        char text[256] = {};
        TTTOOLINFOA ti{};
        ti.cbSize = sizeof ti;
        ti.lpszText = text;
        ASSERT_TRUE(::SendMessageA(p->m_toolTips.Handle(), TTM_ENUMTOOLSA, i, reinterpret_cast<LPARAM>(&ti)));
        CRect cell;
        p->m_layout.GetBoxRect(i, &cell);
        EXPECT_EQ(popup, ti.hwnd);
        EXPECT_EQ(1u, ti.uId);
        EXPECT_TRUE(cell == ti.rect) << i;
        EXPECT_STREQ(g_colourTable[i].szName, text);
    }
}

TEST_F(PopupTest, ColourTableHasItsFortyNamedColours)
{
    ASSERT_EQ(40, g_nColourCount);
    EXPECT_STREQ("Black", g_colourTable[0].szName);
    EXPECT_EQ(RGB(0, 64, 64), g_colourTable[2].crColour);
    EXPECT_STREQ("Dark Olive Green", g_colourTable[2].szName);
    EXPECT_EQ(RGB(0, 0, 94), g_colourTable[4].crColour);
    EXPECT_EQ(kOrange, g_colourTable[9].crColour);
    EXPECT_STREQ("Pale green ", g_colourTable[35].szName);
    EXPECT_STREQ("Lavender", g_colourTable[38].szName);
    EXPECT_EQ(RGB(255, 255, 255), g_colourTable[39].crColour);
}

TEST_F(PopupTest, TheMouseHighlightsBoxesAndAReleaseInsideAccepts)
{
    PopupProbe* p = Open(kLavender, "Automatic", "More Colors...");
    MoveMouseTo(Centre(ScreenRect(p, 9)));
    MoveMouseTo(Centre(ScreenRect(p, DEFAULT_BOX)));
    MoveMouseTo(Centre(ScreenRect(p, CUSTOM_BOX)));
    CRect grid = p->m_layout.Grid();
    ::MapWindowPoints(popup, nullptr, reinterpret_cast<POINT*>(&grid), 2);
    MoveMouseTo(POINT{grid.left - 1, grid.top - 1});  // the margin: no box
    MoveMouseTo(Centre(ScreenRect(p, 39)));
    EXPECT_EQ(39, p->m_nHotBox);
    std::vector<Notice> expected = {{CPN_SELCHANGE, kOrange, 0},
                                    {CPN_SELCHANGE, CLR_DEFAULT, 0},
                                    {CPN_SELCHANGE, kLavender, 0},
                                    {CPN_SELCHANGE, kLavender, 0},
                                    {CPN_SELCHANGE, RGB(255, 255, 255), 0}};
    EXPECT_EQ(expected, seen());

    seen().clear();
    ClickAt(POINT{grid.left - 1, grid.top - 1});
    PumpMessages(500, DialogLoop{}, [&] { return !::IsWindow(popup); });
    EXPECT_FALSE(::IsWindow(popup));
    EXPECT_EQ(1, PopupProbe::s_nDeleted) << "the palette deletes itself";
    std::vector<Notice> ended = {{CPN_SELCHANGE, kLavender, 0}, {CPN_SELENDOK, kLavender, 0}};
    EXPECT_EQ(ended, seen());
}

TEST_F(PopupTest, AReleaseOutsideCancelsWithTheOpeningColour)
{
    PopupProbe* p = Open(kLavender, "Automatic", "More Colors...");
    // Highlighting orange first makes the result telling: lavender in the last notice can then
    // only be the opening colour, not the highlighted one.
    MoveMouseTo(Centre(ScreenRect(p, 9)));
    CRect rc = WindowRect();
    ClickAt(POINT{rc.right + 30, rc.bottom + 30});
    PumpMessages(500, DialogLoop{}, [&] { return !::IsWindow(popup); });
    EXPECT_FALSE(::IsWindow(popup));
    ASSERT_FALSE(seen().empty());
    EXPECT_EQ((Notice{CPN_SELENDCANCEL, kLavender, 0}), seen().back());
}

TEST_F(PopupTest, ThePaletteTakesTheMouseBackWhenItLosesIt)
{
    Open(kOrange, "", "");
    EXPECT_EQ(popup, ::GetCapture());
    ::ReleaseCapture();
    ::PostMessageA(popup, WM_NULL, 0, 0);
    // The WM_NULL posted above means nothing in itself; it gives this pump a message to deliver to
    // the palette after the capture was lost.
    PumpMessages(50, DialogLoop{});
    EXPECT_EQ(popup, ::GetCapture());
}

// From, key, and where the highlight goes with both boxes, the default box
// only, the custom box only, and neither (kNA: that start does not exist).
constexpr int kNA = -100;
// One arrow key from one start. The table's braces fill the fields by position, so changing their
// order here would change what the rows expect.
struct KeyCase {
    int from;
    UINT key;
    int both, defaultOnly, customOnly, neither;
};
// The boxes form a ring: default box, cells 0 to 39, custom box, and round again, missing boxes
// left out. Left and right move by one, across row ends too. Up and down move by 8 within the
// grid; a step beyond it goes to the next box of the ring, so 37 + 8 = 45 leads to the custom box
// and 5 - 8 = -3 to the default box. From NO_BOX, right and down enter at the start of the ring,
// left and up at its end.
const KeyCase kKeyTable[] = {
    {DEFAULT_BOX, VK_RIGHT, 0, 0, kNA, kNA},
    {CUSTOM_BOX, VK_RIGHT, DEFAULT_BOX, kNA, 0, kNA},
    {NO_BOX, VK_RIGHT, DEFAULT_BOX, DEFAULT_BOX, 0, 0},
    {5, VK_RIGHT, 6, 6, 6, 6},
    {7, VK_RIGHT, 8, 8, 8, 8},
    {39, VK_RIGHT, CUSTOM_BOX, DEFAULT_BOX, CUSTOM_BOX, 0},
    {DEFAULT_BOX, VK_LEFT, CUSTOM_BOX, 39, kNA, kNA},
    {CUSTOM_BOX, VK_LEFT, 39, kNA, 39, kNA},
    {NO_BOX, VK_LEFT, CUSTOM_BOX, 39, CUSTOM_BOX, 39},
    {5, VK_LEFT, 4, 4, 4, 4},
    {8, VK_LEFT, 7, 7, 7, 7},
    {32, VK_LEFT, 31, 31, 31, 31},
    {0, VK_LEFT, DEFAULT_BOX, DEFAULT_BOX, CUSTOM_BOX, 39},
    {DEFAULT_BOX, VK_DOWN, 0, 0, kNA, kNA},
    {CUSTOM_BOX, VK_DOWN, DEFAULT_BOX, kNA, 0, kNA},
    {NO_BOX, VK_DOWN, DEFAULT_BOX, DEFAULT_BOX, 0, 0},
    {5, VK_DOWN, 13, 13, 13, 13},
    {31, VK_DOWN, 39, 39, 39, 39},
    {37, VK_DOWN, CUSTOM_BOX, DEFAULT_BOX, CUSTOM_BOX, 0},
    {DEFAULT_BOX, VK_UP, CUSTOM_BOX, 39, kNA, kNA},
    {CUSTOM_BOX, VK_UP, 39, kNA, 39, kNA},
    {NO_BOX, VK_UP, CUSTOM_BOX, 39, CUSTOM_BOX, 39},
    {13, VK_UP, 5, 5, 5, 5},
    {39, VK_UP, 31, 31, 31, 31},
    {5, VK_UP, DEFAULT_BOX, DEFAULT_BOX, CUSTOM_BOX, 39},
};

TEST_F(PopupTest, KeyboardTableWithAndWithoutEachBox)
{
    struct Config {
        const char *def, *custom;
        // Points to the KeyCase field with this configuration's expectations, so that one loop can
        // check all four columns.
        int KeyCase::*expect;
    } configs[] = {{"Automatic", "More Colors...", &KeyCase::both},
                   {"Automatic", "", &KeyCase::defaultOnly},
                   {"", "More Colors...", &KeyCase::customOnly},
                   {"", "", &KeyCase::neither}};
    for (const Config& config : configs) {
        PopupProbe* p = Open(kOffTable, config.def, config.custom);
        ASSERT_NE(nullptr, p);
        for (const KeyCase& c : kKeyTable) {
            // kNA has to differ from every box number; otherwise a row with a real expectation
            // would be skipped unnoticed.
            int expected = c.*config.expect;
            if (expected == kNA)
                continue;
            // The start is set directly, and the notices are cleared after it, so that the count
            // below covers the key alone.
            p->SetHotBox(c.from);
            seen().clear();
            ::SendMessageA(popup, WM_KEYDOWN, c.key, 0);
            EXPECT_EQ(expected, p->m_nHotBox)
                << "from " << c.from << " key " << c.key << " with '" << config.def << "' '" << config.custom << "'";
            ASSERT_EQ(1u, seen().size()) << "one CPN_SELCHANGE per arrow key";
        }
        ::SendMessageA(popup, WM_KEYDOWN, VK_ESCAPE, 0);
        EXPECT_FALSE(::IsWindow(popup));
    }
    EXPECT_EQ(4, PopupProbe::s_nDeleted);
}

TEST_F(PopupTest, ReturnAndSpaceAcceptTheHighlightEscapeRestoresTheOpeningColour)
{
    struct Case {
        UINT key;
        UINT message;
        COLORREF colour;
    } cases[] = {{VK_RETURN, CPN_SELENDOK, g_colourTable[1].crColour},
                 {VK_SPACE, CPN_SELENDOK, g_colourTable[1].crColour},
                 {VK_ESCAPE, CPN_SELENDCANCEL, kLavender}};
    // Three steps right from no box end on cell 1, whose colour is not the opening one. Return and
    // Space must report that cell, Escape must not.
    for (const Case& c : cases) {
        PopupProbe* p = Open(kLavender, "Automatic", "More Colors...");
        ::SendMessageA(popup, WM_KEYDOWN, VK_RIGHT, 0);  // the default box
        ::SendMessageA(popup, WM_KEYDOWN, VK_RIGHT, 0);  // cell 0
        ::SendMessageA(popup, WM_KEYDOWN, VK_RIGHT, 0);  // cell 1
        EXPECT_EQ(1, p->m_nHotBox);
        seen().clear();
        ::SendMessageA(popup, WM_KEYDOWN, c.key, 0);
        EXPECT_FALSE(::IsWindow(popup));
        std::vector<Notice> expected = {{c.message, c.colour, 0}};
        EXPECT_EQ(expected, seen()) << c.key;
    }
    // Accepting the default box reports the default colour.
    Open(kLavender, "Automatic", "");
    ::SendMessageA(popup, WM_KEYDOWN, VK_DOWN, 0);
    seen().clear();
    ::SendMessageA(popup, WM_KEYDOWN, VK_RETURN, 0);
    std::vector<Notice> expected = {{CPN_SELENDOK, CLR_DEFAULT, 0}};
    EXPECT_EQ(expected, seen());
    EXPECT_EQ(4, PopupProbe::s_nDeleted);
}

TEST_F(PopupTest, SwitchingToAnotherApplicationCancels)
{
    // Its window is visible from creation, so it is made before the palette opens; made later, it
    // could take the activation before the test asks for that.
    OtherApplication other;
    PopupProbe* p = Open(kLavender, "Automatic", "More Colors...");
    ::SendMessageA(popup, WM_KEYDOWN, VK_DOWN, 0);
    ASSERT_EQ(DEFAULT_BOX, p->m_nHotBox);
    seen().clear();
    other.Activate();
    PumpMessages(2000, DialogLoop{}, [&] { return !::IsWindow(popup); });
    EXPECT_FALSE(::IsWindow(popup));
    std::vector<Notice> expected = {{CPN_SELENDCANCEL, kLavender, 0}};
    EXPECT_EQ(expected, seen());
}

// The focus moves to a window of the same thread, so this is no change of application: the mouse
// is let go, but the palette neither ends nor sends a notice.
TEST_F(PopupTest, LosingTheFocusReleasesTheMouseButKeepsThePaletteOpen)
{
    Open(kLavender, "", "");
    ASSERT_EQ(popup, ::GetCapture());
    ::SetFocus(host.m_hWnd);
    EXPECT_NE(popup, ::GetCapture());
    EXPECT_TRUE(::IsWindow(popup));
    EXPECT_TRUE(seen().empty());
}

// Box drawing, read back from a canvas: plain, hot and marked cells with and
// without flat menus, and a text box with its separator, each drawn alone by
// the painter where the layout puts it.
class PopupDrawingTest : public ::testing::Test {
protected:
    PopupDrawingTest()
    {
        layout.Arrange(CSize(80, 13));
        layout.GetBoxRect(12, &cell);
    }
    // The box drawn alone on a fresh canvas.
    void Draw(int box, bool flat, bool hot = false, bool marked = false)
    {
        CPalettePainter& painter = flat ? flatPainter : raisedPainter;
        canvas.Fill(RGB(7, 7, 7));
        CRect rc;
        layout.GetBoxRect(box, &rc);
        painter.DrawBox(canvas.dc(), box, rc, hot, marked, "Automatic");
    }
    // Pixels relative to the cell.
    COLORREF At(int x, int y) const { return canvas.At(cell.left + x, cell.top + y); }
    int CountInCell(const CRect& rc, COLORREF cr) const
    {
        return canvas.Count(CRect(cell.left + rc.left, cell.top + rc.top, cell.left + rc.right, cell.top + rc.bottom),
                            cr);
    }

    CPaletteLayout layout{g_nColourCount, 2, true, true};
    CPalettePainter raisedPainter{g_nColourCount, FALSE, TRUE};
    CPalettePainter flatPainter{g_nColourCount, TRUE, TRUE};
    const CPalettePainter::Colours& colours = flatPainter.GetColours();
    CRect cell;
    Canvas canvas{160, 160, RGB(7, 7, 7)};
    const COLORREF teal = g_colourTable[12].crColour;
    const COLORREF shadow = ::GetSysColor(COLOR_BTNSHADOW);
    const COLORREF light = ::GetSysColor(COLOR_BTNHIGHLIGHT);
};

TEST_F(PopupDrawingTest, APlainCellShowsA12PixelSwatchOnTheMenuColour)
{
    for (bool flat : {false, true}) {
        Draw(12, flat);
        EXPECT_EQ(colours.menu, At(0, 0));
        EXPECT_EQ(colours.menu, At(17, 17));
        EXPECT_EQ(shadow, At(3, 3)) << "swatch frame";
        EXPECT_EQ(shadow, At(14, 14));
        EXPECT_EQ(100, CountInCell(CRect(0, 0, 18, 18), teal)) << "10 x 10 inside the frame";
        EXPECT_EQ(colours.menu, At(15, 15));
    }
}

TEST_F(PopupDrawingTest, HotAndMarkedCellsWithoutFlatMenusAreRaisedAndSunken)
{
    Draw(12, false, true);
    EXPECT_EQ(light, At(0, 0));
    EXPECT_EQ(shadow, At(17, 17));
    EXPECT_EQ(100, CountInCell(CRect(0, 0, 18, 18), teal));

    Draw(12, false, false, true);
    EXPECT_EQ(shadow, At(0, 0));
    EXPECT_EQ(light, At(17, 17));
    EXPECT_EQ(100, CountInCell(CRect(0, 0, 18, 18), teal));

    Draw(12, false, true, true);
    EXPECT_EQ(light, At(0, 0)) << "the highlight wins over the mark";
}

TEST_F(PopupDrawingTest, HotAndMarkedCellsWithFlatMenusAreFilledWithA14PixelSwatch)
{
    Draw(12, true, true);
    EXPECT_EQ(colours.highlight, At(0, 0));
    EXPECT_EQ(colours.highlight, At(17, 17));
    EXPECT_EQ(colours.menuHighlight, At(1, 1));
    EXPECT_EQ(shadow, At(2, 2));
    EXPECT_EQ(shadow, At(15, 15));
    EXPECT_EQ(144, CountInCell(CRect(0, 0, 18, 18), teal)) << "12 x 12 inside the frame";

    Draw(12, true, false, true);
    EXPECT_EQ(colours.highlight, At(0, 0));
    EXPECT_EQ(colours.markedFill, At(1, 1));
    EXPECT_EQ(144, CountInCell(CRect(0, 0, 18, 18), teal));
}

TEST_F(PopupDrawingTest, TextBoxesShowTheirTextAndAnEtchedSeparator)
{
    CRect box = layout.DefaultBox();
    for (bool flat : {false, true}) {
        for (bool hot : {false, true}) {
            Draw(DEFAULT_BOX, flat, hot);
            CRect inside(box.left + 5, box.top + 5, box.right - 5, box.bottom - 5);
            EXPECT_GT(canvas.CountOther(inside, canvas.At(inside.left, inside.top)), 10)
                << "text, flat " << flat << " hot " << hot;
            // The separator at the bottom, narrowed by 2 and lowered by 1.
            int y = box.bottom;  // heightened by 1: the edge's last row
            COLORREF line = flat ? ::GetSysColor(COLOR_GRAYTEXT) : light;
            EXPECT_EQ(line, canvas.At(box.left + 10, y)) << "flat " << flat;
            EXPECT_EQ(RGB(7, 7, 7), canvas.At(box.left + 1, y)) << "narrowed";
        }
    }
    Draw(DEFAULT_BOX, false, true);
    EXPECT_EQ(colours.menu, canvas.At(box.left, box.top)) << "outer margin filled with the menu colour";
    EXPECT_EQ(light, canvas.At(box.left + 2, box.top + 2)) << "raised edge inside the margin";
}

// The custom box: the real colour dialog, answered by the test from a timer,
// and the 16 custom colours in the registry.
class CustomBoxTest : public PopupTest {
protected:
    // The steps and the owner are static and would otherwise carry over from the test before.
    void SetUp() override
    {
        PopupTest::SetUp();
        app.SetRegistryKey(Company());
        s_steps.clear();
        s_dialogOwner = nullptr;
    }
    std::string CustomColoursPath() const { return CompanyPath() + "\\" + kTestApp + "\\CustomColors"; }

    // Each tick runs the next step on the open colour dialog.
    static inline std::vector<std::function<void(HWND)>> s_steps;
    static inline HWND s_dialogOwner = nullptr;
    static inline int* s_counter = nullptr;  // the palette's, read while it lives
    static inline HWND s_popup = nullptr;
    static inline int s_deactivations = 0;
    // "#32770" is the system's window class for dialogs. FALSE stops the enumeration at the first
    // visible one, TRUE goes on to the next window.
    static BOOL CALLBACK FindVisibleDialog(HWND h, LPARAM found)
    {
        char cls[16];
        ::GetClassNameA(h, cls, sizeof cls);
        if (std::string(cls) != "#32770" || !::IsWindowVisible(h))
            return TRUE;
        *reinterpret_cast<HWND*>(found) = h;
        return FALSE;
    }
    static HWND FindDialog()
    {
        HWND found = nullptr;
        ::EnumThreadWindows(::GetCurrentThreadId(), &FindVisibleDialog, reinterpret_cast<LPARAM>(&found));
        return found;
    }
    // A timer callback gets no pointer of its own to work with, hence the static members. A tick
    // that finds no visible dialog leaves the steps as they are for a later tick.
    static void CALLBACK Tick(HWND, UINT, UINT_PTR id, DWORD)
    {
        HWND dlg = FindDialog();
        if (!dlg || s_steps.empty())
            return;
        s_dialogOwner = ::GetWindow(dlg, GW_OWNER);
        // Copied and taken off the list before it runs: should the step dispatch messages itself,
        // a tick arriving meanwhile goes on with the next step instead of repeating this one.
        auto step = s_steps.front();
        s_steps.erase(s_steps.begin());
        step(dlg);
        if (::IsWindow(s_popup))  // else the palette, and its counter, are gone
            s_deactivations = *s_counter;
        if (s_steps.empty())
            ::KillTimer(nullptr, id);
    }
    // The button message is sent, not posted, so the colour is among the custom ones before the
    // step returns.
    static void Pick(HWND dlg, int r, int g, int b)
    {
        ::SetDlgItemInt(dlg, 706, r, FALSE);
        ::SetDlgItemInt(dlg, 707, g, FALSE);
        ::SetDlgItemInt(dlg, 708, b, FALSE);
        ::SendMessageA(dlg, WM_COMMAND, 712, reinterpret_cast<LPARAM>(::GetDlgItem(dlg, 712)));  // add to custom
    }
    // Posted, so the dialog handles the button after Tick has returned. Tick can therefore still
    // read the palette's counter after the last step.
    static void Press(HWND dlg, int id)
    {
        ::PostMessageA(dlg, WM_COMMAND, id, reinterpret_cast<LPARAM>(::GetDlgItem(dlg, id)));
    }
    // Opens on the custom box and presses Return; the steps answer the dialog.
    void RunDialog(const char* section, int* deactivations = nullptr)
    {
        p = Open(kLavender, "Automatic", "More Colors...", CPoint(150, 150), 0, section);
        ASSERT_NE(nullptr, p);
        ::SendMessageA(popup, WM_KEYDOWN, VK_LEFT, 0);  // from no box to the custom box
        ASSERT_EQ(CUSTOM_BOX, p->m_nHotBox);
        seen().clear();
        // Set before Return is sent, because that call comes back only after the dialog has
        // closed; until then the dialog's loop delivers the ticks.
        UINT_PTR timer = ::SetTimer(nullptr, 0, 200, &Tick);
        // Points into the palette object, which is gone by the time Return has been handled; Tick
        // therefore copies the number while the window exists.
        s_counter = &p->deactivations;
        s_popup = popup;
        s_deactivations = 0;
        ::SendMessageA(popup, WM_KEYDOWN, VK_RETURN, 0);  // runs the dialog's own loop
        ::KillTimer(nullptr, timer);
        if (deactivations)
            *deactivations = s_deactivations;
    }
    // A value that is missing or has the wrong type or size gives 0xDEADBEEF. Its high byte is not
    // zero, so it cannot equal an RGB() colour.
    DWORD Stored(int i)
    {
        DWORD type = 0;
        std::vector<BYTE> data;
        char name[32];
        std::snprintf(name, sizeof name, "CUSTOM_COLOR_%d", i);
        if (!QueryRegistryValue(CustomColoursPath(), name, type, data) || type != REG_DWORD || data.size() != 4)
            return 0xDEADBEEF;
        return *reinterpret_cast<DWORD*>(data.data());
    }
    // Type and size are left to the caller, so that values the palette has to reject can be
    // planted too.
    void StoreRaw(int i, DWORD type, const void* data, DWORD size)
    {
        char name[32];
        std::snprintf(name, sizeof name, "CUSTOM_COLOR_%d", i);
        ASSERT_TRUE(StoreRegistryValue(CustomColoursPath(), name, type, data, size));
    }

    CWinApp app{kTestApp};
    PopupProbe* p = nullptr;
};

TEST_F(CustomBoxTest, OkTakesTheDialogsColourAndStoresTheCustomColours)
{
    DWORD kept = RGB(0x12, 0x34, 0x56);
    StoreRaw(1, REG_DWORD, &kept, 4);
    BYTE wide[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    StoreRaw(2, REG_BINARY, wide, 8);  // wrong size
    WORD narrow = 0x1234;
    StoreRaw(3, REG_DWORD, &narrow, 2);  // wrong size
    s_steps = {[](HWND dlg) { Pick(dlg, 10, 20, 30); }, [](HWND dlg) { Press(dlg, IDOK); }};

    RunDialog("CustomColors");

    EXPECT_EQ(popup, s_dialogOwner) << "the dialog belongs to the palette";
    EXPECT_TRUE(s_steps.empty()) << "the dialog never showed";
    EXPECT_FALSE(::IsWindow(popup));
    std::vector<Notice> expected = {{CPN_SELENDOK, RGB(10, 20, 30), 0}};
    EXPECT_EQ(expected, seen());
    // The dialog puts an added colour into the first slot, which is why the planted values begin
    // at slot 1.
    EXPECT_EQ(RGB(10, 20, 30), Stored(0)) << "added in the dialog";
    EXPECT_EQ(kept, Stored(1)) << "read from the registry and written back";
    EXPECT_EQ(RGB(255, 255, 255), Stored(2)) << "a wrong-sized value reads white";
    EXPECT_EQ(RGB(255, 255, 255), Stored(3));
    for (int i = 4; i < 16; ++i)
        EXPECT_EQ(RGB(255, 255, 255), Stored(i)) << "missing reads white: " << i;
}

// OK and Cancel differ in the notice they lead to, not in the storing.
TEST_F(CustomBoxTest, CancelEndsWithTheOpeningColourYetSavesTheEditedCustomColours)
{
    s_steps = {[](HWND dlg) { Pick(dlg, 200, 100, 50); }, [](HWND dlg) { Press(dlg, IDCANCEL); }};
    RunDialog("CustomColors");
    EXPECT_TRUE(s_steps.empty());
    EXPECT_FALSE(::IsWindow(popup));
    std::vector<Notice> expected = {{CPN_SELENDCANCEL, kLavender, 0}};
    EXPECT_EQ(expected, seen());
    EXPECT_EQ(RGB(200, 100, 50), Stored(0));
}

TEST_F(CustomBoxTest, WithoutASectionNothingIsStored)
{
    s_steps = {[](HWND dlg) { Pick(dlg, 1, 2, 3); }, [](HWND dlg) { Press(dlg, IDOK); }};
    RunDialog("");
    std::vector<Notice> expected = {{CPN_SELENDOK, RGB(1, 2, 3), 0}};
    EXPECT_EQ(expected, seen());
    HKEY key = nullptr;
    // The company key itself must be absent, not just the section below it, so the palette may not
    // even create an empty key.
    EXPECT_NE(ERROR_SUCCESS, ::RegOpenKeyExA(HKEY_CURRENT_USER, CompanyPath().c_str(), 0, KEY_READ, &key));
}

TEST_F(CustomBoxTest, DeactivationWhileTheDialogRunsCancelsThenTheDialogsAnswerFollows)
{
    static OtherApplication* other = nullptr;
    OtherApplication app2;
    other = &app2;
    // Activation is a step of its own, so its cancels are recorded before the dialog is answered
    // in the later ticks.
    s_steps = {[](HWND) { other->Activate(); }, [](HWND dlg) { Pick(dlg, 40, 50, 60); },
               [](HWND dlg) { Press(dlg, IDOK); }};
    static int deactivations = 0;
    RunDialog("CustomColors", &deactivations);
    EXPECT_TRUE(s_steps.empty());
    EXPECT_FALSE(::IsWindow(popup));
    // Each deactivation cancels at once (Wine may hand the activation back
    // and forth more than once); the dialog's own answer comes last.
    ASSERT_GE(deactivations, 1);
    std::vector<Notice> expected(deactivations, Notice{CPN_SELENDCANCEL, kLavender, 0});
    expected.push_back({CPN_SELENDOK, RGB(40, 50, 60), 0});
    EXPECT_EQ(expected, seen());
    EXPECT_EQ(1, PopupProbe::s_nDeleted) << "kept alive through the dialog, deleted after";
}

// Destroying host also destroys the picker, its child, and the palette while the dialog's loop is
// still running inside the palette's key handling. The object has to last until that loop returns
// and then be deleted exactly once.
TEST_F(CustomBoxTest, TheOwnerClosingWhileTheDialogRunsTakesThePaletteDownSafely)
{
    static HWND owner = nullptr;
    owner = host.m_hWnd;
    s_steps = {[](HWND dlg) { Pick(dlg, 70, 80, 90); }, [](HWND) { ::DestroyWindow(owner); }};
    RunDialog("CustomColors");
    EXPECT_TRUE(s_steps.empty());
    EXPECT_FALSE(::IsWindow(popup));
    EXPECT_FALSE(::IsWindow(owner));
    EXPECT_EQ(1, PopupProbe::s_nDeleted);
    // At most the cancels of the deactivation as the owner goes; no answer
    // from the dialog reaches a picker that is gone.
    for (const Notice& n : seen())
        EXPECT_EQ((Notice{CPN_SELENDCANCEL, kLavender, 0}), n);
    EXPECT_EQ(RGB(70, 80, 90), Stored(0)) << "the custom colours are still kept";
}

}  // namespace
