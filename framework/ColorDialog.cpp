/*
 * Prepares and runs the system's colour dialog; the custom colours default to sixteen whites kept
 * in the object.
 */
#include "framework/ColorDialog.h"

#include "framework/Wnd.h"

CColorDialog::CColorDialog(COLORREF clrInit, DWORD dwFlags, CWnd* pParentWnd)
{
    for (COLORREF& cr : m_crDefaultCustom)
        cr = RGB(255, 255, 255);
    m_cc.lStructSize = sizeof m_cc;
    m_cc.hwndOwner = pParentWnd ? pParentWnd->m_hWnd : nullptr;
    m_cc.rgbResult = clrInit;
    // Black sets no CC_RGBINIT; the dialog starts there anyway.
    m_cc.Flags = dwFlags | (clrInit != 0 ? CC_RGBINIT : 0);
    m_cc.lpCustColors = m_crDefaultCustom;
}

INT_PTR CColorDialog::DoModal() { return ::ChooseColorA(&m_cc) ? IDOK : IDCANCEL; }
