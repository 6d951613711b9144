#pragma once
#include <windows.h>

#include <functional>
#include <utility>

#include "base/Types.h"
#include "windows/ClockWnd.h"

// The clock window as a screen saver: it tells the system a saver runs,
// hides the cursor, takes any key, button, wheel, loss of activation or
// mouse movement beyond the threshold as the wish to stop, asks for the
// password where the system wants the saver to, and closes on no other path.
class CScreenSaverWnd : public CClockWnd {
public:
    CScreenSaverWnd();

    // The only way the window asks to close: marks the request and posts WM_CLOSE.
    virtual void RequestClose();
    // TRUE when closing may proceed (the password is right, or nobody asks for one).
    BOOL VerifyPassword();
    // The system's password grace period and mouse threshold, with their defaults.
    void ReadScreenSaverSettings();
    // The cursor (from the system, not from a message) left the start point by
    // more than the threshold on either axis.
    BOOL HasMouseMoved();

    // Told when the window closes on its own request, before the system
    // hides and destroys it (which may take a while).
    void SetOnClosing(std::function<void()> onClosing) { m_onClosing = std::move(onClosing); }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // The tests' one way in (defined by them): the password and close state.
    struct TestAccess;

protected:
    // From here on the window keeps covering the virtual screen, shown and
    // top-most, whatever another program does to it, until it closes itself.
    void HoldCover() { m_bHoldCover = TRUE; }
    // Puts the cover back where anything took it away; true when it had to.
    bool RestoreCover();

    int OnCreate(LPCREATESTRUCTA lpCreateStruct) override;
    void OnDestroy() override;
    void OnSysCommand(UINT nID, LPARAM lParam) override;
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;
    BOOL OnNcActivate(BOOL bActive) override;
    void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized) override;
    void OnActivateApp(BOOL bActive, DWORD dwThreadID) override;
    void OnMouseMove(UINT nFlags, CPoint point) override;
    BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnMButtonDown(UINT nFlags, CPoint point) override;
    void OnRButtonDown(UINT nFlags, CPoint point) override;
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnClose() override;

    // Shared by the buttons and keys: a close request, then default processing.
    void OnUserInput();
    // Whether mouse movement beyond the threshold asks to close; a derived
    // window may let the mouse steer the clock instead.
    virtual BOOL MouseMoveCloses() const { return TRUE; }
    // Over the whole virtual screen the pointer never leaves it.
    bool TracksMouseLeave() const override { return !m_bHoldCover; }

private:
    BOOL m_bCheckingPassword = FALSE;  // a password check runs
    BOOL m_bCloseRequested = FALSE;    // the window itself asked to close
    POINT m_ptStart{};                 // screen coordinates; refreshed after each check
    DWORD m_dwStartTick = 0;           // start of the password grace period
    int m_nPasswordDelay = 0;          // seconds
    int m_nMouseThreshold = 3;         // pixels per axis that still do not count
    std::function<void()> m_onClosing;
    BOOL m_bHoldCover = FALSE;

    // The window's own end lets the cover go.
    void CloseNow();
    // Bends a change of place, size, z-order or showing another program
    // asked for back to the cover.
    void KeepCover(WINDOWPOS* pPos) const;
    bool m_bReleased = false;
    bool m_bCoverShown = false;
};
