#include "framework/Dialog.h"

#include <cstring>

#include "framework/DataExchange.h"
#include "framework/Unicode.h"
#include "framework/WinApp.h"

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd) : m_nIDTemplate(nIDTemplate), m_pParentWnd(pParentWnd) {}

INT_PTR CALLBACK CDialog::DialogProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_INITDIALOG)
        return FALSE;
    auto* pDlg = reinterpret_cast<CDialog*>(lParam);
    if (!pDlg || !pDlg->SubclassWindow(hWnd))
        return TRUE;
    try {
        return pDlg->OnInitDialog();
    } catch (...) {
        // Nothing may unwind into the system's dialog manager.
        pDlg->EndDialog(-1);
        return FALSE;
    }
}

INT_PTR CDialog::DoModal()
{
    if (m_hWnd)
        return -1;
    HINSTANCE hInst = AfxGetResourceHandle();
    HRSRC hRes = ::FindResourceA(hInst, MAKEINTRESOURCEA(m_nIDTemplate), reinterpret_cast<LPCSTR>(RT_DIALOG));
    HGLOBAL hTemplate = hRes ? ::LoadResource(hInst, hRes) : nullptr;
    auto* pTemplate = hTemplate ? static_cast<LPCDLGTEMPLATEA>(::LockResource(hTemplate)) : nullptr;
    if (!pTemplate)
        return -1;
    // A copy with the extra styles: a DIALOGEX template keeps them after its
    // signature and help id, a DIALOG one after its style.
    std::vector<DWORD> copy;
    if (m_dwTemplateExStyle) {
        const DWORD size = ::SizeofResource(hInst, hRes);
        if (size < 3 * sizeof(DWORD))
            return -1;
        copy.resize((size + sizeof(DWORD) - 1) / sizeof(DWORD));
        std::memcpy(copy.data(), pTemplate, size);
        const auto* words = reinterpret_cast<const WORD*>(copy.data());
        copy[words[0] == 1 && words[1] == 0xFFFF ? 2 : 1] |= m_dwTemplateExStyle;
        pTemplate = reinterpret_cast<LPCDLGTEMPLATEA>(copy.data());
    }

    HWND hParent = m_pParentWnd ? m_pParentWnd->m_hWnd : nullptr;
    // The owner is disabled while the dialog runs, as with any modal
    // dialog; never the desktop.
    HWND hOwner = hParent ? ::GetAncestor(hParent, GA_ROOT) : nullptr;
    bool bEnableOwner = false;
    if (hOwner && hOwner != ::GetDesktopWindow() && ::IsWindowEnabled(hOwner)) {
        ::EnableWindow(hOwner, FALSE);
        bEnableOwner = true;
    }

    m_bEnded = false;
    m_nModalResult = -1;
    // On the NT line the queue hands out UTF-16, so typing reaches a Unicode
    // control whole; narrow windows still get their code page.
    m_bWideLoop = IsUnicodePlatform();
    // A Unicode dialog there, too, so that its caption and texts in any
    // script are kept and drawn whole, not through the code page.
    HWND hWnd = m_bWideLoop ? ::CreateDialogIndirectParamW(hInst, reinterpret_cast<LPCDLGTEMPLATEW>(pTemplate), hParent,
                                                           DialogProc, reinterpret_cast<LPARAM>(this))
                            : ::CreateDialogIndirectParamA(hInst, pTemplate, hParent, DialogProc,
                                                           reinterpret_cast<LPARAM>(this));
    if (hWnd && !m_bEnded) {
        ::ShowWindow(hWnd, SW_SHOWNORMAL);
        MSG msg;
        while (!m_bEnded) {
            BOOL got = m_bWideLoop ? ::GetMessageW(&msg, nullptr, 0, 0) : ::GetMessageA(&msg, nullptr, 0, 0);
            if (got == 0) {
                // The quit message ends the dialog and goes on to the outer loop.
                ::PostQuitMessage(static_cast<int>(msg.wParam));
                m_nModalResult = -1;
                break;
            }
            if (got == -1)
                break;
            if (AfxIsForgedWhenPosted(msg))
                continue;
            if (CWnd::WalkPreTranslateTree(hWnd, &msg))
                continue;
            ::TranslateMessage(&msg);
            if (m_bWideLoop)
                ::DispatchMessageW(&msg);
            else
                ::DispatchMessageA(&msg);
        }
    }

    // Hidden before the owner is enabled, so the owner takes the activation.
    if (hWnd && ::IsWindow(hWnd))
        ::SetWindowPos(hWnd, nullptr, 0, 0, 0, 0,
                       SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
    if (bEnableOwner)
        ::EnableWindow(hOwner, TRUE);
    if (hOwner && hOwner != ::GetDesktopWindow() && ::GetActiveWindow() == hWnd)
        ::SetActiveWindow(hOwner);
    if (hWnd && ::IsWindow(hWnd))
        ::DestroyWindow(hWnd);
    return m_nModalResult;
}

void CDialog::EndDialog(int nResult)
{
    m_nModalResult = nResult;
    m_bEnded = true;
    if (m_hWnd)
        ::PostMessageA(m_hWnd, WM_NULL, 0, 0);  // wakes the modal loop
}

BOOL CDialog::UpdateData(BOOL bSaveAndValidate)
{
    CDataExchange dx(this, bSaveAndValidate);
    DoDataExchange(&dx);
    return !dx.m_bFailed;
}

BOOL CDialog::PreTranslateMessage(MSG* pMsg)
{
    if (!m_hWnd)
        return FALSE;
    return m_bWideLoop ? ::IsDialogMessageW(m_hWnd, pMsg) : ::IsDialogMessageA(m_hWnd, pMsg);
}

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

BOOL CDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Buttons, the dialog keys (Enter, Escape) and the close box.
    if (HIWORD(wParam) != BN_CLICKED)
        return FALSE;
    switch (LOWORD(wParam)) {
        case IDOK: OnOK(); return TRUE;
        case IDCANCEL: OnCancel(); return TRUE;
        default: return FALSE;
    }
}
