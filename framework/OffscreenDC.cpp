/*
 * Redirects a paint into a bitmap and copies the result to the target on destruction. Init chooses
 * between the kept buffer, a private bitmap and, for printing, the target's own handles. The
 * destructor undoes whichever was chosen, so the target must outlive this object.
 */
#include "framework/OffscreenDC.h"

COffscreenDC::COffscreenDC(CDC* pDC, const RECT* pRect) : m_pTargetDC(pDC), m_bBuffered(!pDC->IsPrinting())
{
    if (pRect)
        m_rcArea = *pRect;
    else
        pDC->GetClipBox(&m_rcArea);
    Init(nullptr);
}

COffscreenDC::COffscreenDC(CDC* pDC, COffscreenBuffer* pBuffer, const RECT* pRect)
    : m_pTargetDC(pDC), m_bBuffered(!pDC->IsPrinting())
{
    if (pRect)
        m_rcArea = *pRect;
    else
        pDC->GetClipBox(&m_rcArea);
    Init(pBuffer);
}

void COffscreenDC::Init(COffscreenBuffer* pBuffer)
{
    CDC* pDC = m_pTargetDC;
    if (m_bBuffered) {
        // The bitmap is sized in pixels, so the area is in device units until DPtoLP turns it
        // back.
        pDC->LPtoDP(&m_rcArea);
        if (pBuffer && pBuffer->Reserve(pDC, m_rcArea.Width(), m_rcArea.Height())) {
            // Borrowed: only the mapping and origin below are this paint's.
            m_hDC = m_hAttribDC = pBuffer->GetDC(pDC)->GetSafeHdc();
            m_bOwned = false;
            m_bBorrowed = true;
        } else {
            CreateCompatibleDC(pDC);
            m_bmpBuffer.CreateCompatibleBitmap(pDC, m_rcArea.Width(), m_rcArea.Height());
            m_pOldBitmap.Select(*this, m_bmpBuffer.GetSafeHandle());
        }
        SetMapMode(pDC->GetMapMode());
        // The window extent goes first because isotropic mapping adjusts the viewport extent to
        // it.
        SetWindowExt(pDC->GetWindowExt());
        SetViewportExt(pDC->GetViewportExt());
        pDC->DPtoLP(&m_rcArea);
        // Callers keep the target's coordinates: with one unit per pixel and an area starting at x
        // = 100, drawing at 110 lands on bitmap column 10.
        SetWindowOrg(m_rcArea.left, m_rcArea.top);
    } else {
        m_bPrinting = pDC->m_bPrinting;
        m_hDC = pDC->m_hDC;
        m_hAttribDC = pDC->m_hAttribDC;
        m_bOwned = false;
    }
    // This runs on both paths, so a printed area is filled too.
    FillSolidRect(&m_rcArea, pDC->GetBkColor());
}

COffscreenDC::~COffscreenDC()
{
    if (m_bBuffered) {
        m_pTargetDC->BitBlt(m_rcArea.left, m_rcArea.top, m_rcArea.Width(), m_rcArea.Height(), this, m_rcArea.left,
                            m_rcArea.top, SRCCOPY);
        // The copy above needs the bitmap selected; deleting it below needs it deselected.
        m_pOldBitmap.Restore();
        if (m_bBorrowed)
            m_hDC = m_hAttribDC = nullptr;
    } else {
        // Borrowed from the target: dropped, never released.
        m_hDC = m_hAttribDC = nullptr;
    }
    m_bmpBuffer.DeleteObject();
}
