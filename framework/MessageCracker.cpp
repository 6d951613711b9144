#include "framework/MessageCracker.h"

#include <windowsx.h>
#undef SubclassWindow  // the macro would hide CWnd's member of that name

#include "framework/AccessibleObject.h"
#include "framework/AccessibleSource.h"
#include "framework/DC.h"
#include "framework/Wnd.h"

namespace {
CPoint PointFrom(LPARAM lParam) { return CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)); }
}  // namespace

CWnd* CMessageCracker::ReflectTarget(UINT message, WPARAM wParam, LPARAM lParam)
{
    HWND child = nullptr;
    switch (message) {
        case WM_COMMAND: child = reinterpret_cast<HWND>(lParam); break;
        case WM_NOTIFY: child = lParam ? reinterpret_cast<NMHDR*>(lParam)->hwndFrom : nullptr; break;
        case WM_DRAWITEM: child = lParam ? reinterpret_cast<DRAWITEMSTRUCT*>(lParam)->hwndItem : nullptr; break;
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORLISTBOX:
        case WM_HSCROLL:
        case WM_VSCROLL: child = reinterpret_cast<HWND>(lParam); break;
        default: break;
    }
    return child ? CWnd::FromHandlePermanent(child) : nullptr;
}

bool CMessageCracker::Reflect(CWnd& wnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    CWnd* child = ReflectTarget(message, wParam, lParam);
    if (!child || child == &wnd)
        return false;
    *pResult = 0;
    return child->OnChildNotify(message, wParam, lParam, pResult) != FALSE;
}

LRESULT CMessageCracker::Crack(CWnd& wnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
        case WM_CREATE: return wnd.OnCreate(reinterpret_cast<LPCREATESTRUCTA>(lParam));
        case WM_DESTROY: wnd.OnDestroy(); return 0;
        case WM_CLOSE: wnd.OnClose(); return 0;
        case WM_TIMER: wnd.OnTimer(wParam); return 0;
        case WM_PAINT: wnd.OnPaint(); return 0;
        case WM_ERASEBKGND: {
            CDC dc;
            dc.Attach(reinterpret_cast<HDC>(wParam));
            BOOL r = wnd.OnEraseBkgnd(&dc);
            dc.Detach();
            return r;
        }
        case WM_SIZE: wnd.OnSize(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam)); return 0;
        case WM_MOUSEMOVE: wnd.OnMouseMove(static_cast<UINT>(wParam), PointFrom(lParam)); return 0;
        case WM_MOUSELEAVE: return wnd.OnMouseLeave(wParam, lParam);
        case WM_MOUSEWHEEL:
            return wnd.OnMouseWheel(GET_KEYSTATE_WPARAM(wParam), GET_WHEEL_DELTA_WPARAM(wParam), PointFrom(lParam));
        case WM_LBUTTONDOWN: wnd.OnLButtonDown(static_cast<UINT>(wParam), PointFrom(lParam)); return 0;
        case WM_LBUTTONUP: wnd.OnLButtonUp(static_cast<UINT>(wParam), PointFrom(lParam)); return 0;
        case WM_LBUTTONDBLCLK: wnd.OnLButtonDblClk(static_cast<UINT>(wParam), PointFrom(lParam)); return 0;
        case WM_MBUTTONDOWN: wnd.OnMButtonDown(static_cast<UINT>(wParam), PointFrom(lParam)); return 0;
        case WM_RBUTTONDOWN: wnd.OnRButtonDown(static_cast<UINT>(wParam), PointFrom(lParam)); return 0;
        case WM_KEYDOWN: wnd.OnKeyDown(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam)); return 0;
        case WM_KEYUP: wnd.OnKeyUp(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam)); return 0;
        case WM_SYSKEYDOWN: wnd.OnSysKeyDown(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam)); return 0;
        case WM_CHAR: wnd.OnChar(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam)); return 0;
        case WM_GETDLGCODE: return wnd.OnGetDlgCode();
        case WM_SETFOCUS: wnd.OnSetFocus(CWnd::FromHandle(reinterpret_cast<HWND>(wParam))); return 0;
        case WM_KILLFOCUS: wnd.OnKillFocus(CWnd::FromHandle(reinterpret_cast<HWND>(wParam))); return 0;
        case WM_SYSCOMMAND: wnd.OnSysCommand(static_cast<UINT>(wParam), lParam); return 0;
        case WM_SETCURSOR:
            return wnd.OnSetCursor(CWnd::FromHandle(reinterpret_cast<HWND>(wParam)), LOWORD(lParam), HIWORD(lParam));
        case WM_NCACTIVATE: return wnd.OnNcActivate(static_cast<BOOL>(wParam));
        case WM_GETOBJECT:
            // Windows we draw ourselves describe themselves to screen readers.
            if (dynamic_cast<CAccessibleSource*>(&wnd))
                if (LRESULT r = CAccessibleObject::Answer(wnd.m_hWnd, wParam, lParam))
                    return r;
            return wnd.Default();
        case WM_ACTIVATE:
            wnd.OnActivate(LOWORD(wParam), CWnd::FromHandle(reinterpret_cast<HWND>(lParam)), HIWORD(wParam));
            return 0;
        case WM_ACTIVATEAPP: wnd.OnActivateApp(static_cast<BOOL>(wParam), static_cast<DWORD>(lParam)); return 0;
        case WM_HSCROLL:
            wnd.OnHScroll(LOWORD(wParam), HIWORD(wParam), CWnd::FromHandle(reinterpret_cast<HWND>(lParam)));
            return 0;
        case WM_VSCROLL:
            wnd.OnVScroll(LOWORD(wParam), HIWORD(wParam), CWnd::FromHandle(reinterpret_cast<HWND>(lParam)));
            return 0;
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORLISTBOX:
        case WM_CTLCOLORDLG: {
            CDC dc;
            dc.Attach(reinterpret_cast<HDC>(wParam));
            UINT kind = message == WM_CTLCOLORSTATIC ? CTLCOLOR_STATIC
                        : message == WM_CTLCOLORBTN  ? CTLCOLOR_BTN
                        : message == WM_CTLCOLOREDIT ? CTLCOLOR_EDIT
                        : message == WM_CTLCOLORDLG  ? CTLCOLOR_DLG
                                                     : CTLCOLOR_LISTBOX;
            HBRUSH r = wnd.OnCtlColor(&dc, CWnd::FromHandle(reinterpret_cast<HWND>(lParam)), kind);
            dc.Detach();
            return reinterpret_cast<LRESULT>(r);
        }
        case WM_DRAWITEM:
            wnd.OnDrawItem(static_cast<int>(wParam), reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
            return TRUE;
        case WM_COMMAND:
            if (wnd.OnCommand(wParam, lParam))
                return 0;
            return wnd.Default();
        case WM_NOTIFY: {
            LRESULT r = 0;
            if (wnd.OnNotify(wParam, lParam, &r))
                return r;
            return wnd.Default();
        }
        default: return wnd.Default();
    }
}
