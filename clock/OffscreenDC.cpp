/*
 * Gives drawing code one DC for screen and printer: the constructor prepares it and fills the
 * background, and the destructor copies a buffered picture to the target, which must therefore
 * outlive this object.
 */
#include "clock/OffscreenDC.h"

COffscreenDC::COffscreenDC(CDC* pDC, const RECT* pRect) : m_pTargetDC(pDC), m_bBuffered(!pDC->IsPrinting())
{
    if (pRect)
        m_rcArea = *pRect;
    else
        pDC->GetClipBox(&m_rcArea);

    if (m_bBuffered) {
        CreateCompatibleDC(pDC);
        pDC->LPtoDP(&m_rcArea);
        m_bmpBuffer.CreateCompatibleBitmap(pDC, m_rcArea.Width(), m_rcArea.Height());
        m_pOldBitmap.Select(*this, m_bmpBuffer.GetSafeHandle());
        SetMapMode(pDC->GetMapMode());
        SetWindowExt(pDC->GetWindowExt());
        SetViewportExt(pDC->GetViewportExt());
        pDC->DPtoLP(&m_rcArea);
        // The area's top left corner falls on the bitmap's first pixel, while drawing keeps the
        // target's logical coordinates.
        SetWindowOrg(m_rcArea.left, m_rcArea.top);
    } else {
        m_bPrinting = pDC->m_bPrinting;
        m_hDC = pDC->m_hDC;
        m_hAttribDC = pDC->m_hAttribDC;
        m_bOwned = false;
    }
    FillSolidRect(&m_rcArea, pDC->GetBkColor());
}

COffscreenDC::~COffscreenDC()
{
    if (m_bBuffered) {
        m_pTargetDC->BitBlt(m_rcArea.left, m_rcArea.top, m_rcArea.Width(), m_rcArea.Height(), this, m_rcArea.left,
                            m_rcArea.top, SRCCOPY);
        // GDI does not delete a bitmap that is still selected into a DC, so this comes before
        // DeleteObject.
        m_pOldBitmap.Restore();
    } else {
        // Borrowed from the target: dropped, never released.
        m_hDC = m_hAttribDC = nullptr;
    }
    m_bmpBuffer.DeleteObject();
}
