// The picker on a real parent window: subclassing a dialog-style button,
// the notifications in their orders, the keys, hot tracking, the combo
// style's size and the setters.
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "ControlsFixture.h"
#include "framework/DC.h"
#include "support/Canvas.h"
#include "support/DialogScript.h"

namespace {

// Cells count from 0, eight to a row: cell 9 is row 1, column 1, and cell 13 is row 1, column 5.
constexpr COLORREF kOrange = RGB(255, 104, 32);  // cell 9
constexpr COLORREF kBlue = RGB(0, 0, 255);       // cell 13
constexpr COLORREF kRed = RGB(255, 0, 0);        // cell 16
constexpr LPARAM kId = PickerOnParent::kId;

class PickerTest : public ::testing::Test {
protected:
    // The counter is static and would otherwise carry over from the test before.
    void SetUp() override { PopupProbe::s_nDeleted = 0; }
    std::vector<Notice>& seen() { return f.parent.notices; }
    // A palette of the grid alone: cells of 18 pixels from the margin of 2.
    void GridOnly()
    {
        // To be called before the palette opens. Highlight relies on it, as its coordinates assume
        // that nothing lies above the first row.
        f.picker.SetDefaultText("");
        f.picker.SetCustomText("");
    }
    // Moves the palette's highlight onto a cell, as the mouse does.
    static void Highlight(HWND popup, int cell)
    {
        // Aims at the middle of the cell. Cell 13 gives row 1, column 5, so x = 2 + 5 * 18 + 9 =
        // 101 and y = 2 + 1 * 18 + 9 = 29.
        int row = cell / 8, column = cell % 8;
        ::SendMessageA(popup, WM_MOUSEMOVE, 0, MAKELPARAM(2 + column * 18 + 9, 2 + row * 18 + 9));
    }
    void OpenByClick()
    {
        ::SendMessageA(f.picker.m_hWnd, BM_CLICK, 0, 0);
        // Returns early once the popup exists. It asserts nothing itself, so each test checks
        // OpenPopup() for null next.
        PumpMessages(100, DialogLoop{}, [] { return OpenPopup() != nullptr; });
    }

    PickerOnParent f;
};

TEST_F(PickerTest, SubclassingTheButtonAddsOwnerDrawAndKeepsItsStyles)
{
    DWORD style = f.picker.GetStyle();
    // The button type is a number in the low bits, not a flag, so it is masked out and compared as
    // a whole; testing with & alone would also accept other types that share bits.
    EXPECT_EQ(static_cast<DWORD>(BS_OWNERDRAW), style & BS_TYPEMASK);
    EXPECT_TRUE(style & WS_TABSTOP);
    EXPECT_TRUE(style & WS_VISIBLE);
    // The permanent map must lead from the handle to this very object, or messages would not reach
    // the picker.
    EXPECT_EQ(&f.picker, CWnd::FromHandlePermanent(f.picker.m_hWnd));
}

TEST_F(PickerTest, OpenAndCancelRestoresTheColourAndTheParentSeesNoClick)
{
    GridOnly();
    f.picker.SetColour(kOrange);
    RECT rc;
    ::GetWindowRect(f.picker.m_hWnd, &rc);
    // A click at a screen position, five pixels inside the button, in contrast to the BM_CLICK
    // that OpenByClick sends.
    ClickAt(POINT{rc.left + 5, rc.top + 5});
    PumpMessages(1000, DialogLoop{}, [] { return OpenPopup() != nullptr; });
    HWND popup = OpenPopup();
    ASSERT_NE(nullptr, popup);
    EXPECT_TRUE(f.picker.m_bPopupActive);
    CRect at;
    ::GetWindowRect(popup, &at);
    EXPECT_EQ(rc.left, at.left) << "left-aligned with the button";
    EXPECT_EQ(rc.bottom, at.top) << "just below it";

    Highlight(popup, 13);
    ::PostMessageA(popup, WM_KEYDOWN, VK_ESCAPE, 0);
    // Escape was posted, so it acts only when the loop handles it; the wait ends when the window
    // is gone. Tests that send the key can check right after the call.
    PumpMessages(500, DialogLoop{}, [&] { return !::IsWindow(popup); });
    EXPECT_FALSE(::IsWindow(popup));
    EXPECT_FALSE(f.picker.m_bPopupActive);
    EXPECT_EQ(kOrange, f.picker.GetColour());
    // The highlight is reported with its own colour, blue, but the closing notices already carry
    // orange again: the colour is restored before the parent hears of the end.
    std::vector<Notice> expected = {{CPN_DROPDOWN, kOrange, kId},
                                    {CPN_SELCHANGE, kBlue, kId},
                                    {CPN_CLOSEUP, kOrange, kId},
                                    {CPN_SELENDCANCEL, kOrange, kId}};
    EXPECT_EQ(expected, seen());
    EXPECT_TRUE(f.parent.commands.empty()) << "BN_CLICKED reached the parent";
}

TEST_F(PickerTest, AcceptingTheSameColourSendsNoSelChangeAfterTheEnd)
{
    GridOnly();
    f.picker.SetColour(kOrange);
    OpenByClick();
    HWND popup = OpenPopup();
    ASSERT_NE(nullptr, popup);
    Highlight(popup, 9);
    ::SendMessageA(popup, WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_FALSE(::IsWindow(popup));
    // Moving onto cell 9 reports a SELCHANGE although the colour is the same. What is missing is
    // the second one after SELENDOK, which comes only when the accepted colour differs from the
    // one before.
    std::vector<Notice> expected = {{CPN_DROPDOWN, kOrange, kId},
                                    {CPN_SELCHANGE, kOrange, kId},
                                    {CPN_CLOSEUP, kOrange, kId},
                                    {CPN_SELENDOK, kOrange, kId}};
    EXPECT_EQ(expected, seen());
    EXPECT_TRUE(f.parent.commands.empty());
}

TEST_F(PickerTest, AcceptingAnotherColourEndsWithSelChange)
{
    GridOnly();
    f.picker.SetColour(kOrange);
    OpenByClick();
    HWND popup = OpenPopup();
    ASSERT_NE(nullptr, popup);
    Highlight(popup, 13);
    ::SendMessageA(popup, WM_KEYDOWN, VK_SPACE, 0);
    EXPECT_EQ(kBlue, f.picker.GetColour());
    // The first SELCHANGE comes from the highlight, the last from the accepted change. CLOSEUP
    // already has the new colour, so a parent that reads it there is up to date.
    std::vector<Notice> expected = {{CPN_DROPDOWN, kOrange, kId},
                                    {CPN_SELCHANGE, kBlue, kId},
                                    {CPN_CLOSEUP, kBlue, kId},
                                    {CPN_SELENDOK, kBlue, kId},
                                    {CPN_SELCHANGE, kBlue, kId}};
    EXPECT_EQ(expected, seen());
}

TEST_F(PickerTest, TrackSelectionShowsEachHighlightAndCancelPutsTheColourBack)
{
    GridOnly();
    f.picker.SetTrackSelection(TRUE);
    EXPECT_TRUE(f.picker.GetTrackSelection());
    f.picker.SetColour(kRed);
    OpenByClick();
    HWND popup = OpenPopup();
    ASSERT_NE(nullptr, popup);
    Highlight(popup, 13);
    // Checked before any key is pressed: with tracking on, the picker's own colour follows the
    // highlight while the palette is still open.
    EXPECT_EQ(kBlue, f.picker.GetColour()) << "the button takes the highlight at once";
    Highlight(popup, 9);
    EXPECT_EQ(kOrange, f.picker.GetColour());
    ::SendMessageA(popup, WM_KEYDOWN, VK_ESCAPE, 0);
    // The colour put back is the one from before the opening, red, and not the previous highlight,
    // blue.
    EXPECT_EQ(kRed, f.picker.GetColour());
    std::vector<Notice> expected = {{CPN_DROPDOWN, kRed, kId},
                                    {CPN_SELCHANGE, kBlue, kId},
                                    {CPN_SELCHANGE, kOrange, kId},
                                    {CPN_CLOSEUP, kRed, kId},
                                    {CPN_SELENDCANCEL, kRed, kId}};
    EXPECT_EQ(expected, seen());
}

TEST_F(PickerTest, DownAndF4OpenThePaletteUpDoesNothingAndKeepsTheFocus)
{
    for (UINT key : {VK_DOWN, VK_F4}) {
        // Drops the notices of the pass before, so that front() is the one from this opening.
        seen().clear();
        ::SetFocus(f.picker.m_hWnd);
        ::PostMessageA(f.picker.m_hWnd, WM_KEYDOWN, key, 0);
        PumpMessages(300, DialogLoop{f.parent.m_hWnd}, [] { return OpenPopup() != nullptr; });
        HWND popup = OpenPopup();
        ASSERT_NE(nullptr, popup) << key;
        ::SendMessageA(popup, WM_KEYDOWN, VK_ESCAPE, 0);
        ASSERT_FALSE(seen().empty());
        // No colour has been set in this test, so the notice carries CLR_DEFAULT itself and not
        // the colour it stands for.
        EXPECT_EQ((Notice{CPN_DROPDOWN, CLR_DEFAULT, kId}), seen().front());
    }

    seen().clear();
    ::SetFocus(f.picker.m_hWnd);
    // Reset after the opening keys, which may have been counted too.
    f.picker.keyDowns = f.picker.dlgCodes = 0;
    ::PostMessageA(f.picker.m_hWnd, WM_KEYDOWN, VK_UP, 0);
    // No condition is given, because nothing is expected to happen; the loop gets its full time to
    // prove it.
    PumpMessages(200, DialogLoop{f.parent.m_hWnd});
    EXPECT_EQ(nullptr, OpenPopup());
    EXPECT_EQ(f.picker.m_hWnd, ::GetFocus());
    EXPECT_TRUE(seen().empty());
    EXPECT_EQ(0, f.picker.keyDowns) << "consumed before dispatch";
    EXPECT_EQ(0, f.picker.dlgCodes) << "consumed before the dialog's own key handling";

    // Another key goes on to the dialog manager and the button.
    ::PostMessageA(f.picker.m_hWnd, WM_KEYDOWN, 'A', 0);
    PumpMessages(200, DialogLoop{f.parent.m_hWnd});
    // The counterpart to the zeros above: it shows that the counter works and that only the
    // handled keys are held back.
    EXPECT_GT(f.picker.dlgCodes, 0);
}

TEST_F(PickerTest, HotTrackingFollowsTheMouseInAndOut)
{
    RECT rc;
    ::GetWindowRect(f.picker.m_hWnd, &rc);
    // Starts with the pointer well outside, so that the next move is a real entry, wherever the
    // mouse was before.
    MoveMouseTo(POINT{rc.right + 100, rc.bottom + 100});
    PumpMessages(100, DialogLoop{});
    EXPECT_FALSE(f.picker.m_bMouseOver);
    MoveMouseTo(POINT{rc.left + 5, rc.top + 5});
    PumpMessages(300, DialogLoop{}, [&] { return f.picker.m_bMouseOver != FALSE; });
    EXPECT_TRUE(f.picker.m_bMouseOver);
    MoveMouseTo(POINT{rc.right + 100, rc.bottom + 100});
    // The condition ends the wait early; the larger limit leaves time for the leave to be noticed
    // after the pointer has gone.
    PumpMessages(1000, DialogLoop{}, [&] { return !f.picker.m_bMouseOver; });
    EXPECT_FALSE(f.picker.m_bMouseOver) << "the leave notification";
}

TEST_F(PickerTest, ComboStyleSetsTheHeightToTheFontPlus8AndKeepsTheWidth)
{
    // The font height depends on the display settings, so the expected value is measured here
    // instead of being written as a number.
    TEXTMETRICA tm{};
    HDC dc = ::GetDC(nullptr);
    // The old font is kept to be selected back before the screen DC is released.
    HGDIOBJ old = ::SelectObject(dc, ::GetStockObject(DEFAULT_GUI_FONT));
    ::GetTextMetricsA(dc, &tm);
    ::SelectObject(dc, old);
    ::ReleaseDC(nullptr, dc);

    f.picker.SetComboStyle(TRUE);
    EXPECT_TRUE(f.picker.GetComboStyle());
    CRect rc;
    ::GetWindowRect(f.picker.m_hWnd, &rc);
    EXPECT_EQ(60, rc.Width());
    EXPECT_EQ(tm.tmHeight + 8, rc.Height());
    f.picker.SetComboStyle(FALSE);
    ::GetWindowRect(f.picker.m_hWnd, &rc);
    EXPECT_EQ(tm.tmHeight + 8, rc.Height()) << "switching off keeps the height";
}

TEST_F(PickerTest, SettersAndTheDefaultColour)
{
    // Has no window throughout: the setters must work before the picker is attached to a button.
    TestPicker fresh;
    EXPECT_EQ(CLR_DEFAULT, fresh.GetColour());
    EXPECT_EQ(::GetSysColor(COLOR_APPWORKSPACE), fresh.GetDefaultColour());
    // With TRUE, CLR_DEFAULT is replaced by the default colour; without it the caller sees that
    // the default box is chosen.
    EXPECT_EQ(::GetSysColor(COLOR_APPWORKSPACE), fresh.GetColour(TRUE));
    EXPECT_EQ("Automatic", fresh.m_strDefaultBoxText);
    EXPECT_EQ("More Colors...", fresh.m_strCustomBoxText);
    EXPECT_EQ("RGB", fresh.m_strRgbText);
    fresh.SetColour(kBlue);  // no window yet: only stored
    EXPECT_EQ(kBlue, fresh.GetColour(TRUE));
    fresh.SetColour(CLR_DEFAULT);
    fresh.SetDefaultColour(kOrange);
    EXPECT_EQ(kOrange, fresh.GetColour(TRUE));
    EXPECT_EQ(CLR_DEFAULT, fresh.GetColour(FALSE));
    // The text is filled up with blanks to three characters, "ab" becoming "ab ", and null counts
    // as empty. Code that reads its three letters thus finds them for short texts too.
    fresh.SetRgbText("");
    EXPECT_EQ("   ", fresh.m_strRgbText);
    fresh.SetRgbText("ab");
    EXPECT_EQ("ab ", fresh.m_strRgbText);
    fresh.SetRgbText(nullptr);
    EXPECT_EQ("   ", fresh.m_strRgbText);
    fresh.SetCustomText(nullptr);
    EXPECT_EQ("", fresh.m_strCustomBoxText);
    fresh.SetShowColourName(TRUE);
    EXPECT_TRUE(fresh.GetShowColourName());
}

// On its default box the picker shows the default colour: a new default is
// on screen at once, without the mouse passing over it.
TEST_F(PickerTest, OnItsDefaultBoxThePickerRepaintsWithANewDefault)
{
    RECT rc;
    ::GetWindowRect(f.picker.m_hWnd, &rc);
    MoveMouseTo(POINT{rc.right + 100, rc.bottom + 100});
    // Takes a new picture of the window on each call, so the count is of what is on screen at that
    // moment.
    auto shown = [&](COLORREF cr) { return Canvas(f.picker.m_hWnd).Count(cr); };
    f.picker.SetColour(CLR_DEFAULT);
    f.picker.SetDefaultColour(kOrange);
    PumpMessages(1000, DialogLoop{}, [&] { return shown(kOrange) > 20; });
    // Measured again because the pump also ends when its time is up. It also makes sure that
    // orange was there before its disappearance is tested.
    ASSERT_GT(shown(kOrange), 20);
    f.picker.SetDefaultColour(kBlue);
    PumpMessages(1000, DialogLoop{}, [&] { return shown(kBlue) > 20; });
    EXPECT_GT(shown(kBlue), 20);
    EXPECT_EQ(0, shown(kOrange));
    // Rules out that a repaint for the hovering mouse brought the new colour.
    EXPECT_FALSE(f.picker.m_bMouseOver);
}

// "More Colors..." starts the colour dialog on the colour the picker shows,
// its default colour when it is on its default box.
TEST_F(PickerTest, TheColourDialogStartsOnTheShownColour)
{
    // One pass with the default box chosen, where the dialog must show orange, and one with a
    // colour of its own, where the default must not matter.
    for (COLORREF colour : {CLR_DEFAULT, kBlue}) {
        SCOPED_TRACE(colour);
        f.picker.SetColour(colour);
        f.picker.SetDefaultColour(kOrange);
        const COLORREF expected = colour == CLR_DEFAULT ? kOrange : kBlue;
        OpenByClick();
        HWND popup = OpenPopup();
        ASSERT_NE(nullptr, popup);
        ::SendMessageA(popup, WM_KEYDOWN, VK_LEFT, 0);  // from no box to the custom box
        // The Return key below does not come back until the dialog has closed, so the steps have
        // to be prepared first and run from within the dialog's loop.
        DialogScript script;
        HWND dialog = nullptr;
        // Waits for the field as well as the window, since the dialog can be found before its
        // controls exist.
        script.WaitFor("the colour dialog", [&] {
            dialog = FindOwnedDialog(popup);
            return dialog && ::GetDlgItem(dialog, 706);
        });
        // The three fields hold red, green and blue as decimal text; for orange they read "255",
        // "104" and "32".
        script.Do([&] {
            EXPECT_EQ(std::to_string(GetRValue(expected)), TextOf(::GetDlgItem(dialog, 706)));
            EXPECT_EQ(std::to_string(GetGValue(expected)), TextOf(::GetDlgItem(dialog, 707)));
            EXPECT_EQ(std::to_string(GetBValue(expected)), TextOf(::GetDlgItem(dialog, 708)));
            PostClick(::GetDlgItem(dialog, IDCANCEL));
        });
        script.Start();
        ::SendMessageA(popup, WM_KEYDOWN, VK_RETURN, 0);  // runs the dialog's own loop
        script.Stop();
        // Without this, a dialog that never appeared would leave the checks inside the script
        // unrun and the test would still pass.
        EXPECT_TRUE(script.Finished());
        EXPECT_FALSE(::IsWindow(popup));
        // After a cancel the picker keeps CLR_DEFAULT itself, not the orange the dialog started
        // with.
        EXPECT_EQ(colour, f.picker.GetColour()) << "cancelled";
    }
}

TEST_F(PickerTest, TheBoxTextsReachThePaletteAndEmptyOnesLeaveTheBoxesOut)
{
    CRect rc;
    OpenByClick();
    HWND popup = OpenPopup();
    ASSERT_NE(nullptr, popup);
    ::GetWindowRect(popup, &rc);
    // The grid alone is 94 high, so each of the two boxes must add more than 20 on average.
    EXPECT_GT(rc.Height(), 94 + 2 * 20) << "both boxes";
    ::SendMessageA(popup, WM_KEYDOWN, VK_ESCAPE, 0);

    // The same picker is used again, which shows that the texts are read at each opening.
    GridOnly();
    OpenByClick();
    popup = OpenPopup();
    ASSERT_NE(nullptr, popup);
    ::GetWindowRect(popup, &rc);
    // Two margins of 2 and eight cells of 18 give 148; five rows of 18 with the same margins give
    // 94.
    EXPECT_EQ(148, rc.Width());
    EXPECT_EQ(94, rc.Height());
    ::SendMessageA(popup, WM_KEYDOWN, VK_ESCAPE, 0);
}

TEST_F(PickerTest, WithoutAParentThePickerStillTakesTheColour)
{
    TestPicker lone;
    // A popup window without an owner, for which GetParent returns null, so the notifications have
    // nobody to go to.
    HWND button = ::CreateWindowExA(0, "BUTTON", "", WS_POPUP | BS_PUSHBUTTON, 0, 0, 40, 20, nullptr, nullptr,
                                    ::GetModuleHandleA(nullptr), nullptr);
    ASSERT_TRUE(lone.SubclassWindow(button));
    EXPECT_EQ(nullptr, ::GetParent(button));
    // Sent straight to the button with the colour in wParam, without a palette. The answer 1 means
    // handled, with or without a parent.
    EXPECT_EQ(1, ::SendMessageA(button, CPN_SELENDOK, kBlue, 0));
    EXPECT_EQ(kBlue, lone.GetColour());
    EXPECT_EQ(1, ::SendMessageA(button, CPN_SELCHANGE, kRed, 0));
    // The cancel message carries the colour to go back to, so the picker ends on orange whatever
    // came before.
    EXPECT_EQ(1, ::SendMessageA(button, CPN_SELENDCANCEL, kOrange, 0));
    EXPECT_EQ(kOrange, lone.GetColour());
    // No parent takes this window down, so the test does it while the picker object still exists.
    lone.DestroyWindow();
}

}  // namespace
