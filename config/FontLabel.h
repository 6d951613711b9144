#pragma once
#include <windows.h>

#include <memory>

#include "framework/FontFallback.h"
#include "framework/GdiObject.h"

class CDialogLanguage;
class CWnd;

// The label that names the stored font: its face and size (the font as
// stored, sized at 96 DPI), shown in that face at 10 points on the screen.
class CFontLabel {
public:
    CFontLabel();

    // The label of the dialog shows the stored font, in the dialog's language.
    void Show(CWnd* pDlg, const CDialogLanguage& language, const LOGFONTA& lfStored);
    // The system font again, the label's own deleted.
    void Reset();
    // No font at all, the label's own deleted: the dialog's window is going.
    void Release();

    // The label's own font (the system font before the first Show).
    const CFont& Font() const { return m_font; }

private:
    CFont m_font;
    std::shared_ptr<CFontFallback> m_pFallback;  // its stand-in when it lacks the language's letters
};
