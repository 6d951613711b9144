// The dialog with the real controls on it: the face colour chosen in the
// picker's own palette from the keyboard (through the dialog's modal loop),
// the maker's link, and what a screen reader hears of the controls we draw.

#include <windows.h>
#include <oleacc.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "DialogFixture.h"
#include "base/Platform.h"
#include "framework/AccessibleObject.h"
#include "res/resource.h"
#include "support/Canvas.h"
#include "support/Fakes.h"
#include "windows/ClockWnd.h"

namespace {
constexpr COLORREF kBrightGreen = RGB(0, 255, 0);  // palette index 27, row 3, column 3

struct PopupSearch {
    HWND dlg, found;
};

BOOL CALLBACK MatchPopup(HWND h, LPARAM l)
{
    auto* s = reinterpret_cast<PopupSearch*>(l);
    char cls[32] = "";
    ::GetClassNameA(h, cls, sizeof cls);
    if (h != s->dlg && ::IsWindowVisible(h) && std::string(cls) != "#32770" && std::string(cls) != "tooltips_class32") {
        s->found = h;
        return FALSE;
    }
    return TRUE;
}

// The shown top-level window of this thread that is neither the dialog nor a dialog box.
HWND FindPopup(HWND dlg)
{
    PopupSearch search{dlg, nullptr};
    ::EnumThreadWindows(::GetCurrentThreadId(), MatchPopup, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

struct ShellCall {
    std::string verb, file;
    HWND owner;
    INT show;
};
std::vector<ShellCall> s_shellCalls;
HINSTANCE RecordShellExecute(HWND owner, LPCSTR verb, LPCSTR file, LPCSTR, LPCSTR, INT show)
{
    s_shellCalls.push_back({verb ? verb : "", file ? file : "", owner, show});
    return reinterpret_cast<HINSTANCE>(33);
}
}  // namespace

TEST_F(DialogTest, TheFaceColourComesFromThePickersPaletteByKeyboard)
{
    ObservedSettingsDlg dlg;
    DialogScript script;
    HWND popup = nullptr;
    WaitOpen(script, dlg);
    script.Do([&] {
        EXPECT_EQ(RGB(255, 0, 0), dlg.PickFace().GetColour());
        // The picker is owner-drawn now, and Down on it opens its palette.
        EXPECT_EQ(static_cast<DWORD>(BS_OWNERDRAW), dlg.PickFace().GetStyle() & BS_TYPEMASK);
        ::SetFocus(dlg.PickFace().m_hWnd);
        PostKey(dlg.PickFace().m_hWnd, VK_DOWN);
    });
    script.WaitFor("the palette", [&] { return (popup = FindPopup(dlg.m_hWnd)) != nullptr; });
    script.Do([&] {
        EXPECT_EQ(0, dlg.m_nRefreshes);
        // The first Down goes to the first cell (no default box on this
        // picker); three more and three to the right reach index 27.
        for (UINT vk : {VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_RETURN})
            PostKey(popup, vk);
    });
    script.WaitFor("the colour accepted", [&] { return dlg.Shown().m_crFace == kBrightGreen; });
    script.Do([&] {
        EXPECT_FALSE(::IsWindow(popup));
        EXPECT_EQ(kBrightGreen, dlg.PickFace().GetColour());
        // Both other pickers were on their default box: they follow.
        EXPECT_EQ(kBrightGreen, dlg.Shown().m_crDate);
        EXPECT_EQ(kBrightGreen, dlg.Shown().m_crSecondHand);
        EXPECT_EQ(1, dlg.m_nRefreshes);
        EXPECT_TRUE(dlg.Enabled(IDOK));
        PostKey(dlg.Item(IDCANCEL), VK_ESCAPE);
    });
    EXPECT_EQ(IDCANCEL, Run(dlg, script));
    // Cancel leaves the settings alone (the palette keeps only its own custom colours).
    EXPECT_EQ(0u, RegistryValueCount(SectionKey()));
}

TEST_F(DialogTest, InAMirroredDialogThePaletteOpensMirroredFromItsPickersRightEdge)
{
    ObservedSettingsDlg dlg;
    dlg.SetLanguage(MAKELANGID(LANG_HEBREW, SUBLANG_DEFAULT));
    DialogScript script;
    HWND popup = nullptr;
    WaitOpen(script, dlg);
    script.Do([&] {
        ::SetFocus(dlg.PickFace().m_hWnd);
        PostKey(dlg.PickFace().m_hWnd, VK_DOWN);
    });
    script.WaitFor("the palette", [&] { return (popup = FindPopup(dlg.m_hWnd)) != nullptr; });
    script.Do([&] {
        EXPECT_TRUE(::GetWindowLongW(popup, GWL_EXSTYLE) & WS_EX_LAYOUTRTL);
        RECT picker{}, palette{};
        ::GetWindowRect(dlg.PickFace().m_hWnd, &picker);
        ::GetWindowRect(popup, &palette);
        EXPECT_EQ(picker.right, palette.right);
        EXPECT_EQ(picker.bottom, palette.top);
        // The same cells by the same keys as when it is not mirrored.
        for (UINT vk : {VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_RETURN})
            PostKey(popup, vk);
    });
    script.WaitFor("the colour accepted", [&] { return dlg.Shown().m_crFace == kBrightGreen; });
    script.Do([&] { PostKey(dlg.Item(IDCANCEL), VK_ESCAPE); });
    EXPECT_EQ(IDCANCEL, Run(dlg, script));
}

TEST_F(DialogTest, TheMakersAddressIsABlueLinkThatOpensMail)
{
    ScopedPlatform platform;
    Platform().ShellExecuteA = RecordShellExecute;
    s_shellCalls.clear();
    ObservedSettingsDlg dlg;
    DialogScript script;
    WaitOpen(script, dlg);
    script.Pause(300).Do([&] {
        HWND link = dlg.Item(IDC_MAIL_LINK);
        EXPECT_EQ("saver@brindlewick.example", TextOf(link));
        Canvas pixels(link);
        EXPECT_GT(pixels.Count(RGB(0, 0, 255)), 20);
        RECT rc{};
        ::GetClientRect(link, &rc);
        // Where the text is: it is right-aligned.
        PostMouseClick(link, {rc.right - 10, rc.bottom / 2});
    });
    script.WaitFor("the mail link opened", [&] { return !s_shellCalls.empty(); });
    script.Do([&] { PostKey(dlg.Item(IDCANCEL), VK_ESCAPE); });
    EXPECT_EQ(IDCANCEL, Run(dlg, script));
    ASSERT_EQ(1u, s_shellCalls.size());
    EXPECT_EQ("open", s_shellCalls[0].verb);
    EXPECT_EQ("mailto:saver@brindlewick.example", s_shellCalls[0].file);
}

namespace {
// Name and role of a window's client area, as a screen reader asks for them.
std::pair<std::wstring, long> ReaderSees(HWND hWnd)
{
    IAccessible* acc = nullptr;
    if (FAILED(::AccessibleObjectFromWindow(hWnd, OBJID_CLIENT, kIidAccessible, reinterpret_cast<void**>(&acc))))
        return {L"(no object)", -1};
    VARIANT self;
    ::VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr;
    acc->get_accName(self, &name);
    VARIANT role;
    ::VariantInit(&role);
    acc->get_accRole(self, &role);
    acc->Release();
    std::pair<std::wstring, long> r{name ? name : L"", role.vt == VT_I4 ? role.lVal : -1};
    ::SysFreeString(name);
    return r;
}
}  // namespace

TEST_F(DialogTest, AScreenReaderHearsThePickersByTheirLabelsTheLinkAndThePreview)
{
    ObservedSettingsDlg dlg;
    DialogScript script;
    WaitOpen(script, dlg);
    script.Do([&] {
        using Seen = std::pair<std::wstring, long>;
        EXPECT_EQ(Seen(L"Face Color", ROLE_SYSTEM_PUSHBUTTON), ReaderSees(dlg.Item(IDC_FACE_COLOUR)));
        EXPECT_EQ(Seen(L"Rotating Text Color", ROLE_SYSTEM_PUSHBUTTON), ReaderSees(dlg.Item(IDC_DATE_COLOUR)));
        EXPECT_EQ(Seen(L"Second Hand Color", ROLE_SYSTEM_PUSHBUTTON), ReaderSees(dlg.Item(IDC_SECOND_COLOUR)));
        EXPECT_EQ(Seen(L"saver@brindlewick.example", ROLE_SYSTEM_LINK), ReaderSees(dlg.Item(IDC_MAIL_LINK)));
        ASSERT_NE(nullptr, dlg.Preview());
        EXPECT_EQ(Seen(L"Preview", ROLE_SYSTEM_ANIMATION), ReaderSees(dlg.Preview()->m_hWnd));
        PostKey(dlg.Item(IDCANCEL), VK_ESCAPE);
    });
    EXPECT_EQ(IDCANCEL, Run(dlg, script));
}

namespace {
// A high-contrast scheme's colours, set for the test's length; the platform's
// own switch is replaced, since not every system can flip it.
class ScopedHighContrast {
public:
    static constexpr int kElements[] = {COLOR_BTNFACE,   COLOR_BTNTEXT,       COLOR_WINDOW,     COLOR_WINDOWTEXT,
                                        COLOR_3DLIGHT,   COLOR_BTNHIGHLIGHT,  COLOR_BTNSHADOW,  COLOR_3DDKSHADOW,
                                        COLOR_HIGHLIGHT, COLOR_HIGHLIGHTTEXT, COLOR_GRAYTEXT,   COLOR_HOTLIGHT,
                                        COLOR_MENU,      COLOR_MENUTEXT,      COLOR_MENUHILIGHT};
    static constexpr COLORREF kScheme[] = {
        RGB(0, 0, 0),       RGB(255, 255, 255), RGB(0, 0, 0),       RGB(255, 255, 255), RGB(255, 255, 255),
        RGB(255, 255, 255), RGB(128, 128, 128), RGB(255, 255, 255), RGB(0, 255, 255),   RGB(0, 0, 0),
        RGB(0, 255, 0),     RGB(255, 255, 0),   RGB(0, 0, 0),       RGB(255, 255, 255), RGB(0, 255, 255)};
    static constexpr int kCount = sizeof kElements / sizeof kElements[0];
    ScopedHighContrast()
    {
        for (int i = 0; i < kCount; ++i)
            m_saved[i] = ::GetSysColor(kElements[i]);
        ::SetSysColors(kCount, kElements, kScheme);
        Platform().HighContrast = [] { return TRUE; };
    }
    ~ScopedHighContrast() { ::SetSysColors(kCount, kElements, m_saved); }

private:
    ScopedPlatform m_platform;
    COLORREF m_saved[kCount] = {};
};

}  // namespace

TEST_F(DialogTest, UnderAHighContrastSchemeTheLinkAndThePaletteUseItsColours)
{
    ScopedHighContrast scheme;
    ObservedSettingsDlg dlg;
    DialogScript script;
    HWND popup = nullptr;
    WaitOpen(script, dlg);
    script.Pause(300).Do([&] {
        Canvas link(dlg.Item(IDC_MAIL_LINK));
        EXPECT_GT(link.Count(RGB(255, 255, 0)), 20);  // the scheme's link colour
        EXPECT_EQ(0, link.Count(RGB(0, 0, 255)));     // not the link's own blue
        Photograph({dlg.m_hWnd}, "settings-dialog-high-contrast.bmp");
        ::SetFocus(dlg.PickFace().m_hWnd);
        PostKey(dlg.PickFace().m_hWnd, VK_DOWN);
    });
    script.WaitFor("the palette", [&] { return (popup = FindPopup(dlg.m_hWnd)) != nullptr; });
    script.Pause(300).Do([&] {
        ::RedrawWindow(popup, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        Canvas palette(popup);
        // Each of the 40 swatches framed in the scheme's text colour.
        EXPECT_GT(palette.Count(RGB(255, 255, 255)), 40 * 4 * 10);
        Photograph({dlg.m_hWnd, popup}, "colour-palette-high-contrast.bmp");
        PostKey(popup, VK_ESCAPE);
    });
    script.WaitFor("the palette closed", [&] { return !::IsWindow(popup); });
    script.Do([&] { PostKey(dlg.Item(IDCANCEL), VK_ESCAPE); });
    EXPECT_EQ(IDCANCEL, Run(dlg, script));
}
