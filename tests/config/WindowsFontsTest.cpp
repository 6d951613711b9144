// The test prefix has Windows' own fonts: "MS Shell Dlg" is Tahoma, the
// template's "MS Sans Serif" is itself, and a caption's close button draws
// Marlett's cross, not the letter it is coded as.

#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "DialogFixture.h"
#include "framework/ScopedSelect.h"
#include "support/Canvas.h"

namespace {

// The family the system picked for a font: an outline font names it in its
// metrics (a substitute name such as "MS Shell Dlg" stays the face name);
// a bitmap font has only its face name.
std::string ResolvedFamily(HFONT font)
{
    HDC dc = ::GetDC(nullptr);
    std::string family;
    {
        CScopedSelect selected(dc, font);
        UINT size = ::GetOutlineTextMetricsA(dc, 0, nullptr);
        if (size >= sizeof(OUTLINETEXTMETRICA)) {
            std::vector<char> buffer(size);
            auto* otm = reinterpret_cast<OUTLINETEXTMETRICA*>(buffer.data());
            if (::GetOutlineTextMetricsA(dc, size, otm))
                family = buffer.data() + reinterpret_cast<INT_PTR>(otm->otmpFamilyName);
        }
        if (family.empty()) {
            char face[LF_FACESIZE] = "";
            ::GetTextFaceA(dc, LF_FACESIZE, face);
            family = face;
        }
    }
    ::ReleaseDC(nullptr, dc);
    return family;
}

std::string ResolvedFamily(const char* face, BYTE charset)
{
    LOGFONTA lf{};
    lf.lfHeight = -11;  // 8 points at 96 DPI
    lf.lfCharSet = charset;
    lstrcpynA(lf.lfFaceName, face, LF_FACESIZE);
    CFont font;
    font.CreateFontIndirect(&lf);
    return ResolvedFamily(static_cast<HFONT>(font.GetSafeHandle()));
}

// The window's close button, in window coordinates, as its own hit test
// finds it.
RECT CloseButton(HWND hWnd)
{
    RECT rcWindow{};
    ::GetWindowRect(hWnd, &rcWindow);
    RECT rc{0, 0, 0, 0};
    bool found = false;
    for (int y = 0; y < 64 && y < rcWindow.bottom - rcWindow.top; ++y)
        for (int x = 0; x < rcWindow.right - rcWindow.left; ++x) {
            LPARAM at = MAKELPARAM(rcWindow.left + x, rcWindow.top + y);
            if (::SendMessageA(hWnd, WM_NCHITTEST, 0, at) != HTCLOSE)
                continue;
            if (!found)
                rc = {x, y, x + 1, y + 1};
            found = true;
            rc.left = std::min<LONG>(rc.left, x);
            rc.right = std::max<LONG>(rc.right, x + 1);
            rc.bottom = std::max<LONG>(rc.bottom, y + 1);
        }
    return rc;
}

bool Dark(COLORREF cr) { return GetRValue(cr) + GetGValue(cr) + GetBValue(cr) < 3 * 64; }

// The dark pixels of the area, as rows of '#' and '.'.
std::vector<std::string> Ink(const Canvas& c, const RECT& rc)
{
    std::vector<std::string> rows;
    for (int y = rc.top; y < rc.bottom; ++y) {
        std::string row;
        for (int x = rc.left; x < rc.right; ++x)
            row += Dark(c.At(x, y)) ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

// A cross: ink in a near-square box, in all four corners and the middle,
// and the same mirrored left to right. A letter fails at least one.
bool IsCross(const std::vector<std::string>& ink)
{
    int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1, n = 0;
    for (int y = 0; y < static_cast<int>(ink.size()); ++y)
        for (int x = 0; x < static_cast<int>(ink[y].size()); ++x)
            if (ink[y][x] == '#') {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
                ++n;
            }
    if (n < 8)
        return false;
    int w = right - left + 1, h = bottom - top + 1;
    if (w < 5 || h < 5 || std::abs(w - h) > 2)
        return false;
    auto inkNear = [&](int cx, int cy) {
        for (int y = cy - 1; y <= cy + 1; ++y)
            for (int x = cx - 1; x <= cx + 1; ++x)
                if (y >= top && y <= bottom && x >= left && x <= right && ink[y][x] == '#')
                    return true;
        return false;
    };
    if (!inkNear(left, top) || !inkNear(right, top) || !inkNear(left, bottom) || !inkNear(right, bottom) ||
        !inkNear((left + right) / 2, (top + bottom) / 2))
        return false;
    int mirrored = 0;
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            mirrored += ink[y][x] == '#' && ink[y][left + right - x] == '#';
    return mirrored * 10 >= n * 9;
}

}  // namespace

TEST(WindowsFontsTest, DialogAndSymbolFacesResolveAsOnWindows)
{
    const struct {
        const char* face;
        BYTE charset;
        const char* family;
    } cases[] = {
        {"MS Shell Dlg", DEFAULT_CHARSET, "Tahoma"}, {"MS Shell Dlg 2", DEFAULT_CHARSET, "Tahoma"},
        {"Tahoma", DEFAULT_CHARSET, "Tahoma"},       {"MS Sans Serif", DEFAULT_CHARSET, "MS Sans Serif"},
        {"Marlett", SYMBOL_CHARSET, "Marlett"},      {"Symbol", SYMBOL_CHARSET, "Symbol"},
        {"Wingdings", SYMBOL_CHARSET, "Wingdings"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.family, ResolvedFamily(c.face, c.charset)) << c.face;
}

// The settings dialog as shown: in its template's font, with a close button
// that draws a cross.
TEST_F(DialogTest, TheDialogShowsItsOwnFontAndARealCloseButton)
{
    ObservedSettingsDlg dlg;
    DialogScript script;
    WaitOpen(script, dlg);
    script.Pause(300);
    script.Do([&] {
        PostClick(dlg.Item(IDCANCEL));
        HFONT font = reinterpret_cast<HFONT>(dlg.SendMessage(WM_GETFONT));
        EXPECT_EQ("MS Sans Serif", ResolvedFamily(font));

        RECT rcWindow{};
        ::GetWindowRect(dlg.m_hWnd, &rcWindow);
        Canvas c(rcWindow.right - rcWindow.left, rcWindow.bottom - rcWindow.top, RGB(255, 0, 255));
        c.CopyFrom(WindowDC(dlg.m_hWnd, true));

        RECT button = CloseButton(dlg.m_hWnd);
        ASSERT_GT(button.right - button.left, 8) << "no close button";
        // Inside the button's raised edges.
        ::InflateRect(&button, -3, -3);
        std::vector<std::string> ink = Ink(c, button);
        std::string picture;
        for (const auto& row : ink)
            picture += row + "\n";
        EXPECT_TRUE(IsCross(ink)) << "the close button's glyph:\n" << picture;
    });
    EXPECT_EQ(IDCANCEL, Run(dlg, script));
}
