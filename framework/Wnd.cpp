#include "framework/Wnd.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <utility>

#include "framework/AccessibleObject.h"
#include "framework/AccessibleSource.h"
#include "framework/DC.h"
#include "framework/WinApp.h"
#undef SubclassWindow

namespace {

// The message being handled, for Default(); nested dispatch saves and restores it.
struct CurrentMessage {
    HWND hWnd = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    bool bWide = false;  // came through the UTF-16 procedure of a Unicode window
};
thread_local CurrentMessage t_current;
thread_local CWnd* t_pWndInit = nullptr;

std::map<HWND, std::unique_ptr<CWnd>>& ForeignWrappers()
{
    static std::map<HWND, std::unique_ptr<CWnd>> map;
    return map;
}

CPoint PointFrom(LPARAM lParam) { return CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)); }

}  // namespace

const char* AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground, HICON hIcon)
{
    static std::set<std::string> names;
    char name[96];
    std::snprintf(name, sizeof name, "Wnd:%x:%p:%p:%p", nClassStyle, static_cast<void*>(hCursor),
                  static_cast<void*>(hbrBackground), static_cast<void*>(hIcon));
    auto [it, added] = names.insert(name);
    if (added) {
        WNDCLASSA wc{};
        wc.style = nClassStyle;
        wc.lpfnWndProc = CWnd::AfxWndProc;
        wc.hInstance = AfxGetInstanceHandle();
        wc.hIcon = hIcon;
        wc.hCursor = hCursor;
        wc.hbrBackground = hbrBackground;
        wc.lpszClassName = it->c_str();
        if (!::RegisterClassA(&wc) && ::GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
            names.erase(it);
            return "";
        }
    }
    return it->c_str();
}

CWnd::~CWnd()
{
    if (m_hWnd && m_bOwned && ::IsWindow(m_hWnd))
        ::DestroyWindow(m_hWnd);
    m_hWnd = nullptr;
}

CWnd* CWnd::FromHandlePermanent(HWND hWnd)
{
    if (!hWnd || !::IsWindow(hWnd))
        return nullptr;
    // A Unicode window is ours through the UTF-16 procedure.
    const bool ours = ::IsWindowUnicode(hWnd)
                          ? reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(hWnd, GWLP_WNDPROC)) == AfxWndProcW
                          : reinterpret_cast<WNDPROC>(::GetWindowLongPtrA(hWnd, GWLP_WNDPROC)) == AfxWndProc;
    if (!ours)
        return nullptr;
    return reinterpret_cast<CWnd*>(::GetWindowLongPtrA(hWnd, GWLP_USERDATA));
}

CWnd* CWnd::FromHandle(HWND hWnd)
{
    if (!hWnd)
        return nullptr;
    if (CWnd* p = FromHandlePermanent(hWnd))
        return p;
    auto& map = ForeignWrappers();
    for (auto it = map.begin(); it != map.end();)
        it = ::IsWindow(it->first) ? std::next(it) : map.erase(it);
    auto& slot = map[hWnd];
    if (!slot) {
        slot = std::make_unique<CWnd>();
        slot->m_hWnd = hWnd;
        slot->m_bOwned = false;
    }
    return slot.get();
}

BOOL CWnd::Attach(HWND hWnd)
{
    m_hWnd = hWnd;
    m_bOwned = false;
    return hWnd != nullptr;
}

HWND CWnd::Detach()
{
    HWND h = m_hWnd;
    m_hWnd = nullptr;
    return h;
}

BOOL CWnd::SubclassWindow(HWND hWnd)
{
    if (!hWnd || m_hWnd)
        return FALSE;
    m_hWnd = hWnd;
    m_bOwned = true;
    PreSubclassWindow();
    ::SetWindowLongPtrA(hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    // A Unicode window keeps its messages in UTF-16: a narrow procedure in
    // between would pass its text through the code page.
    m_bUnicode = ::IsWindowUnicode(hWnd) != FALSE;
    m_pfnSuper = reinterpret_cast<WNDPROC>(
        m_bUnicode ? ::SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(AfxWndProcW))
                   : ::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(AfxWndProc)));
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent)
{
    return SubclassWindow(::GetDlgItem(pParent->m_hWnd, static_cast<int>(nID)));
}

HWND CWnd::UnsubclassWindow()
{
    if (!m_hWnd)
        return nullptr;
    if (m_pfnSuper)
        RestoreSuper(m_hWnd);
    ::SetWindowLongPtrA(m_hWnd, GWLP_USERDATA, 0);
    m_pfnSuper = nullptr;
    m_bUnicode = false;
    return Detach();
}

BOOL CWnd::CreateEx(DWORD dwExStyle, const char* lpszClassName, const char* lpszWindowName, DWORD dwStyle,
                    const RECT& rect, CWnd* pParentWnd, UINT nID, LPVOID lpParam)
{
    return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top, rect.right - rect.left,
                    rect.bottom - rect.top, pParentWnd ? pParentWnd->m_hWnd : nullptr,
                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), lpParam);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, const char* lpszClassName, const char* lpszWindowName, DWORD dwStyle, int x, int y,
                    int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam)
{
    if (m_hWnd)
        return FALSE;
    CWnd* previous = t_pWndInit;
    t_pWndInit = this;
    HWND hWnd = ::CreateWindowExA(dwExStyle, lpszClassName, lpszWindowName, dwStyle, x, y, nWidth, nHeight, hWndParent,
                                  nIDorHMenu, AfxGetInstanceHandle(), lpParam);
    bool hooked = t_pWndInit != this;  // our class procedure took the object during creation
    t_pWndInit = previous;
    if (!hWnd) {
        // Either way the object ends as after a destroyed window, so owners of
        // self-deleting windows never delete after a failed creation.
        if (!hooked) {
            m_hWnd = nullptr;
            PostNcDestroy();
        }
        return FALSE;
    }
    if (!hooked)  // a system class: route it through us from now on
        SubclassWindow(hWnd);
    return m_hWnd == hWnd;
}

BOOL CWnd::DestroyWindow()
{
    if (!m_hWnd)
        return FALSE;
    return ::DestroyWindow(m_hWnd);
}

namespace {
// The timers given a procedure, by window and id. (The timer message's lParam
// names the procedure, but not as the pointer given: Wine hands a handle.)
std::set<std::pair<HWND, UINT_PTR>>& ProcTimers()
{
    static std::set<std::pair<HWND, UINT_PTR>> timers;
    return timers;
}
}  // namespace

bool AfxIsProcTimer(HWND hWnd, UINT_PTR nIDEvent) { return ProcTimers().count({hWnd, nIDEvent}) != 0; }

UINT ClampTimerPeriod(int64_t ms)
{
    return static_cast<UINT>(std::clamp<int64_t>(ms, USER_TIMER_MINIMUM, USER_TIMER_MAXIMUM));
}


UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer)
{
    if (lpfnTimer)
        ProcTimers().insert({m_hWnd, nIDEvent});
    else
        ProcTimers().erase({m_hWnd, nIDEvent});
    return ::SetTimer(m_hWnd, nIDEvent, nElapse, lpfnTimer);
}

BOOL CWnd::KillTimer(UINT_PTR nIDEvent)
{
    ProcTimers().erase({m_hWnd, nIDEvent});
    return ::KillTimer(m_hWnd, nIDEvent);
}

void CWnd::ScreenToClient(LPRECT rc) const { ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(rc), 2); }

void CWnd::ClientToScreen(LPRECT rc) const { ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<POINT*>(rc), 2); }

std::string CWnd::GetWindowText() const
{
    int n = ::GetWindowTextLengthA(m_hWnd);
    std::string s(static_cast<size_t>(n > 0 ? n : 0) + 1, '\0');
    int got = ::GetWindowTextA(m_hWnd, s.data(), static_cast<int>(s.size()));
    s.resize(static_cast<size_t>(got > 0 ? got : 0));
    return s;
}

BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    DWORD style = GetStyle();
    DWORD next = (style & ~dwRemove) | dwAdd;
    if (style == next)
        return FALSE;
    ::SetWindowLongPtrA(m_hWnd, GWL_STYLE, static_cast<LONG_PTR>(next));
    if (nFlags)
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
    return TRUE;
}

std::wstring CWnd::GetWindowTextWide() const
{
    int n = ::GetWindowTextLengthW(m_hWnd);
    std::wstring s(static_cast<size_t>(n > 0 ? n : 0) + 1, L'\0');
    int got = ::GetWindowTextW(m_hWnd, s.data(), static_cast<int>(s.size()));
    s.resize(static_cast<size_t>(got > 0 ? got : 0));
    return s;
}

void CWnd::RestoreSuper(HWND hWnd)
{
    if (m_bUnicode)
        ::SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
    else
        ::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
}

LRESULT CWnd::Default()
{
    const CurrentMessage& m = t_current;
    if (m.bWide)
        return m_pfnSuper ? ::CallWindowProcW(m_pfnSuper, m.hWnd, m.message, m.wParam, m.lParam)
                          : ::DefWindowProcW(m.hWnd, m.message, m.wParam, m.lParam);
    if (m_pfnSuper)
        return ::CallWindowProcA(m_pfnSuper, m.hWnd, m.message, m.wParam, m.lParam);
    return ::DefWindowProcA(m.hWnd, m.message, m.wParam, m.lParam);
}

LRESULT CALLBACK CWnd::AfxWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return Dispatch(hWnd, message, wParam, lParam, false);
}

LRESULT CALLBACK CWnd::AfxWndProcW(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return Dispatch(hWnd, message, wParam, lParam, true);
}

LRESULT CWnd::Dispatch(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam, bool bWide)
{
    CWnd* pWnd = reinterpret_cast<CWnd*>(::GetWindowLongPtrA(hWnd, GWLP_USERDATA));
    if (!pWnd && t_pWndInit) {
        pWnd = t_pWndInit;
        t_pWndInit = nullptr;
        pWnd->m_hWnd = hWnd;
        pWnd->m_bOwned = true;
        pWnd->m_pfnSuper = nullptr;
        ::SetWindowLongPtrA(hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(pWnd));
    }
    if (!pWnd)
        return bWide ? ::DefWindowProcW(hWnd, message, wParam, lParam)
                     : ::DefWindowProcA(hWnd, message, wParam, lParam);

    CurrentMessage saved = t_current;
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
        pWnd->OnNcDestroyed();  // may delete pWnd
    else if (pWnd->m_bPostNcDestroyPending && pWnd->m_nDispatchDepth == 0)
        pWnd->EndAfterDestroy();  // deletes pWnd, as a self-deleting window does
    return result;
}

void CWnd::EndAfterDestroy()
{
    m_bPostNcDestroyPending = false;
    try {
        PostNcDestroy();
    } catch (...) {
    }
}

void CWnd::OnNcDestroyed()
{
    HWND hWnd = m_hWnd;
    if (m_pfnSuper && hWnd)
        RestoreSuper(hWnd);
    if (hWnd)
        ::SetWindowLongPtrA(hWnd, GWLP_USERDATA, 0);
    m_pfnSuper = nullptr;
    m_bUnicode = false;
    m_hWnd = nullptr;
    CWinApp* app = AfxGetApp();
    if (app && app->m_pMainWnd == this) {
        app->m_pMainWnd = nullptr;
        ::PostQuitMessage(0);
    }
    // Destroyed from inside one of its own handlers (its host went during a
    // paint): the object must outlive the handler still running on it.
    if (m_nDispatchDepth > 0)
        m_bPostNcDestroyPending = true;
    else
        EndAfterDestroy();
}

CWnd* CWnd::ReflectTarget(UINT message, WPARAM wParam, LPARAM lParam)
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
    return child ? FromHandlePermanent(child) : nullptr;
}

BOOL CWnd::OnChildNotify(UINT, WPARAM, LPARAM, LRESULT*) { return FALSE; }

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

BOOL CWnd::WalkPreTranslateTree(HWND hWndStop, MSG* pMsg)
{
    for (HWND hWnd = pMsg->hwnd; hWnd; hWnd = ::GetParent(hWnd)) {
        if (CWnd* pWnd = FromHandlePermanent(hWnd)) {
            BOOL handled = FALSE;
            try {
                handled = pWnd->PreTranslateMessage(pMsg);
            } catch (...) {
            }
            if (handled)
                return TRUE;
        }
        if (hWnd == hWndStop)
            break;
    }
    return FALSE;
}

BOOL CWnd::OnCommand(WPARAM, LPARAM) { return FALSE; }

BOOL CWnd::OnNotify(WPARAM, LPARAM, LRESULT*) { return FALSE; }

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (CWnd* child = ReflectTarget(message, wParam, lParam); child && child != this) {
        LRESULT r = 0;
        if (child->OnChildNotify(message, wParam, lParam, &r))
            return r;
    }
    switch (message) {
        case WM_CREATE: return OnCreate(reinterpret_cast<LPCREATESTRUCTA>(lParam));
        case WM_DESTROY: OnDestroy(); return 0;
        case WM_CLOSE: OnClose(); return 0;
        case WM_TIMER: OnTimer(wParam); return 0;
        case WM_PAINT: OnPaint(); return 0;
        case WM_ERASEBKGND: {
            CDC dc;
            dc.Attach(reinterpret_cast<HDC>(wParam));
            BOOL r = OnEraseBkgnd(&dc);
            dc.Detach();
            return r;
        }
        case WM_SIZE: OnSize(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam)); return 0;
        case WM_MOUSEMOVE: OnMouseMove(static_cast<UINT>(wParam), PointFrom(lParam)); return 0;
        case WM_MOUSELEAVE: return OnMouseLeave(wParam, lParam);
        case WM_MOUSEWHEEL:
            return OnMouseWheel(GET_KEYSTATE_WPARAM(wParam), GET_WHEEL_DELTA_WPARAM(wParam), PointFrom(lParam));
        case WM_LBUTTONDOWN: OnLButtonDown(static_cast<UINT>(wParam), PointFrom(lParam)); return 0;
        case WM_LBUTTONUP: OnLButtonUp(static_cast<UINT>(wParam), PointFrom(lParam)); return 0;
        case WM_LBUTTONDBLCLK: OnLButtonDblClk(static_cast<UINT>(wParam), PointFrom(lParam)); return 0;
        case WM_MBUTTONDOWN: OnMButtonDown(static_cast<UINT>(wParam), PointFrom(lParam)); return 0;
        case WM_RBUTTONDOWN: OnRButtonDown(static_cast<UINT>(wParam), PointFrom(lParam)); return 0;
        case WM_KEYDOWN: OnKeyDown(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam)); return 0;
        case WM_KEYUP: OnKeyUp(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam)); return 0;
        case WM_SYSKEYDOWN: OnSysKeyDown(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam)); return 0;
        case WM_CHAR: OnChar(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam)); return 0;
        case WM_GETDLGCODE: return OnGetDlgCode();
        case WM_SETFOCUS: OnSetFocus(FromHandle(reinterpret_cast<HWND>(wParam))); return 0;
        case WM_KILLFOCUS: OnKillFocus(FromHandle(reinterpret_cast<HWND>(wParam))); return 0;
        case WM_SYSCOMMAND: OnSysCommand(static_cast<UINT>(wParam), lParam); return 0;
        case WM_SETCURSOR:
            return OnSetCursor(FromHandle(reinterpret_cast<HWND>(wParam)), LOWORD(lParam), HIWORD(lParam));
        case WM_NCACTIVATE: return OnNcActivate(static_cast<BOOL>(wParam));
        case WM_GETOBJECT:
            // Windows we draw ourselves describe themselves to screen readers.
            if (dynamic_cast<CAccessibleSource*>(this))
                if (LRESULT r = CAccessibleObject::Answer(m_hWnd, wParam, lParam))
                    return r;
            return Default();
        case WM_ACTIVATE:
            OnActivate(LOWORD(wParam), FromHandle(reinterpret_cast<HWND>(lParam)), HIWORD(wParam));
            return 0;
        case WM_ACTIVATEAPP: OnActivateApp(static_cast<BOOL>(wParam), static_cast<DWORD>(lParam)); return 0;
        case WM_HSCROLL:
            OnHScroll(LOWORD(wParam), HIWORD(wParam), FromHandle(reinterpret_cast<HWND>(lParam)));
            return 0;
        case WM_VSCROLL:
            OnVScroll(LOWORD(wParam), HIWORD(wParam), FromHandle(reinterpret_cast<HWND>(lParam)));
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
            HBRUSH r = OnCtlColor(&dc, FromHandle(reinterpret_cast<HWND>(lParam)), kind);
            dc.Detach();
            return reinterpret_cast<LRESULT>(r);
        }
        case WM_DRAWITEM: OnDrawItem(static_cast<int>(wParam), reinterpret_cast<LPDRAWITEMSTRUCT>(lParam)); return TRUE;
        case WM_COMMAND:
            if (OnCommand(wParam, lParam))
                return 0;
            return Default();
        case WM_NOTIFY: {
            LRESULT r = 0;
            if (OnNotify(wParam, lParam, &r))
                return r;
            return Default();
        }
        default: return Default();
    }
}

int CWnd::OnCreate(LPCREATESTRUCTA) { return static_cast<int>(Default()); }
void CWnd::OnDestroy() { Default(); }
void CWnd::OnClose() { Default(); }
void CWnd::OnTimer(UINT_PTR) { Default(); }
void CWnd::OnPaint() { Default(); }
BOOL CWnd::OnEraseBkgnd(CDC*) { return static_cast<BOOL>(Default()); }
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnMouseMove(UINT, CPoint) { Default(); }
LRESULT CWnd::OnMouseLeave(WPARAM, LPARAM) { return Default(); }
BOOL CWnd::OnMouseWheel(UINT, short, CPoint) { return static_cast<BOOL>(Default()); }
void CWnd::OnLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnMButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnChar(UINT, UINT, UINT) { Default(); }
UINT CWnd::OnGetDlgCode() { return static_cast<UINT>(Default()); }
void CWnd::OnSetFocus(CWnd*) { Default(); }
void CWnd::OnKillFocus(CWnd*) { Default(); }
void CWnd::OnSysCommand(UINT, LPARAM) { Default(); }
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) { return static_cast<BOOL>(Default()); }
BOOL CWnd::OnNcActivate(BOOL) { return static_cast<BOOL>(Default()); }
void CWnd::OnActivate(UINT, CWnd*, BOOL) { Default(); }
void CWnd::OnActivateApp(BOOL, DWORD) { Default(); }
void CWnd::OnHScroll(UINT, UINT, CWnd*) { Default(); }
void CWnd::OnVScroll(UINT, UINT, CWnd*) { Default(); }
HBRUSH CWnd::OnCtlColor(CDC*, CWnd*, UINT) { return reinterpret_cast<HBRUSH>(Default()); }
void CWnd::OnDrawItem(int, LPDRAWITEMSTRUCT) { Default(); }

BOOL CWnd::TrackMouseLeave()
{
    TRACKMOUSEEVENT tme{};
    tme.cbSize = sizeof tme;
    tme.dwFlags = TME_LEAVE;
    tme.hwndTrack = m_hWnd;
    tme.dwHoverTime = 0;
    return ::_TrackMouseEvent(&tme);
}
