#pragma once
#include <windows.h>

#include <memory>
#include <string>

#include "framework/GdiObject.h"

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
    // of the dialog's English texts, in this language; for a language of
    // another script, the children in a font that has it.
    void ApplyTo(HWND hDialog);
    // The control of the dialog shows the text, in the script's font when the
    // template's has not its letters.
    void SetControlText(HWND hDialog, HWND hControl, const std::wstring& text);
    // A text set as the system's text functions take it on this line.
    static void SetText(HWND hWnd, const std::wstring& text);

private:
    // The font for this language's script, made once (null when the template's
    // font will do or none can be made).
    HFONT ScriptFont(HWND hDialog);

    LANGID m_wLanguage;
    std::shared_ptr<CFont> m_pScriptFont;  // kept while the dialog shows it
};
