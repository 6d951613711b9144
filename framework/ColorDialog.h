#pragma once
#include <windows.h>
#include <commdlg.h>

#include "base/Object.h"

class CWnd;

// The system colour dialog (ChooseColorA). m_cc is filled for the caller to
// adjust (custom colours, flags) before DoModal.
class CColorDialog : public CObject {
public:
    explicit CColorDialog(COLORREF clrInit = 0, DWORD dwFlags = 0, CWnd* pParentWnd = nullptr);
    CColorDialog(const CColorDialog&) = delete;
    CColorDialog& operator=(const CColorDialog&) = delete;

    // IDOK when the user chose a colour, IDCANCEL otherwise.
    virtual INT_PTR DoModal();
    COLORREF GetColor() const { return m_cc.rgbResult; }

    CHOOSECOLORA m_cc{};

private:
    COLORREF m_crDefaultCustom[16];
};
