#include "framework/WndProc.h"

#include "framework/Wnd.h"

namespace {
thread_local CWndProc::Message t_current;
thread_local CWnd* t_pWndInit = nullptr;

CWnd* Linked(HWND hWnd) { return reinterpret_cast<CWnd*>(::GetWindowLongPtrA(hWnd, GWLP_USERDATA)); }
}  // namespace

LRESULT CALLBACK CWndProc::Narrow(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return Dispatch(hWnd, message, wParam, lParam, false);
}

LRESULT CALLBACK CWndProc::Wide(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return Dispatch(hWnd, message, wParam, lParam, true);
}

CWnd* CWndProc::ObjectOf(HWND hWnd)
{
    if (!hWnd || !::IsWindow(hWnd))
        return nullptr;
    // A Unicode window is ours through the UTF-16 procedure.
    const bool ours = ::IsWindowUnicode(hWnd)
                          ? reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(hWnd, GWLP_WNDPROC)) == Wide
                          : reinterpret_cast<WNDPROC>(::GetWindowLongPtrA(hWnd, GWLP_WNDPROC)) == Narrow;
    if (!ours)
        return nullptr;
    return Linked(hWnd);
}

void CWndProc::Link(HWND hWnd, CWnd* pWnd)
{
    ::SetWindowLongPtrA(hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(pWnd));
}

void CWndProc::Unlink(HWND hWnd) { ::SetWindowLongPtrA(hWnd, GWLP_USERDATA, 0); }

CWnd* CWndProc::BeginCreation(CWnd* pWnd)
{
    CWnd* previous = t_pWndInit;
    t_pWndInit = pWnd;
    return previous;
}

bool CWndProc::EndCreation(CWnd* pWnd, CWnd* pPrevious)
{
    bool taken = t_pWndInit != pWnd;
    t_pWndInit = pPrevious;
    return taken;
}

const CWndProc::Message& CWndProc::Current() { return t_current; }

LRESULT CWndProc::Dispatch(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam, bool bWide)
{
    CWnd* pWnd = Linked(hWnd);
    if (!pWnd && t_pWndInit) {
        pWnd = t_pWndInit;
        t_pWndInit = nullptr;
        pWnd->m_hWnd = hWnd;
        pWnd->m_bOwned = true;
        pWnd->m_subclass.Forget();
        Link(hWnd, pWnd);
    }
    if (!pWnd)
        return bWide ? ::DefWindowProcW(hWnd, message, wParam, lParam)
                     : ::DefWindowProcA(hWnd, message, wParam, lParam);

    Message saved = t_current;
    t_current = {hWnd, message, wParam, lParam, bWide};
    LRESULT result = 0;
    ++pWnd->m_nDispatchDepth;
    try {
        result = pWnd->WindowProc(message, wParam, lParam);
    } catch (...) {
        // Nothing may unwind into the system's dispatcher; a window whose
        // creation threw is not created.
        result = message == WM_CREATE ? -1 : message == WM_NCCREATE ? FALSE : 0;
    }
    --pWnd->m_nDispatchDepth;
    t_current = saved;
    if (message == WM_NCDESTROY)
        OnNcDestroyed(*pWnd);  // may delete pWnd
    else if (pWnd->m_bPostNcDestroyPending && pWnd->m_nDispatchDepth == 0)
        EndAfterDestroy(*pWnd);  // deletes pWnd, as a self-deleting window does
    return result;
}

void CWndProc::EndAfterDestroy(CWnd& wnd)
{
    wnd.m_bPostNcDestroyPending = false;
    try {
        wnd.PostNcDestroy();
    } catch (...) {
    }
}

void CWndProc::OnNcDestroyed(CWnd& wnd)
{
    HWND hWnd = wnd.m_hWnd;
    wnd.m_subclass.Restore(hWnd);
    if (hWnd)
        Unlink(hWnd);
    wnd.m_hWnd = nullptr;
    AfxWndEnded(&wnd);
    // Destroyed from inside one of its own handlers (its host went during a
    // paint): the object must outlive the handler still running on it.
    if (wnd.m_nDispatchDepth > 0)
        wnd.m_bPostNcDestroyPending = true;
    else
        EndAfterDestroy(wnd);
}
