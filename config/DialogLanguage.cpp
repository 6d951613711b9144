/*
 * Translates the settings dialog with its English texts as the keys. A text's position in the
 * table is added to the first string id, and that string is loaded in the supported language
 * nearest to the user's; a text without a match stays English. ApplyTo reads the current captions
 * to find their keys, so it has to run while the dialog still shows English. Each translation then
 * goes to a setter that picks the font and the wide or ANSI function, and the script font is made
 * on first need and shared by the controls.
 */
#include "config/DialogLanguage.h"

#include <cstring>
#include <iterator>

#include "framework/ResourceLanguage.h"
#include "framework/Unicode.h"
#include "framework/WinApp.h"
#include "res/resource.h"

namespace {
constexpr LANGID kEnglish = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);

// The dialog's English texts, in the order of their translations' ids.
const char* const kEnglishTexts[] = {
    "Zanthic Settings",
    "OK",
    "Cancel",
    "Clock Face",
    "Numeric",
    "Roman",
    "Choose Font",
    "Face Color",
    "Rotating Text Color",
    "Second Hand Color",
    "Custom Text",
    "Show new mail notification",
    "Exit on mouse movement",
    "after",
    "minutes",
    "Shut down computer",
    "hours",
    "Rotating text always displays left to right",
    "Mouse Tracking Speed",
    "Slow",
    "None",
    "Text Rotation Speed",
    "Fast",
    "For information, updated versions, or bug reports:",
    "Date in my language",
    "Please enter an integer.",
    "Please enter an integer between %1 and %2.",
    "More Colors...",
    "Colors",
    "pt.",
    "version",
    "Monitors:",
    "One clock across all monitors",
    "A clock on every monitor",
    "The main monitor only",
};

// The match is exact and case-sensitive; -1 tells callers that the text is not one of the dialog's
// own.
int IndexOf(const char* lpszEnglish)
{
    for (int i = 0; i < static_cast<int>(std::size(kEnglishTexts)); ++i)
        if (std::strcmp(kEnglishTexts[i], lpszEnglish) == 0)
            return i;
    return -1;
}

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
        case LANG_JAPANESE: return MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT);
        case LANG_CHINESE:
            // Other Chinese sublanguages, such as Taiwan's, get English rather than simplified
            // characters.
            return SUBLANGID(wLanguage) == SUBLANG_CHINESE_SIMPLIFIED ||
                           SUBLANGID(wLanguage) == SUBLANG_CHINESE_SINGAPORE
                       ? MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED)
                       : kEnglish;
        default: return kEnglish;
    }
}
}  // namespace

CDialogLanguage::CDialogLanguage(LANGID wLanguage) : m_wLanguage(Supported(wLanguage)) {}

CDialogLanguage CDialogLanguage::ForUser()
{
    return CDialogLanguage(IsUnicodePlatform() ? UserInterfaceLanguage() : kEnglish);
}

std::wstring CDialogLanguage::Translate(const char* lpszEnglish) const
{
    const int i = IndexOf(lpszEnglish);
    if (i >= 0 && m_wLanguage != kEnglish) {
        // "Cancel" has index 2, so its translation is IDS_TEXT_FIRST + 2; moving an entry in the
        // table without its string id would pair the wrong texts.
        std::wstring text = LoadStringInLanguage(AfxGetResourceHandle(), IDS_TEXT_FIRST + i, m_wLanguage);
        if (!text.empty())
            return text;
    }
    return WideFromUtf8(lpszEnglish);
}

std::string CDialogLanguage::TranslateUtf8(const char* lpszEnglish) const
{
    return Utf8FromWide(Translate(lpszEnglish));
}

std::string CDialogLanguage::TranslateAnsi(const char* lpszEnglish) const
{
    const std::wstring text = Translate(lpszEnglish);
    BOOL lost = FALSE;
    // This first call only measures. WC_NO_BEST_FIT_CHARS keeps a look-alike from silently
    // replacing a letter the code page lacks: such a letter sets lost instead, and the whole text
    // falls back to English.
    const int n = ::WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.c_str(), static_cast<int>(text.size()),
                                        nullptr, 0, nullptr, &lost);
    if (n <= 0 || lost)
        return lpszEnglish;
    std::string ansi(n, '\0');
    ::WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.c_str(), static_cast<int>(text.size()), ansi.data(), n,
                          nullptr, &lost);
    return lost ? std::string(lpszEnglish) : ansi;
}

namespace {
// A text with letters beyond the Latin, Greek and Cyrillic ones the
// template's font has.
bool NeedsScriptFont(const std::wstring& text)
{
    // An umlaut such as 0x00FC stays below the limit, while hiragana such as 0x3042 is above it.
    for (wchar_t c : text)
        if (c >= 0x0590)
            return true;
    return false;
}
}  // namespace

void CDialogLanguage::ApplyTo(HWND hDialog)
{
    if (m_wLanguage == kEnglish)
        return;
    char caption[256] = "";
    ::GetWindowTextA(hDialog, caption, sizeof caption);
    if (IndexOf(caption) >= 0)
        SetText(hDialog, Translate(caption));
    for (HWND child = ::GetWindow(hDialog, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        char text[256] = "";
        ::GetWindowTextA(child, text, sizeof text);
        if (IndexOf(text) < 0)
            continue;
        SetControlText(hDialog, child, Translate(text));
    }
}

void CDialogLanguage::SetControlText(HWND hDialog, HWND hControl, const std::wstring& text)
{
    // The font goes in first and without a redraw, so that the new text is not shown in a font
    // that lacks its letters. If no font can be made, the text is still set in the old one.
    if (NeedsScriptFont(text))
        if (HFONT font = ScriptFont(hDialog))
            ::SendMessageW(hControl, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    SetText(hControl, text);
}

HFONT CDialogLanguage::ScriptFont(HWND hDialog)
{
    // Only a success is remembered: after a failure the next control that needs the font tries
    // again.
    if (m_pScriptFont)
        return static_cast<HFONT>(m_pScriptFont->GetSafeHandle());
    // The template's font has no Japanese or Chinese: the shell's dialog font
    // in the script's character set, which the system fills from a font of
    // that script, no taller than the template's so that it fits its lines.
    const BYTE charset = PRIMARYLANGID(m_wLanguage) == LANG_JAPANESE  ? SHIFTJIS_CHARSET
                         : PRIMARYLANGID(m_wLanguage) == LANG_CHINESE ? GB2312_CHARSET
                                                                      : DEFAULT_CHARSET;
    auto hDialogFont = reinterpret_cast<HFONT>(::SendMessageW(hDialog, WM_GETFONT, 0, 0));
    LOGFONTW lf{};
    // A dialog using the system font answers WM_GETFONT with null, which leaves no description to
    // start from.
    if (!hDialogFont || ::GetObjectW(hDialogFont, sizeof lf, &lf) != sizeof lf)
        return nullptr;
    TEXTMETRICW tm{};
    if (HDC dc = ::GetDC(hDialog)) {
        // The metrics are those of the selected font, so the dialog's is selected first, and the
        // old one put back before the DC is released.
        HGDIOBJ old = ::SelectObject(dc, hDialogFont);
        ::GetTextMetricsW(dc, &tm);
        ::SelectObject(dc, old);
        ::ReleaseDC(hDialog, dc);
    }
    // A positive lfHeight asks for a cell height, a negative one for the character height without
    // internal leading. A template height of -11 whose cell measures 13 thus becomes 13.
    if (tm.tmHeight > 0)
        lf.lfHeight = tm.tmHeight;  // the cell's whole height
    // Zero lets the system choose a width to suit the height, in place of one meant for the old
    // face.
    lf.lfWidth = 0;
    lf.lfCharSet = charset;
    lstrcpynW(lf.lfFaceName, L"MS Shell Dlg", LF_FACESIZE);
    auto font = std::make_shared<CFont>();
    if (!font->AttachOwned(::CreateFontIndirectW(&lf)))
        return nullptr;
    m_pScriptFont = font;
    return static_cast<HFONT>(font->GetSafeHandle());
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
