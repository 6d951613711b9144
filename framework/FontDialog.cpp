/*
 * Fills a CHOOSEFONTA in the constructor and hands it to the system chooser in DoModal, with m_lf
 * as both starting font and result.
 */
#include "framework/FontDialog.h"

#include "framework/DC.h"
#include "framework/Wnd.h"

CFontDialog::CFontDialog(const LOGFONTA* lplfInitial, DWORD dwFlags, CDC* pdcPrinter, CWnd* pParentWnd)
    : m_pParentWnd(pParentWnd)
{
    m_cf.lStructSize = sizeof m_cf;
    m_cf.lpLogFont = &m_lf;
    m_cf.Flags = dwFlags;
    if (lplfInitial) {
        m_lf = *lplfInitial;
        m_cf.Flags |= CF_INITTOLOGFONTSTRUCT;
    }
    if (pdcPrinter) {
        m_cf.hDC = pdcPrinter->m_hAttribDC;
        m_cf.Flags |= CF_PRINTERFONTS;
    }
}

INT_PTR CFontDialog::DoModal()
{
    m_cf.hwndOwner = m_pParentWnd ? m_pParentWnd->m_hWnd : nullptr;
    // m_cf is public; pointing it back at m_lf keeps GetCurrentFont reading the user's choice.
    m_cf.lpLogFont = &m_lf;
    return ::ChooseFontA(&m_cf) ? IDOK : IDCANCEL;
}
