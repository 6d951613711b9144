// The dialog with a custom text in any script and on screens of more than
// 96 DPI. The 9x line and the other DPIs are programs of their own: this
// test program run again under Wine's 9x version setting, or after the
// screen's LogPixels was set (Wine reads both when a program starts).

#include <windows.h>
// ...which the system headers below need first.
#include <dlgs.h>

#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include "DialogFixture.h"
#include "clock/ClockFace.h"
#include "clock/RotatingTextRing.h"
#include "framework/Dpi.h"
#include "framework/Unicode.h"
#include "res/resource.h"
#include "support/ClockAccess.h"
#include "support/WineSetting.h"
#include "windows/ClockWnd.h"

namespace {

// Latin, Greek, Chinese, a combining accent, an emoji beyond the BMP and one
// with its variation selector: six characters in nine UTF-16 units.
const wchar_t kMixed[] = L"A\u03C9\u4E2De\u0301\U0001F600\u2764\uFE0F";
constexpr size_t kMixedCharacters = 6;

// In a test's first run: the test again at each DPI, each in a program of
// its own whose mode is the prefix and the DPI; 0 then. In such a program:
// its DPI.
int RunAtEachDpi(const std::string& prefix, std::initializer_list<DWORD> dpis)
{
    const std::string mode = ChildMode();
    if (mode.rfind(prefix, 0) == 0)
        return std::atoi(mode.c_str() + prefix.size());
    for (DWORD dpi : dpis) {
        SCOPED_TRACE(dpi);
        ScopedLogPixels screen(dpi);
        EXPECT_TRUE(screen.Stored());
        if (screen.Stored()) {
            EXPECT_EQ(0u, RunAgainWith(prefix + std::to_string(dpi)));
        }
    }
    return 0;
}

std::wstring WideText(HWND hWnd)
{
    std::wstring text(static_cast<size_t>(::GetWindowTextLengthW(hWnd)) + 1, L'\0');
    text.resize(static_cast<size_t>(::GetWindowTextW(hWnd, text.data(), static_cast<int>(text.size()))));
    return text;
}

// A REG_SZ value's bytes as the registry's UTF-16 functions give them.
std::vector<BYTE> WideValue(const std::string& path, const char* name, DWORD& type)
{
    std::vector<BYTE> data;
    HKEY key = nullptr;
    if (::RegOpenKeyExW(HKEY_CURRENT_USER, WideFromUtf8(path).c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return data;
    const std::wstring value = WideFromUtf8(name);
    DWORD size = 0;
    if (::RegQueryValueExW(key, value.c_str(), nullptr, &type, nullptr, &size) == ERROR_SUCCESS) {
        data.resize(size);
        if (::RegQueryValueExW(key, value.c_str(), nullptr, &type, data.data(), &size) != ERROR_SUCCESS)
            size = 0;
        data.resize(size);
    }
    ::RegCloseKey(key);
    return data;
}

// An edit as a narrow program's dialog makes it: a window of a class with a
// narrow procedure, whose text goes through the code page.
WNDPROC s_editProc = nullptr;
LRESULT CALLBACK NarrowEditProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return ::CallWindowProcA(s_editProc, hWnd, message, wParam, lParam);
}

const char* NarrowEditClass()
{
    static const char* name = [] {
        WNDCLASSA wc{};
        if (!::GetClassInfoA(nullptr, "Edit", &wc))
            return "";
        s_editProc = wc.lpfnWndProc;
        wc.lpfnWndProc = NarrowEditProc;
        wc.hInstance = ::GetModuleHandleA(nullptr);
        wc.lpszClassName = "ZanthicTestNarrowEdit";
        return ::RegisterClassA(&wc) ? "ZanthicTestNarrowEdit" : "";
    }();
    return name;
}

// The dialog whose template edit is a narrow one, as it may be where the
// system's edit class is narrow.
class NarrowTemplateDlg : public ObservedSettingsDlg {
public:
    HWND m_hNarrow = nullptr;
    RECT m_rcTemplate{};
    DWORD m_dwStyle = 0;
    bool m_bWasNarrow = false;

protected:
    BOOL OnInitDialog() override
    {
        HWND old = ::GetDlgItem(m_hWnd, IDC_CUSTOM_TEXT_EDIT);
        ::GetWindowRect(old, &m_rcTemplate);
        ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&m_rcTemplate), 2);
        m_dwStyle = static_cast<DWORD>(::GetWindowLongA(old, GWL_STYLE));
        m_hNarrow = ::CreateWindowExA(
            ::GetWindowLongA(old, GWL_EXSTYLE), NarrowEditClass(), "", m_dwStyle, m_rcTemplate.left, m_rcTemplate.top,
            m_rcTemplate.right - m_rcTemplate.left, m_rcTemplate.bottom - m_rcTemplate.top, m_hWnd,
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDC_CUSTOM_TEXT_EDIT)), ::GetModuleHandleA(nullptr), nullptr);
        ::SendMessageA(m_hNarrow, WM_SETFONT, ::SendMessageA(old, WM_GETFONT, 0, 0), FALSE);
        ::SetWindowPos(m_hNarrow, old, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        ::DestroyWindow(old);
        m_bWasNarrow = m_hNarrow && !::IsWindowUnicode(m_hNarrow);
        return ObservedSettingsDlg::OnInitDialog();
    }
};

size_t PreviewGlyphs(const ObservedSettingsDlg& dlg)
{
    return dlg.Preview() && ClockWndAccess::Face(*dlg.Preview()) ? RingOf(*ClockWndAccess::Face(*dlg.Preview())).GetGlyphs().size() : 0;
}

}  // namespace

// A text stored by the narrow form shows as that text; a text of any script
// typed (its UTF-16 units through the queue, surrogates too) or set as
// UTF-16 reaches the preview one glyph per character and is stored, on OK,
// as exactly those UTF-16 units.
TEST_F(DialogTest, ACustomTextInAnyScriptGoesThroughTheEditWhole)
{
    if (ChildMode() == "win98")
        GTEST_SKIP() << "the NT line only";
    ASSERT_TRUE(IsUnicodePlatform());
    const char narrow[] = "Caf\xE9";  // stored in the code page by a narrow build
    const std::wstring narrowWide = WideFromAnsi(narrow);
    ASSERT_EQ(4u, narrowWide.size());

    for (bool typed : {true, false}) {
        SCOPED_TRACE(typed ? "typed" : "set as UTF-16");
        StoreInt("UseCustomText", 1);
        StoreText("CustomText", narrow);
        NarrowTemplateDlg dlg;
        DialogScript script;
        HWND edit = nullptr;
        WaitOpen(script, dlg);
        script.Do([&] {
            // The narrow edit gave way to a Unicode one in its place.
            ASSERT_NE(nullptr, dlg.m_hNarrow);
            EXPECT_TRUE(dlg.m_bWasNarrow);
            EXPECT_FALSE(::IsWindow(dlg.m_hNarrow));
            edit = dlg.Item(IDC_CUSTOM_TEXT_EDIT);
            EXPECT_TRUE(::IsWindowUnicode(edit));
            RECT rc{};
            ::GetWindowRect(edit, &rc);
            ::MapWindowPoints(nullptr, dlg.m_hWnd, reinterpret_cast<POINT*>(&rc), 2);
            EXPECT_EQ(CRect(dlg.m_rcTemplate), CRect(rc));
            EXPECT_EQ(dlg.m_dwStyle & ~WS_DISABLED, static_cast<DWORD>(::GetWindowLongW(edit, GWL_STYLE)));
            EXPECT_EQ(edit, dlg.EditCustomText().m_hWnd);
            EXPECT_EQ(&dlg.EditCustomText(), CWnd::FromHandlePermanent(edit));
            EXPECT_EQ(IDC_CUSTOM_TEXT_EDIT, ::GetDlgCtrlID(edit));
            EXPECT_TRUE(::IsWindowVisible(edit) && ::IsWindowEnabled(edit));
            // In the template's place: after its check box, in the dialog's font.
            EXPECT_EQ(dlg.Item(IDC_CUSTOM_TEXT), ::GetWindow(edit, GW_HWNDPREV));
            EXPECT_EQ(dlg.SendMessage(WM_GETFONT), ::SendMessageW(edit, WM_GETFONT, 0, 0));
            EXPECT_EQ(40, ::SendMessageW(edit, EM_GETLIMITTEXT, 0, 0));
            EXPECT_EQ(narrowWide, WideText(edit));
            EXPECT_FALSE(dlg.Enabled(IDOK));
            ::SetFocus(edit);
            ::SendMessageW(edit, EM_SETSEL, 0, -1);
            if (typed) {
                for (const wchar_t* p = kMixed; *p; ++p)
                    ::PostMessageW(edit, WM_CHAR, *p, 1);
            } else {
                ::SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(kMixed));
            }
        });
        script.WaitFor("the text in the preview", [&] { return dlg.Shown().m_strCustomText == Utf8FromWide(kMixed); });
        script.Do([&] {
            EXPECT_EQ(std::wstring(kMixed), WideText(edit));
            EXPECT_EQ(kMixedCharacters, PreviewGlyphs(dlg));
            EXPECT_TRUE(dlg.Enabled(IDOK));
            PostClick(dlg.Item(IDOK));
        });
        ASSERT_EQ(IDOK, Run(dlg, script));
        dlg.SaveSettings();

        DWORD type = 0;
        std::vector<BYTE> data = WideValue(SectionKey(), "CustomText", type);
        EXPECT_EQ(static_cast<DWORD>(REG_SZ), type);
        std::vector<BYTE> want(reinterpret_cast<const BYTE*>(kMixed),
                               reinterpret_cast<const BYTE*>(kMixed) + sizeof kMixed);
        EXPECT_EQ(want, data);
    }
}

// Wine's 9x version setting: the template's narrow edit, the code page's text.
TEST_F(DialogTest, OnThe9xLineTheCustomTextStaysInTheCodePage)
{
    if (ChildMode() != "win98") {
        ScopedWineSetting version(ScopedWineSetting::ThisProgram(), "", "Version", "win98");
        ASSERT_TRUE(version.Stored());
        EXPECT_EQ(0u, RunAgainWith("win98"));
        return;
    }
    ASSERT_FALSE(IsUnicodePlatform());
    StoreInt("UseCustomText", 1);
    StoreText("CustomText", "Caf\xE9");
    ObservedSettingsDlg dlg;
    DialogScript script;
    WaitOpen(script, dlg);
    HWND edit = nullptr;
    script.Do([&] {
        edit = dlg.Item(IDC_CUSTOM_TEXT_EDIT);
        EXPECT_EQ(&dlg.EditCustomText(), CWnd::FromHandlePermanent(edit));
        EXPECT_EQ("Caf\xE9", TextOf(edit));
        EXPECT_EQ(40, ::SendMessageA(edit, EM_GETLIMITTEXT, 0, 0));
        ::SetFocus(edit);
        ::SendMessageA(edit, EM_SETSEL, 4, 4);
        for (char c : {'s', '\xE9'})
            ::PostMessageA(edit, WM_CHAR, static_cast<BYTE>(c), 1);
    });
    script.WaitFor("the text in the preview", [&] { return dlg.Shown().m_strCustomText.size() == 6; });
    script.Do([&] {
        EXPECT_EQ("Caf\xE9s\xE9", TextOf(edit));
        EXPECT_EQ("Caf\xE9s\xE9", dlg.Shown().m_strCustomText);
        // One glyph per byte of the code page, as before.
        EXPECT_EQ(6u, PreviewGlyphs(dlg));
        PostClick(dlg.Item(IDOK));
    });
    ASSERT_EQ(IDOK, Run(dlg, script));
    dlg.SaveSettings();
    DWORD type = 0;
    std::vector<BYTE> data;
    ASSERT_TRUE(QueryRegistryValue(SectionKey(), "CustomText", type, data));
    EXPECT_EQ(static_cast<DWORD>(REG_SZ), type);
    EXPECT_EQ((std::vector<BYTE>{'C', 'a', 'f', 0xE9, 's', 0xE9, 0}), data);
}

// At 144 and 192 DPI the label shows the stored size in points, the chooser
// opens on the stored font at the screen's size, and the choice is stored at
// 96 DPI; the preview draws the clock at the dialog's DPI.
TEST_F(DialogTest, TheFontKeepsItsStoredSizeOnAScreenOfAnyDpi)
{
    const int dpi = RunAtEachDpi("dpi", {144u, 192u});
    if (dpi == 0)
        return;
    ASSERT_EQ(static_cast<UINT>(dpi), GetSystemDpi()) << "the screen's DPI did not reach the program";

    StoreBlock("Font", MakeLogFont("Liberation Serif", -16));  // 12 points, as stored at 96 DPI
    ObservedSettingsDlg dlg;
    DialogScript script;
    HWND chooser = nullptr;
    WaitOpen(script, dlg);
    script.Do([&] {
        EXPECT_EQ(static_cast<UINT>(dpi), GetWindowDpi(dlg.m_hWnd));
        EXPECT_EQ("Liberation Serif, 12 pt.", TextOf(dlg.Item(IDC_FONT_LABEL)));
        // The label's own font is 10 points on this screen.
        EXPECT_EQ(-::MulDiv(10, dpi, 72), LogFontOf(dlg.FontLabel().GetSafeHandle()).lfHeight);
        ASSERT_NE(nullptr, dlg.Preview());
        EXPECT_EQ(static_cast<UINT>(dpi), ClockWndAccess::Dpi(*dlg.Preview()));
        EXPECT_NEAR(16 * 2.4 * dpi / 96, ClockWndAccess::Face(*dlg.Preview())->GetRadius(), 1e-9);
        PostClick(dlg.Item(IDC_CHOOSE_FONT));
    });
    script.WaitFor("the font chooser", [&] {
        chooser = FindOwnedDialog(dlg.m_hWnd);
        return chooser && ::GetDlgItem(chooser, cmb1) && ::GetDlgItem(chooser, cmb3);
    });
    script.Do([&] {
        EXPECT_EQ("Liberation Serif", ComboSelection(::GetDlgItem(chooser, cmb1)));
        EXPECT_EQ("12", ComboSelection(::GetDlgItem(chooser, cmb3)));
        EXPECT_TRUE(SelectInCombo(chooser, cmb1, "Liberation Sans"));
        EXPECT_TRUE(SelectInCombo(chooser, cmb3, "18"));
        PostClick(::GetDlgItem(chooser, IDOK));
    });
    script.WaitFor("the chosen font's label",
                   [&] { return TextOf(dlg.Item(IDC_FONT_LABEL)) == "Liberation Sans, 18 pt."; });
    script.Do([&] {
        LOGFONTA shown = LogFontOf(dlg.Shown().m_pFont->GetSafeHandle());
        EXPECT_STREQ("Liberation Sans", shown.lfFaceName);
        EXPECT_EQ(-24, shown.lfHeight);  // 18 points at 96 DPI
        EXPECT_NEAR(24 * 2.4 * dpi / 96, ClockWndAccess::Face(*dlg.Preview())->GetRadius(), 1e-9);
        EXPECT_EQ(-24 * dpi / 96, LogFontOf(ClockWndAccess::DpiFont(*dlg.Preview()).GetSafeHandle()).lfHeight);
        PostClick(dlg.Item(IDOK));
    });
    ASSERT_EQ(IDOK, Run(dlg, script));
    dlg.SaveSettings();
    ExpectStoredFont("Liberation Sans", -24);
}

// At 96, 120, 144 and 192 DPI, for the sizes at the edges of the list (8
// and 72 points) and those whose height at 96 DPI or at the screen's is a
// rounded fraction of a pixel: the chooser opens on the stored size,
// accepted unchanged it leaves the stored font as it was, byte for byte, and
// a size typed in it is labelled as that size and stored as its height at
// 96 DPI.
TEST_F(DialogTest, BoundarySizesSurviveTheChooserAtEveryDpi)
{
    const int dpi = RunAtEachDpi("sizes", {96u, 120u, 144u, 192u});
    if (dpi == 0)
        return;
    ASSERT_EQ(static_cast<UINT>(dpi), GetSystemDpi()) << "the screen's DPI did not reach the program";

    // 8 and 72: the list's ends (10.67 and 96 pixels at 96 DPI); 9: a whole
    // 12; 11, 13 and 71: 14.67, 17.33 and 94.67; 10 and 35: 16.67 and 58.33
    // at 120 DPI.
    constexpr int kSizes[] = {8, 9, 10, 11, 13, 35, 71, 72};
    constexpr int kFirst = kSizes[0];
    constexpr int kLast = kSizes[std::size(kSizes) - 1];
    auto heightAt96 = [](int points) { return -::MulDiv(points, 96, 72); };
    StoreBlock("Font", MakeLogFont("Liberation Serif", heightAt96(kFirst)));
    ObservedSettingsDlg dlg;
    DialogScript script;
    HWND chooser = nullptr;
    LOGFONTA before{};
    auto stored = [&] {
        LOGFONTA lf{};
        dlg.Settings().GetStoredLogFont(&lf);
        return lf;
    };
    auto label = [&](int points) { return "Liberation Serif, " + std::to_string(points) + " pt."; };
    auto openChooser = [&] {
        script.Do([&] {
            before = stored();
            PostClick(dlg.Item(IDC_CHOOSE_FONT));
        });
        script.WaitFor("the font chooser", [&] {
            chooser = FindOwnedDialog(dlg.m_hWnd);
            return chooser && ::GetDlgItem(chooser, cmb3);
        });
    };
    auto closed = [&] { script.WaitFor("the chooser gone", [&] { return !::IsWindow(chooser); }); };
    WaitOpen(script, dlg);
    for (size_t i = 0; i < std::size(kSizes); ++i) {
        const int points = kSizes[i];
        openChooser();
        script.Do([&, points] {
            EXPECT_EQ(std::to_string(points), TextOf(::GetDlgItem(chooser, cmb3))) << "opened on " << points;
            PostClick(::GetDlgItem(chooser, IDOK));
        });
        closed();
        script.Do([&, points] {
            LOGFONTA after = stored();
            EXPECT_EQ(0, std::memcmp(&before, &after, sizeof after)) << points << " pt accepted unchanged";
            EXPECT_EQ(label(points), TextOf(dlg.Item(IDC_FONT_LABEL)));
        });
        if (points == kLast)
            break;
        const int next = kSizes[i + 1];
        // The next size, typed into the size box as the user types one the
        // list may not hold.
        openChooser();
        script.Do([&, next] {
            HWND size = ::GetDlgItem(chooser, cmb3);
            ::SendMessageA(size, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
            ::SetWindowTextA(size, std::to_string(next).c_str());
            ::SendMessageA(chooser, WM_COMMAND, MAKEWPARAM(cmb3, CBN_EDITCHANGE), reinterpret_cast<LPARAM>(size));
            PostClick(::GetDlgItem(chooser, IDOK));
        });
        closed();
        script.Do([&, next] {
            EXPECT_EQ(label(next), TextOf(dlg.Item(IDC_FONT_LABEL)));
            EXPECT_EQ(heightAt96(next), stored().lfHeight) << next << " pt chosen";
            EXPECT_STREQ("Liberation Serif", stored().lfFaceName);
        });
    }
    script.Do([&] {
        before = stored();
        PostClick(dlg.Item(IDOK));
    });
    ASSERT_EQ(IDOK, Run(dlg, script));
    dlg.SaveSettings();
    LOGFONTA saved{};
    ASSERT_TRUE(StoredFont(saved));
    EXPECT_EQ(0, std::memcmp(&before, &saved, sizeof saved));
    EXPECT_EQ(heightAt96(kLast), saved.lfHeight);
}

// The system font a new record holds shows its size at 96 DPI too.
TEST_F(DialogTest, TheSystemFontShowsTheSameSizeAtAnyDpi)
{
    const std::string mode = ChildMode();
    if (mode.rfind("dpi", 0) != 0) {
        std::string at96;
        {
            ObservedSettingsDlg dlg;
            DialogScript script;
            WaitOpen(script, dlg);
            script.Do([&] {
                at96 = TextOf(dlg.Item(IDC_FONT_LABEL));
                PostClick(dlg.Item(IDCANCEL));
            });
            EXPECT_EQ(IDCANCEL, Run(dlg, script));
        }
        EXPECT_EQ("System, 12 pt.", at96);
        ScopedLogPixels screen(192);
        ASSERT_TRUE(screen.Stored());
        EXPECT_EQ(0u, RunAgainWith("dpi192"));
        return;
    }
    ASSERT_EQ(192u, GetSystemDpi());
    ObservedSettingsDlg dlg;
    DialogScript script;
    WaitOpen(script, dlg);
    script.Do([&] {
        EXPECT_EQ("System, 12 pt.", TextOf(dlg.Item(IDC_FONT_LABEL)));
        PostClick(dlg.Item(IDCANCEL));
    });
    EXPECT_EQ(IDCANCEL, Run(dlg, script));
}

// Moved to a screen of another DPI, the dialog puts its preview back on the
// group box and remakes the label's font.
TEST_F(DialogTest, ADpiChangePutsThePreviewBackOnItsGroupBox)
{
    if (!ChildMode().empty())
        GTEST_SKIP() << "once is enough";
    ObservedSettingsDlg dlg;
    DialogScript script;
    WaitOpen(script, dlg);
    script.Do([&] {
        HWND area = dlg.Item(IDC_PREVIEW_AREA);
        ::MoveWindow(area, 20, 30, 120, 110, TRUE);
        HFONT before = static_cast<HFONT>(dlg.FontLabel().GetSafeHandle());
        RECT rc{};
        ::GetWindowRect(dlg.m_hWnd, &rc);
        dlg.SendMessage(kWmDpiChanged, MAKEWPARAM(96, 96), reinterpret_cast<LPARAM>(&rc));
        RECT shown{};
        ::GetWindowRect(dlg.Preview()->m_hWnd, &shown);
        ::MapWindowPoints(nullptr, dlg.m_hWnd, reinterpret_cast<POINT*>(&shown), 2);
        EXPECT_EQ(CRect(20, 30, 140, 140), CRect(shown));
        EXPECT_NE(before, static_cast<HFONT>(dlg.FontLabel().GetSafeHandle()));
        EXPECT_EQ("System, 12 pt.", TextOf(dlg.Item(IDC_FONT_LABEL)));
        PostClick(dlg.Item(IDCANCEL));
    });
    EXPECT_EQ(IDCANCEL, Run(dlg, script));
}

// A font stored by 1.0.0.1, without the DPI beside it, holds its height at
// the system's DPI, and keeps that size: at 144 DPI, -24 is 12 points, not
// 18. OK stores it in this version's form.
TEST_F(DialogTest, AFontStoredByTheEarlierRuleKeepsItsSize)
{
    const int dpi = RunAtEachDpi("older", {144u});
    if (dpi == 0)
        return;
    ASSERT_EQ(static_cast<UINT>(dpi), GetSystemDpi()) << "the screen's DPI did not reach the program";
    const LOGFONTA older = MakeLogFont("Liberation Serif", -24);
    m_app.WriteProfileBinary("Settings2", "Font", &older, sizeof older);

    ObservedSettingsDlg dlg;
    DialogScript script;
    WaitOpen(script, dlg);
    script.Do([&] {
        EXPECT_EQ("Liberation Serif, 12 pt.", TextOf(dlg.Item(IDC_FONT_LABEL)));
        EXPECT_EQ(-16, LogFontOf(dlg.Shown().m_pFont->GetSafeHandle()).lfHeight);
        PostClick(dlg.Item(IDOK));
    });
    ASSERT_EQ(IDOK, Run(dlg, script));
    dlg.SaveSettings();
    ExpectStoredFont("Liberation Serif", -16);
    EXPECT_EQ(96u, m_app.GetProfileInt("Settings2", kFontDpiEntry, 0));
}
