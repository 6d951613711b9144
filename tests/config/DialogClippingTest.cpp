// Every text of the settings dialog fits its control, measured in the
// control's own font with the control's own rules for laying it out, on
// screens of 96, 144 and 192 DPI, and that font has all its letters; and the
// interval edits show their whole value.

#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "DialogFixture.h"
#include "DialogLanguages.h"
#include "framework/Dpi.h"
#include "framework/ScopedSelect.h"
#include "framework/Unicode.h"
#include "res/resource.h"
#include "support/Canvas.h"

namespace {

std::wstring WindowTextW(HWND hWnd)
{
    std::wstring text(static_cast<size_t>(::GetWindowTextLengthW(hWnd)) + 1, L'\0');
    text.resize(static_cast<size_t>(::GetWindowTextW(hWnd, text.data(), static_cast<int>(text.size()))));
    return text;
}

std::string ClassOf(HWND hWnd)
{
    char name[64] = "";
    ::GetClassNameA(hWnd, name, sizeof name);
    return name;
}

// A control's device context with its own font selected.
class ControlDC {
public:
    explicit ControlDC(HWND hWnd) : m_window(hWnd)
    {
        auto font = reinterpret_cast<HGDIOBJ>(::SendMessageW(hWnd, WM_GETFONT, 0, 0));
        m_font.Select(m_window, font ? font : ::GetStockObject(SYSTEM_FONT));
    }
    operator HDC() const { return m_window; }

private:
    WindowDC m_window;
    CScopedSelect m_font;
};

// The first column of the check box's or radio button's text: the control
// as drawn, after its box and the gap that follows it.
int TextLeft(HWND hWnd)
{
    Canvas c(hWnd);
    std::map<COLORREF, int> counts;
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x)
            ++counts[c.At(x, y)];
    COLORREF background = std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
                              return a.second < b.second;
                          })->first;
    auto inked = [&](int x) {
        for (int y = 0; y < c.height(); ++y)
            if (c.At(x, y) != background)
                return true;
        return false;
    };
    int x = 0;
    while (x < c.width() && !inked(x))
        ++x;
    while (x < c.width() && inked(x))
        ++x;
    while (x < c.width() && !inked(x))
        ++x;
    return x;
}

struct Layout {
    RECT room;  // client coordinates
    UINT flags;
};

// Where the control draws its text and how, or false for a control that
// draws no text of its own.
bool TextLayout(HWND hWnd, Layout& layout)
{
    const std::string cls = ClassOf(hWnd);
    const DWORD style = static_cast<DWORD>(::GetWindowLongW(hWnd, GWL_STYLE));
    ::GetClientRect(hWnd, &layout.room);
    if (cls == "Static") {
        const DWORD type = style & SS_TYPEMASK;
        if (type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT)
            layout.flags = DT_WORDBREAK;
        else if (type == SS_LEFTNOWORDWRAP || type == SS_SIMPLE)
            layout.flags = DT_SINGLELINE;
        else
            return false;
        layout.flags |= DT_EXPANDTABS | ((style & SS_NOPREFIX) ? DT_NOPREFIX : 0);
        return true;
    }
    if (cls != "Button")
        return false;
    const DWORD type = style & BS_TYPEMASK;
    layout.flags = (style & BS_MULTILINE) ? DT_WORDBREAK : DT_SINGLELINE;
    switch (type) {
        case BS_PUSHBUTTON:
        case BS_DEFPUSHBUTTON:
            // Inside the raised edge and the focus rectangle.
            ::InflateRect(&layout.room, -3, -3);
            return true;
        case BS_CHECKBOX:
        case BS_AUTOCHECKBOX:
        case BS_RADIOBUTTON:
        case BS_AUTORADIOBUTTON:
        case BS_3STATE:
        case BS_AUTO3STATE: layout.room.left = TextLeft(hWnd); return true;
        case BS_GROUPBOX: {
            // The caption sits in the top edge between the frame's corners.
            TEXTMETRICW tm{};
            ::GetTextMetricsW(ControlDC(hWnd), &tm);
            ::InflateRect(&layout.room, -tm.tmAveCharWidth, 0);
            layout.flags = DT_SINGLELINE;
            return true;
        }
        default: return false;  // owner-drawn: the colour pickers draw no text
    }
}

// "" when the text fits, else what does not.
std::string Clipping(HWND hWnd, const std::wstring& text, const Layout& layout)
{
    const int width = layout.room.right - layout.room.left, height = layout.room.bottom - layout.room.top;
    RECT need{0, 0, std::max(width, 1), 0};
    ::DrawTextW(ControlDC(hWnd), text.c_str(), -1, &need, layout.flags | DT_CALCRECT);
    if (need.right <= width && need.bottom <= height)
        return "";
    return std::to_string(static_cast<short>(::GetDlgCtrlID(hWnd))) + " \"" + Utf8FromWide(text) + "\" needs " +
           std::to_string(need.right) + "x" + std::to_string(need.bottom) + ", has " + std::to_string(width) + "x" +
           std::to_string(height) + ((layout.flags & DT_WORDBREAK) ? " (wrapped)" : " (one line)");
}

// "" when the control's font has a glyph for every character of the text,
// else those it lacks: the control draws with that font alone (the system
// links no other font into a control's text).
std::string MissingGlyphs(HWND hWnd, const std::wstring& text)
{
    std::wstring shown;
    for (wchar_t c : text)
        if (c >= 0x20 && c != 0x200E && c != 0x200F)
            shown += c;
    if (shown.empty())
        return "";
    std::vector<WORD> glyphs(shown.size());
    ControlDC dc(hWnd);
    // Wine draws a raster font's text through the Western code page, in
    // whatever character set: only those letters count as there.
    TEXTMETRICW tm{};
    const bool raster = ::GetTextMetricsW(dc, &tm) && !(tm.tmPitchAndFamily & (TMPF_TRUETYPE | TMPF_VECTOR));
    if (::GetGlyphIndicesW(dc, shown.c_str(), static_cast<int>(shown.size()), glyphs.data(),
                           GGI_MARK_NONEXISTING_GLYPHS) == GDI_ERROR)
        return std::to_string(static_cast<short>(::GetDlgCtrlID(hWnd))) + ": no glyphs at all";
    std::wstring missing;
    for (size_t i = 0; i < shown.size(); ++i) {
        BOOL lost = FALSE;
        char byte = 0;
        if (glyphs[i] == 0xFFFF ||
            (raster && (::WideCharToMultiByte(1252, WC_NO_BEST_FIT_CHARS, &shown[i], 1, &byte, 1, nullptr, &lost) != 1 || lost)))
            missing += shown[i];
    }
    if (missing.empty())
        return "";
    wchar_t face[LF_FACESIZE] = L"";
    ::GetTextFaceW(dc, LF_FACESIZE, face);
    return std::to_string(static_cast<short>(::GetDlgCtrlID(hWnd))) + " \"" + Utf8FromWide(text) + "\" in " +
           Utf8FromWide(face) + " lacks \"" + Utf8FromWide(missing) + "\"";
}

// The list's items: each in a font that holds it, and as wide as fits
// the field beside its button.
std::vector<std::string> ListFaults(HWND list)
{
    std::vector<std::string> faults;
    COMBOBOXINFO info{sizeof info};
    RECT field{};
    if (::GetComboBoxInfo(list, &info))
        field = info.rcItem;
    const LRESULT n = ::SendMessageW(list, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < n; ++i) {
        std::wstring item(static_cast<size_t>(::SendMessageW(list, CB_GETLBTEXTLEN, i, 0)) + 1, L'\0');
        item.resize(static_cast<size_t>(::SendMessageW(list, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(item.data()))));
        std::string fault = MissingGlyphs(list, item);
        if (!fault.empty())
            faults.push_back(fault);
        SIZE size{};
        ::GetTextExtentPoint32W(ControlDC(list), item.c_str(), static_cast<int>(item.size()), &size);
        if (size.cx > field.right - field.left)
            faults.push_back("list item \"" + Utf8FromWide(item) + "\" needs " + std::to_string(size.cx) + ", has " +
                             std::to_string(field.right - field.left));
    }
    return faults;
}

// "" when the edit shows the whole value with the caret after it, as when
// it was typed, else what it shows.
std::string EditClipping(HWND edit, HWND spin, const std::wstring& value)
{
    ::SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(value.c_str()));
    const int length = static_cast<int>(value.size());
    ::SendMessageW(edit, EM_SETSEL, length, length);
    ::SendMessageW(edit, EM_SCROLLCARET, 0, 0);
    RECT format{};
    ::SendMessageW(edit, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
    RECT rcSpin{};
    ::GetWindowRect(spin, &rcSpin);
    ::MapWindowPoints(nullptr, edit, reinterpret_cast<POINT*>(&rcSpin), 2);
    int right = format.right;
    if (rcSpin.left < right && rcSpin.right > format.left)
        right = rcSpin.left;  // the arrows cover the rest
    SIZE size{};
    ::GetTextExtentPoint32W(ControlDC(edit), value.c_str(), length, &size);
    const int first = static_cast<short>(LOWORD(::SendMessageW(edit, EM_POSFROMCHAR, 0, 0)));
    if (first >= format.left && first + size.cx <= right)
        return "";
    return std::to_string(::GetDlgCtrlID(edit)) + " \"" + Utf8FromWide(value) + "\" spans " + std::to_string(first) +
           ".." + std::to_string(first + size.cx) + ", shows " + std::to_string(format.left) + ".." +
           std::to_string(right);
}

std::string Listed(const std::vector<std::string>& faults)
{
    std::string list;
    for (const auto& fault : faults)
        list += "\n  " + fault;
    return list;
}

UINT ChildDpi(const std::string& mode)
{
    return mode.rfind("dpi", 0) == 0 ? static_cast<UINT>(std::atoi(mode.c_str() + 3)) : kDefaultDpi;
}

}  // namespace

class ClippingTest : public DialogTest {
protected:
    // The faults of the dialog open in the language: texts that do not fit
    // their controls or lack glyphs in their fonts, list items likewise, and
    // interval edits that do not show their whole value.
    // Counts the texts measured.
    std::vector<std::string> ClippedTexts(LANGID language, int& measured);
};

std::vector<std::string> ClippingTest::ClippedTexts(LANGID language, int& measured)
{
    ObservedSettingsDlg dlg;
    dlg.SetLanguage(language);
    DialogScript script;
    std::vector<std::string> clipped;
    measured = 0;
    WaitOpen(script, dlg);
    script.Pause(300);
    script.Do([&] {
        for (HWND child = ::GetWindow(dlg.m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
            const std::wstring text = WindowTextW(child);
            Layout layout{};
            if (text.empty() || !::IsWindowVisible(child) || !TextLayout(child, layout))
                continue;
            ++measured;
            for (std::string fault : {Clipping(child, text, layout), MissingGlyphs(child, text)})
                if (!fault.empty())
                    clipped.push_back(fault);
        }
        for (const std::string& fault : ListFaults(dlg.Item(IDC_MONITORS)))
            clipped.push_back(fault);
        for (auto [edit, spin, value] : {std::tuple{IDC_MOUSE_MINUTES, IDC_MOUSE_MINUTES_SPIN, L"121"},
                                         std::tuple{IDC_SHUT_DOWN_HOURS, IDC_SHUT_DOWN_HOURS_SPIN, L"24"}}) {
            std::string fault = EditClipping(dlg.Item(edit), dlg.Item(spin), value);
            if (!fault.empty())
                clipped.push_back(fault);
        }
        PostClick(dlg.Item(IDCANCEL));
    });
    EXPECT_EQ(IDCANCEL, Run(dlg, script));
    return clipped;
}

TEST_F(ClippingTest, EveryTextFitsItsControlAtThreeDpis)
{
    const std::string mode = ChildMode();
    const UINT dpi = ChildDpi(mode);
    ASSERT_EQ(dpi, GetSystemDpi()) << "the screen's DPI did not reach the program";

    int measured = 0;
    const std::vector<std::string> clipped = ClippedTexts(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), measured);
    // The template's statics and buttons with a text of their own.
    EXPECT_GE(measured, 28);
    EXPECT_TRUE(clipped.empty()) << "at " << dpi << " DPI:" << Listed(clipped);

    if (!mode.empty())
        return;
    for (DWORD other : {144u, 192u}) {
        ScopedLogPixels screen(other);
        ASSERT_TRUE(screen.Stored());
        EXPECT_EQ(0u, RunAgainWith("dpi" + std::to_string(other))) << other << " DPI";
    }
}

TEST_F(ClippingTest, EveryTextFitsItsControlInAFontHoldingItInEveryLanguageAtTwoDpis)
{
    const std::string mode = ChildMode();
    const UINT dpi = ChildDpi(mode);
    ASSERT_EQ(dpi, GetSystemDpi()) << "the screen's DPI did not reach the program";
    for (const DialogLanguageCase& language : kDialogLanguages) {
        int measured = 0;
        const std::vector<std::string> clipped = ClippedTexts(language.lang, measured);
        EXPECT_GE(measured, 28);
        EXPECT_TRUE(clipped.empty()) << language.tag << " at " << dpi << " DPI:" << Listed(clipped);
    }
    if (!mode.empty())
        return;
    ScopedLogPixels screen(144);
    ASSERT_TRUE(screen.Stored());
    EXPECT_EQ(0u, RunAgainWith("dpi144"));
}
