#pragma once
#include <windows.h>

#include <memory>
#include <string>

#include "framework/FontFallback.h"

// The language the settings dialog speaks: one of those its resources have
// texts in, or English. Each text has its own string id, in English and in
// every language; a text with no translation stays English.
class CDialogLanguage {
public:
    // The closest language the dialog has to the given one (English if none).
    explicit CDialogLanguage(LANGID wLanguage);
    // The user's interface language on the NT line; English on the 9x line,
    // whose narrow text could not show most of them.
    static CDialogLanguage ForUser();

    LANGID GetLanguage() const { return m_wLanguage; }
    // Written right to left, its dialogs mirrored.
    bool IsRightToLeft() const;
    // The text of the id in this language (English when it has none), in
    // UTF-16, UTF-8, and the ANSI code page when that can hold it.
    std::wstring Text(UINT nID) const;
    std::string TextUtf8(UINT nID) const;
    std::string TextAnsi(UINT nID) const;
    // The id of one of the dialog's texts by its English, 0 for none.
    static UINT IdOf(const char* lpszEnglish);

    // The window's caption and the text of each of its children that is one
    // of the dialog's English texts, in this language, each in a font that
    // holds it.
    void ApplyTo(HWND hDialog);
    // The control of the dialog shows the text, in a font that has its
    // letters when the control's own has not.
    void SetControlText(HWND hDialog, HWND hControl, const std::wstring& text);
    // The control draws these texts (a list's items): its font, or another
    // that holds them all.
    void FitFont(HWND hDialog, HWND hControl, const std::wstring& texts);
    // A text set as the system's text functions take it on this line.
    static void SetText(HWND hWnd, const std::wstring& text);

private:
    LANGID m_wLanguage;
    std::shared_ptr<CFontFallback> m_pFallback;  // made from the dialog's font, kept while it shows
};
