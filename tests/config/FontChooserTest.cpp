// The font button against the system's real font chooser, found and
// answered by the test while it runs modally over the dialog.

#include <windows.h>
// ...which the system headers below need first.
#include <dlgs.h>

#include <cstring>
#include <string>
#include <vector>

#include "DialogFixture.h"
#include "res/resource.h"
#include "support/ChildProcess.h"
#include "support/Messages.h"
#include "support/ProfileKey.h"
#include "windows/ClockWnd.h"

namespace {
// Builds a script of waits and steps for the settings dialog and the font chooser it opens, then
// hands the script to Run and checks what came out. The steps share locals by reference: a wait
// stores the chooser's window, and the steps after it act on that window. Results are read in
// order: the label and the preview while the dialog runs, then the registry once SaveSettings has
// been called. One test goes through accepting and cancelling, the other through a size that is
// too large.
std::vector<std::string> ComboItems(HWND combo)
{
    std::vector<std::string> items;
    int n = static_cast<int>(::SendMessageA(combo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
        char text[256] = "";
        // The length leaves out the terminator, so only entries of up to 255 characters are
        // fetched. A longer one is added as an empty string, which keeps the result as long as the
        // list.
        if (::SendMessageA(combo, CB_GETLBTEXTLEN, i, 0) < static_cast<LRESULT>(sizeof text))
            ::SendMessageA(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
        items.emplace_back(text);
    }
    return items;
}

// What a list shows: its selected entry, or the text of its edit.
std::string ComboShown(HWND combo)
{
    // CB_GETCURSEL gives -1 when no entry is selected, as after typing a value the list does not
    // hold.
    return ::SendMessageA(combo, CB_GETCURSEL, 0, 0) < 0 ? TextOf(combo) : ComboSelection(combo);
}

// Pixels per inch of the screen, the factor between points (1/72 inch) and font heights.
int Dpi()
{
    HDC dc = ::GetDC(nullptr);
    int dpi = ::GetDeviceCaps(dc, LOGPIXELSY);
    ::ReleaseDC(nullptr, dc);
    return dpi;
}
}  // namespace

TEST_F(DialogTest, TheFontChooserSetsTheFontTheLabelAndThePreview)
{
    const int dpi = Dpi();
    // A negative height means character height, without the internal leading. At 96 DPI, 12 points
    // are 12 * 96 / 72 = 16 pixels, stored as -16.
    StoreBlock("Font", MakeLogFont("Liberation Serif", -::MulDiv(12, dpi, 72)));
    ObservedSettingsDlg dlg;
    DialogScript script;
    HWND chooser = nullptr;
    WaitOpen(script, dlg);
    script.Do([&] {
        EXPECT_EQ("Liberation Serif, 12 pt.", TextOf(dlg.Item(IDC_FONT_LABEL)));
        LOGFONTA label =
            LogFontOf(reinterpret_cast<HGDIOBJ>(::SendMessageA(dlg.Item(IDC_FONT_LABEL), WM_GETFONT, 0, 0)));
        EXPECT_STREQ("Liberation Serif", label.lfFaceName);
        // The label takes the face of the chosen font but stays at 10 points: -13 at 96 DPI, both
        // here and after 14 points are chosen.
        EXPECT_EQ(-::MulDiv(10, dpi, 72), label.lfHeight);
        PostClick(dlg.Item(IDC_CHOOSE_FONT));
    });
    // Used for both openings, since each makes a new window and the old handle is of no use. The
    // window can be found before its controls exist, so the face list (cmb1) and the size list
    // (cmb3) are waited for too.
    auto waitChooser = [&] {
        script.WaitFor("the font chooser", [&] {
            chooser = FindOwnedDialog(dlg.m_hWnd);
            return chooser && ::GetDlgItem(chooser, cmb1) && ::GetDlgItem(chooser, cmb3);
        });
    };
    waitChooser();
    script.Do([&] {
        // It opens on the current font, lists screen fonts without the
        // vertical ones, and runs modally over the dialog.
        EXPECT_EQ("Liberation Serif", ComboShown(::GetDlgItem(chooser, cmb1)));
        EXPECT_EQ("12", ComboShown(::GetDlgItem(chooser, cmb3)));
        std::vector<std::string> faces = ComboItems(::GetDlgItem(chooser, cmb1));
        EXPECT_GT(faces.size(), 3u);
        // Windows marks the vertical variant of a font with a leading '@'.
        for (const std::string& face : faces)
            EXPECT_NE('@', face.empty() ? ' ' : face[0]) << face;
        EXPECT_FALSE(::IsWindowEnabled(dlg.m_hWnd));
        EXPECT_EQ(0, dlg.m_nRefreshes);
        EXPECT_TRUE(SelectInCombo(chooser, cmb1, "Liberation Sans"));
        EXPECT_TRUE(SelectInCombo(chooser, cmb3, "14"));
        PostClick(::GetDlgItem(chooser, IDOK));
    });
    // The label's new text is the sign that the choice has arrived; the checks below would come
    // too early without it.
    script.WaitFor("the chosen font's label",
                   [&] { return TextOf(dlg.Item(IDC_FONT_LABEL)) == "Liberation Sans, 14 pt."; });
    script.Do([&] {
        EXPECT_FALSE(::IsWindow(chooser));
        LOGFONTA label =
            LogFontOf(reinterpret_cast<HGDIOBJ>(::SendMessageA(dlg.Item(IDC_FONT_LABEL), WM_GETFONT, 0, 0)));
        EXPECT_STREQ("Liberation Sans", label.lfFaceName);
        EXPECT_EQ(-::MulDiv(10, dpi, 72), label.lfHeight);
        EXPECT_EQ(label.lfHeight, LogFontOf(dlg.FontLabel().GetSafeHandle()).lfHeight);
        LOGFONTA shown = LogFontOf(dlg.Shown().m_pFont->GetSafeHandle());
        EXPECT_STREQ("Liberation Sans", shown.lfFaceName);
        // 14 points at 96 DPI are 18.67 pixels, rounded by MulDiv to 19, so the height is -19.
        EXPECT_EQ(-::MulDiv(14, dpi, 72), shown.lfHeight);
        // The preview and the dialog's settings each hold a font object of their own.
        EXPECT_NE(dlg.Shown().m_pFont->GetSafeHandle(), dlg.Settings().m_pFont->GetSafeHandle());
        EXPECT_EQ(1, dlg.m_nRefreshes);
        EXPECT_TRUE(dlg.Enabled(IDOK));
        PostClick(dlg.Item(IDC_CHOOSE_FONT));
    });
    // A cancelled chooser changes nothing.
    waitChooser();
    script.Do([&] {
        EXPECT_EQ("Liberation Sans", ComboShown(::GetDlgItem(chooser, cmb1)));
        // Another face is picked before cancelling, so that a choice wrongly taken over would show
        // in the label.
        EXPECT_TRUE(SelectInCombo(chooser, cmb1, "Liberation Mono"));
        PostClick(::GetDlgItem(chooser, IDCANCEL));
    });
    // The pause leaves time for a late change to show before the label and the count are compared.
    script.WaitFor("the chooser gone", [&] { return !::IsWindow(chooser); }).Pause(100);
    script.Do([&] {
        EXPECT_EQ("Liberation Sans, 14 pt.", TextOf(dlg.Item(IDC_FONT_LABEL)));
        EXPECT_EQ(1, dlg.m_nRefreshes);
        PostClick(dlg.Item(IDOK));
    });
    EXPECT_EQ(IDOK, Run(dlg, script));
    dlg.SaveSettings();
    DWORD type = 0;
    std::vector<BYTE> data;
    ASSERT_TRUE(QueryRegistryValue(SectionKey(), "Font", type, data));
    EXPECT_EQ(static_cast<DWORD>(REG_BINARY), type);
    // Asserted, because the copy below reads exactly this many bytes.
    ASSERT_EQ(sizeof(LOGFONTA), data.size());
    LOGFONTA stored;
    std::memcpy(&stored, data.data(), sizeof stored);
    EXPECT_STREQ("Liberation Sans", stored.lfFaceName);
    EXPECT_EQ(-::MulDiv(14, dpi, 72), stored.lfHeight);
}

// A size the chooser takes but no screen can show is held to the record's
// bound at once, as a stored one is when it is read: the label, the preview
// and what OK stores agree.
TEST_F(DialogTest, AChosenSizeBeyondTheBoundIsHeldToIt)
{
    StoreBlock("Font", MakeLogFont("Liberation Serif", -16));
    ObservedSettingsDlg dlg;
    DialogScript script;
    HWND chooser = nullptr;
    WaitOpen(script, dlg);
    script.Do([&] { PostClick(dlg.Item(IDC_CHOOSE_FONT)); });
    script.WaitFor("the font chooser", [&] {
        chooser = FindOwnedDialog(dlg.m_hWnd);
        return chooser && ::GetDlgItem(chooser, cmb3);
    });
    script.Do([&] {
        // Typed, not picked from the list: 2000 points at 96 DPI are 2667 pixels.
        ::SendDlgItemMessageA(chooser, cmb3, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
        ::SetDlgItemTextA(chooser, cmb3, "2000");
        PostClick(::GetDlgItem(chooser, IDOK));
    });
    script.WaitFor("the chooser gone", [&] { return !::IsWindow(chooser); }).Pause(100);
    script.Do([&] {
        // The 2667 pixels are cut to 2048, and the label is worked out back from that: 2048 * 72 /
        // 96 = 1536 points. These numbers hold at 96 DPI.
        EXPECT_EQ("Liberation Serif, 1536 pt.", TextOf(dlg.Item(IDC_FONT_LABEL)));
        LOGFONTA lf{};
        // The call returns the size of the record it filled in, so the height is looked at only
        // after a full LOGFONTA came back.
        ASSERT_EQ(static_cast<int>(sizeof lf), dlg.Settings().GetStoredLogFont(&lf));
        EXPECT_EQ(-2048, lf.lfHeight);
        EXPECT_EQ(1, dlg.m_nRefreshes);
        PostClick(dlg.Item(IDOK));
    });
    EXPECT_EQ(IDOK, Run(dlg, script));
    dlg.SaveSettings();
    ExpectStoredFont("Liberation Serif", -2048);
}
