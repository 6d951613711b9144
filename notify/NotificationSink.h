#pragma once
#include <windows.h>

#include <memory>

class CNotificationItem;

// What a notification source needs of the full-screen window that owns it.
// The window implements this, so notify/ never has to know the window.
class INotificationSink {
public:
    // The window's handle, for the timers a source runs on it. A CWnd that
    // implements this forwards to CWnd::GetSafeHwnd.
    virtual HWND GetSafeHwnd() const = 0;
    // Timers on the window's handle; a CWnd forwards to its own members.
    virtual UINT_PTR SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer) = 0;
    virtual BOOL KillTimer(UINT_PTR nIDEvent) = 0;
    // New mail: start (or restart) the blinking of the mail icon.
    virtual void StartMailBlink() = 0;
    // A reminder to show; the window owns the item from here on.
    virtual void AddNotification(std::unique_ptr<CNotificationItem> pItem) = 0;

protected:
    // Sources never delete their window through this.
    ~INotificationSink() = default;
};
