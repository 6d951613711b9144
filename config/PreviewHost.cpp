#include "config/PreviewHost.h"

#include <utility>

#include "config/PreviewWnd.h"
#include "res/resource.h"

RECT CPreviewHost::Area(CWnd* pDlg)
{
    RECT rc{};
    if (CWnd* pArea = pDlg->GetDlgItem(IDC_PREVIEW_AREA)) {
        pArea->GetWindowRect(&rc);
        pDlg->ScreenToClient(&rc);
    }
    // In a mirrored dialog the corners change sides.
    if (rc.left > rc.right)
        std::swap(rc.left, rc.right);
    return rc;
}

void CPreviewHost::Create(CWnd* pDlg)
{
    RECT rc = Area(pDlg);
    m_pPreview = new CPreviewWnd;  // deletes itself when its window is gone
    // A failed creation has already deleted the object.
    if (!m_pPreview->Create(0, "clockrect", WS_CHILD | WS_VISIBLE, rc, pDlg, 0)) {
        m_pPreview = nullptr;
        return;
    }
    // The clock reads as it does on the screen in a mirrored dialog too.
    const LONG_PTR exStyle = ::GetWindowLongPtrW(m_pPreview->m_hWnd, GWL_EXSTYLE);
    if (exStyle & WS_EX_LAYOUTRTL)
        ::SetWindowLongPtrW(m_pPreview->m_hWnd, GWL_EXSTYLE, exStyle & ~static_cast<LONG_PTR>(WS_EX_LAYOUTRTL));
}

void CPreviewHost::FollowArea(CWnd* pDlg)
{
    // It rescales itself.
    if (m_pPreview && pDlg->GetDlgItem(IDC_PREVIEW_AREA)) {
        RECT rc = Area(pDlg);
        m_pPreview->MoveWindow(&rc);
    }
}

void CPreviewHost::Show(const CClockSettings& settings)
{
    if (m_pPreview)
        m_pPreview->ApplySettings(settings);
}

void CPreviewHost::Destroy()
{
    if (m_pPreview) {
        m_pPreview->DestroyWindow();
        m_pPreview = nullptr;
    }
}
