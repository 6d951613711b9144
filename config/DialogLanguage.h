#pragma once
#include <windows.h>

#include <string>

// The language the settings dialog speaks: one of those its resources have
// texts in, or English. English is the dialog's own text; a text with no
// translation stays English.
class CDialogLanguage {
public:
    // The closest language the dialog has to the given one (English if none).
    explicit CDialogLanguage(LANGID wLanguage);
    // The user's interface language on the NT line; English on the 9x line,
    // whose narrow text could not show most of them.
    static CDialogLanguage ForUser();

    LANGID GetLanguage() const { return m_wLanguage; }
    // The English text in this language, in UTF-16 and UTF-8.
    std::wstring Translate(const char* lpszEnglish) const;
    std::string TranslateUtf8(const char* lpszEnglish) const;
    // In the ANSI code page, when that can hold it; the English otherwise.
    std::string TranslateAnsi(const char* lpszEnglish) const;
    // The window's caption and the text of each of its children that is one
    // of the dialog's English texts, in this language.
    void ApplyTo(HWND hDialog) const;
    // A text set as the system's text functions take it on this line.
    static void SetText(HWND hWnd, const std::wstring& text);

private:
    LANGID m_wLanguage;
};
