#pragma once
#include <windows.h>

#include <string>

#include "base/Object.h"
#include "base/Types.h"
#include "framework/WndClass.h"
#include "framework/WndSubclass.h"
#include "framework/WndTimers.h"

class CDC;

// The object of one window: what the program calls on it, and the On...
// handlers its messages arrive at, each base version passing the message on
// (Default). CWndProc runs it, CMessageCracker picks the handler, CWndMap
// finds it for a handle.
class CWnd : public CObject {
public:
    CWnd() = default;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;
    ~CWnd() override;

    HWND m_hWnd = nullptr;
    operator HWND() const { return m_hWnd; }
    HWND GetSafeHwnd() const { return m_hWnd; }

    // Our object for the handle, or a borrowing wrapper for a foreign window.
    static CWnd* FromHandle(HWND hWnd);
    // Our object for the handle, or null.
    static CWnd* FromHandlePermanent(HWND hWnd);
    static CWnd* GetDesktopWindow() { return FromHandle(::GetDesktopWindow()); }

    BOOL Attach(HWND hWnd);
    HWND Detach();
    // Routes an existing window (a dialog control) through this object.
    BOOL SubclassWindow(HWND hWnd);
    BOOL SubclassDlgItem(UINT nID, CWnd* pParent);
    HWND UnsubclassWindow();

    // A failed creation always ends with PostNcDestroy, as a destroyed window does.
    virtual BOOL CreateEx(DWORD dwExStyle, const char* lpszClassName, const char* lpszWindowName, DWORD dwStyle,
                          const RECT& rect, CWnd* pParentWnd, UINT nID, LPVOID lpParam = nullptr);
    BOOL CreateEx(DWORD dwExStyle, const char* lpszClassName, const char* lpszWindowName, DWORD dwStyle, int x, int y,
                  int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam = nullptr);
    virtual BOOL DestroyWindow();

    virtual UINT_PTR SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer = nullptr);
    virtual BOOL KillTimer(UINT_PTR nIDEvent);

    // Plain wrappers
    BOOL IsWindow() const { return m_hWnd && ::IsWindow(m_hWnd); }
    void GetClientRect(LPRECT rc) const { ::GetClientRect(m_hWnd, rc); }
    void GetWindowRect(LPRECT rc) const { ::GetWindowRect(m_hWnd, rc); }
    void ScreenToClient(LPPOINT pt) const { ::ScreenToClient(m_hWnd, pt); }
    void ScreenToClient(LPRECT rc) const;
    void ClientToScreen(LPPOINT pt) const { ::ClientToScreen(m_hWnd, pt); }
    void ClientToScreen(LPRECT rc) const;
    BOOL InvalidateRect(LPCRECT rc, BOOL bErase = TRUE) { return ::InvalidateRect(m_hWnd, rc, bErase); }
    void Invalidate(BOOL bErase = TRUE) { ::InvalidateRect(m_hWnd, nullptr, bErase); }
    // Asks for one WM_MOUSELEAVE when the pointer next leaves the window.
    BOOL TrackMouseLeave();
    BOOL ShowWindow(int nCmdShow) { return ::ShowWindow(m_hWnd, nCmdShow); }
    void UpdateWindow() { ::UpdateWindow(m_hWnd); }
    CWnd* SetParent(CWnd* pNewParent)
    {
        return FromHandle(::SetParent(m_hWnd, pNewParent ? pNewParent->m_hWnd : nullptr));
    }
    CWnd* GetParent() const { return FromHandle(::GetParent(m_hWnd)); }
    CWnd* GetDlgItem(int nID) const { return FromHandle(::GetDlgItem(m_hWnd, nID)); }
    int GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
    LRESULT SendMessage(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) const
    {
        return ::SendMessageA(m_hWnd, msg, wParam, lParam);
    }
    BOOL PostMessage(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) const
    {
        return ::PostMessageA(m_hWnd, msg, wParam, lParam);
    }
    void SetWindowText(const std::string& text) { ::SetWindowTextA(m_hWnd, text.c_str()); }
    std::string GetWindowText() const;
    // The text in UTF-16, whole only in a Unicode window (SetWindowTextW for the other way).
    std::wstring GetWindowTextWide() const;
    BOOL EnableWindow(BOOL bEnable = TRUE) { return ::EnableWindow(m_hWnd, bEnable); }
    BOOL IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
    BOOL IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
    CWnd* SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
    void MoveWindow(LPCRECT rc, BOOL bRepaint = TRUE)
    {
        ::MoveWindow(m_hWnd, rc->left, rc->top, rc->right - rc->left, rc->bottom - rc->top, bRepaint);
    }
    DWORD GetStyle() const { return static_cast<DWORD>(::GetWindowLongPtrA(m_hWnd, GWL_STYLE)); }
    DWORD GetExStyle() const { return static_cast<DWORD>(::GetWindowLongPtrA(m_hWnd, GWL_EXSTYLE)); }
    BOOL ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);
    void SetFont(HFONT hFont, BOOL bRedraw = TRUE) { SendMessage(WM_SETFONT, (WPARAM)hFont, bRedraw); }
    HFONT GetFont() const { return reinterpret_cast<HFONT>(SendMessage(WM_GETFONT)); }

    // Dispatch; public so that owners (dialogs, tests) can route messages.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);

    // A queued message before it is translated and dispatched; TRUE consumes it.
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    // Offers the message to our objects from its window up through the
    // parents (and owners of pop-ups), ending with hWndStop; every message
    // loop (the application's, a modal dialog's) calls it first.
    static BOOL WalkPreTranslateTree(HWND hWndStop, MSG* pMsg);

protected:
    // Passes the message being handled on to the old window procedure.
    LRESULT Default();
    // An existing window is about to be routed through this object
    // (SubclassWindow, or CreateEx of a system class).
    virtual void PreSubclassWindow() {}
    // Called after WM_NCDESTROY once the object is unlinked; may delete this.
    virtual void PostNcDestroy() {}
    // A notification reflected back from the parent (WM_COMMAND, WM_NOTIFY,
    // WM_DRAWITEM, WM_CTLCOLOR...). TRUE means handled, *pResult is the answer.
    virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult);

    virtual int OnCreate(LPCREATESTRUCTA lpCreateStruct);
    virtual void OnDestroy();
    virtual void OnClose();
    virtual void OnTimer(UINT_PTR nIDEvent);
    virtual void OnPaint();
    virtual BOOL OnEraseBkgnd(CDC* pDC);
    virtual void OnSize(UINT nType, int cx, int cy);
    virtual void OnMouseMove(UINT nFlags, CPoint point);
    virtual LRESULT OnMouseLeave(WPARAM wParam, LPARAM lParam);
    virtual BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    virtual void OnLButtonDown(UINT nFlags, CPoint point);
    virtual void OnLButtonUp(UINT nFlags, CPoint point);
    virtual void OnLButtonDblClk(UINT nFlags, CPoint point);
    virtual void OnMButtonDown(UINT nFlags, CPoint point);
    virtual void OnRButtonDown(UINT nFlags, CPoint point);
    virtual void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    virtual void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    virtual void OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    virtual void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    virtual UINT OnGetDlgCode();
    virtual void OnSetFocus(CWnd* pOldWnd);
    virtual void OnKillFocus(CWnd* pNewWnd);
    virtual void OnSysCommand(UINT nID, LPARAM lParam);
    virtual BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    virtual BOOL OnNcActivate(BOOL bActive);
    virtual void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    virtual void OnActivateApp(BOOL bActive, DWORD dwThreadID);
    virtual void OnHScroll(UINT nSBCode, UINT nPos, CWnd* pScrollBar);
    virtual void OnVScroll(UINT nSBCode, UINT nPos, CWnd* pScrollBar);
    virtual HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    virtual void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct);

    // The window is ours to destroy; false for a wrapper that only borrows
    // its handle (FromHandle of a foreign window, Attach).
    bool m_bOwned = true;

private:
    friend class CWndProc;
    friend class CMessageCracker;
    CWndSubclass m_subclass;               // the procedure Default() passes messages to
    int m_nDispatchDepth = 0;              // our window procedure frames running on this object
    bool m_bPostNcDestroyPending = false;  // destroyed while a frame ran: PostNcDestroy when it returns
};
