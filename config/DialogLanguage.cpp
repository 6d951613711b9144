#include "config/DialogLanguage.h"

#include <cstring>

#include "framework/ResourceLanguage.h"
#include "framework/ScopedSelect.h"
#include "framework/Unicode.h"
#include "framework/WinApp.h"
#include "res/resource.h"

namespace {
constexpr LANGID kEnglish = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);

// The dialog's texts that stand in its template or come from the
// framework, found there by their English.
const UINT kTemplateTexts[] = {
    IDS_SETTINGS_CAPTION, IDS_OK, IDS_CANCEL, IDS_CLOCK_FACE, IDS_NUMERIC, IDS_ROMAN, IDS_CHOOSE_FONT,
    IDS_FACE_COLOUR, IDS_ROTATING_TEXT_COLOUR, IDS_SECOND_HAND_COLOUR, IDS_CUSTOM_TEXT, IDS_SHOW_MAIL,
    IDS_EXIT_ON_MOUSE, IDS_AFTER, IDS_MINUTES, IDS_SHUT_DOWN, IDS_HOURS, IDS_LEFT_TO_RIGHT, IDS_TRACKING_SPEED,
    IDS_SLOW, IDS_NONE, IDS_ROTATION_SPEED, IDS_FAST, IDS_INFORMATION, IDS_DATE_IN_MY_LANGUAGE, IDS_MONITORS,
    IDS_ENTER_INTEGER, IDS_ENTER_INTEGER_BETWEEN,
};

// The language of the dialog's texts for a user's language: each language
// by its main tongue, Portuguese in Brazil's form, Chinese in its simplified
// script only.
LANGID Supported(LANGID wLanguage)
{
    switch (PRIMARYLANGID(wLanguage)) {
        case LANG_GERMAN: return MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN);
        case LANG_FRENCH: return MAKELANGID(LANG_FRENCH, SUBLANG_FRENCH);
        case LANG_SPANISH: return MAKELANGID(LANG_SPANISH, SUBLANG_SPANISH_MODERN);
        case LANG_ITALIAN: return MAKELANGID(LANG_ITALIAN, SUBLANG_ITALIAN);
        case LANG_PORTUGUESE: return MAKELANGID(LANG_PORTUGUESE, SUBLANG_PORTUGUESE_BRAZILIAN);
        case LANG_RUSSIAN: return MAKELANGID(LANG_RUSSIAN, SUBLANG_RUSSIAN_RUSSIA);
        case LANG_JAPANESE: return MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT);
        case LANG_KOREAN: return MAKELANGID(LANG_KOREAN, SUBLANG_KOREAN);
        case LANG_ARABIC: return MAKELANGID(LANG_ARABIC, SUBLANG_ARABIC_SAUDI_ARABIA);
        case LANG_HEBREW: return MAKELANGID(LANG_HEBREW, SUBLANG_HEBREW_ISRAEL);
        case LANG_CHINESE:
            return SUBLANGID(wLanguage) == SUBLANG_CHINESE_SIMPLIFIED ||
                           SUBLANGID(wLanguage) == SUBLANG_CHINESE_SINGAPORE
                       ? MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED)
                       : kEnglish;
        default: return kEnglish;
    }
}

// A window's device context, released with the scope.
class WindowDC {
public:
    explicit WindowDC(HWND hWnd) : m_hWnd(hWnd), m_hDC(::GetDC(hWnd)) {}
    WindowDC(const WindowDC&) = delete;
    WindowDC& operator=(const WindowDC&) = delete;
    ~WindowDC()
    {
        if (m_hDC)
            ::ReleaseDC(m_hWnd, m_hDC);
    }
    operator HDC() const { return m_hDC; }

private:
    HWND m_hWnd;
    HDC m_hDC;
};

// The dialog's font as a logical font of the height of its whole cell, so
// that a font of another script made from it fits the same lines.
bool DialogFont(HWND hDialog, LOGFONTW& lf)
{
    auto hFont = reinterpret_cast<HFONT>(::SendMessageW(hDialog, WM_GETFONT, 0, 0));
    if (!hFont || ::GetObjectW(hFont, sizeof lf, &lf) != sizeof lf)
        return false;
    TEXTMETRICW tm{};
    WindowDC dc(hDialog);
    if (dc) {
        CScopedSelect font(dc, hFont);
        ::GetTextMetricsW(dc, &tm);
    }
    if (tm.tmHeight > 0)
        lf.lfHeight = tm.tmHeight;
    return true;
}
}  // namespace

CDialogLanguage::CDialogLanguage(LANGID wLanguage) : m_wLanguage(Supported(wLanguage)) {}

CDialogLanguage CDialogLanguage::ForUser()
{
    return CDialogLanguage(IsUnicodePlatform() ? UserInterfaceLanguage() : kEnglish);
}

bool CDialogLanguage::IsRightToLeft() const
{
    return PRIMARYLANGID(m_wLanguage) == LANG_ARABIC || PRIMARYLANGID(m_wLanguage) == LANG_HEBREW;
}

std::wstring CDialogLanguage::Text(UINT nID) const
{
    if (m_wLanguage != kEnglish) {
        std::wstring text = LoadStringInLanguage(AfxGetResourceHandle(), nID, m_wLanguage);
        if (!text.empty())
            return text;
    }
    return LoadStringInLanguage(AfxGetResourceHandle(), nID, kEnglish);
}

std::string CDialogLanguage::TextUtf8(UINT nID) const { return Utf8FromWide(Text(nID)); }

std::string CDialogLanguage::TextAnsi(UINT nID) const
{
    const std::wstring text = Text(nID);
    const std::string english = Utf8FromWide(LoadStringInLanguage(AfxGetResourceHandle(), nID, kEnglish));
    BOOL lost = FALSE;
    const int n = ::WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.c_str(), static_cast<int>(text.size()),
                                        nullptr, 0, nullptr, &lost);
    if (n <= 0 || lost)
        return english;
    std::string ansi(n, '\0');
    ::WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.c_str(), static_cast<int>(text.size()), ansi.data(), n,
                          nullptr, &lost);
    return lost ? english : ansi;
}

UINT CDialogLanguage::IdOf(const char* lpszEnglish)
{
    if (!lpszEnglish || !*lpszEnglish)
        return 0;
    const std::wstring english = WideFromUtf8(lpszEnglish);
    for (UINT id : kTemplateTexts)
        if (LoadStringInLanguage(AfxGetResourceHandle(), id, kEnglish) == english)
            return id;
    return 0;
}

void CDialogLanguage::ApplyTo(HWND hDialog)
{
    if (m_wLanguage == kEnglish)
        return;
    char caption[256] = "";
    ::GetWindowTextA(hDialog, caption, sizeof caption);
    if (UINT id = IdOf(caption))
        SetText(hDialog, Text(id));
    for (HWND child = ::GetWindow(hDialog, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        char text[256] = "";
        ::GetWindowTextA(child, text, sizeof text);
        if (UINT id = IdOf(text))
            SetControlText(hDialog, child, Text(id));
    }
}

void CDialogLanguage::FitFont(HWND hDialog, HWND hControl, const std::wstring& texts)
{
    if (!m_pFallback) {
        LOGFONTW lf{};
        if (!DialogFont(hDialog, lf))
            return;
        m_pFallback = std::make_shared<CFontFallback>(m_wLanguage, lf);
    }
    WindowDC dc(hControl);
    if (!dc)
        return;
    auto hFont = reinterpret_cast<HFONT>(::SendMessageW(hControl, WM_GETFONT, 0, 0));
    if (HFONT font = m_pFallback->For(dc, hFont, texts))
        ::SendMessageW(hControl, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
}

void CDialogLanguage::SetControlText(HWND hDialog, HWND hControl, const std::wstring& text)
{
    FitFont(hDialog, hControl, text);
    SetText(hControl, text);
}

void CDialogLanguage::SetText(HWND hWnd, const std::wstring& text)
{
    if (IsUnicodePlatform()) {
        ::SetWindowTextW(hWnd, text.c_str());
        return;
    }
    // The size passed leaves out the terminator, so n counts the text alone and std::string
    // supplies the closing null. Unlike in TranslateAnsi, a character the code page lacks is
    // replaced here, not answered with the English text.
    const int n =
        ::WideCharToMultiByte(CP_ACP, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string ansi(n > 0 ? n : 0, '\0');
    if (n > 0)
        ::WideCharToMultiByte(CP_ACP, 0, text.c_str(), static_cast<int>(text.size()), ansi.data(), n, nullptr, nullptr);
    ::SetWindowTextA(hWnd, ansi.c_str());
}
