#include "framework/WndSubclass.h"

void CWndSubclass::Install(HWND hWnd, WNDPROC pfnNarrow, WNDPROC pfnWide)
{
    m_bUnicode = ::IsWindowUnicode(hWnd) != FALSE;
    m_pfnSuper = reinterpret_cast<WNDPROC>(
        m_bUnicode ? ::SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(pfnWide))
                   : ::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(pfnNarrow)));
}

void CWndSubclass::Restore(HWND hWnd)
{
    if (m_pfnSuper && hWnd) {
        if (m_bUnicode)
            ::SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
        else
            ::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
    }
    Forget();
}

void CWndSubclass::Forget()
{
    m_pfnSuper = nullptr;
    m_bUnicode = false;
}

LRESULT CWndSubclass::CallOn(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam, bool bWide) const
{
    if (bWide)
        return m_pfnSuper ? ::CallWindowProcW(m_pfnSuper, hWnd, message, wParam, lParam)
                          : ::DefWindowProcW(hWnd, message, wParam, lParam);
    if (m_pfnSuper)
        return ::CallWindowProcA(m_pfnSuper, hWnd, message, wParam, lParam);
    return ::DefWindowProcA(hWnd, message, wParam, lParam);
}
