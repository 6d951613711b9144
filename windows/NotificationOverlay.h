#pragma once
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/Types.h"
#include "framework/Static.h"
#include "notify/NotificationItem.h"
#include "notify/NotificationSink.h"
#include "notify/Notifier.h"

class CDC;
class COleDateTime;

// What a notification source shows over the full-screen window: the
// reminder lines (red once their time has come) in the left half of the
// primary monitor, today's all-day events in its right half, and the mail
// icon in its bottom-right corner, which blinks on new mail. The source
// lives as long as the overlay is open and talks to it, not to the window.
class CNotificationOverlay : public INotificationSink {
public:
    using NotifierFactory = std::function<std::unique_ptr<CNotifier>(INotificationSink*)>;

    // Over the owner's client area; the blink runs on the owner's timer of that id.
    CNotificationOverlay(CWnd& owner, UINT_PTR nBlinkTimer) : m_owner(owner), m_nBlinkTimerId(nBlinkTimer) {}
    CNotificationOverlay(const CNotificationOverlay&) = delete;
    CNotificationOverlay& operator=(const CNotificationOverlay&) = delete;
    virtual ~CNotificationOverlay() { Close(); }

    // Once the owner's window exists: the source the factory makes (the
    // product's choice when it is empty), the icon when there is one, and
    // today's all-day events when it has a calendar.
    void Open(const NotifierFactory& factory);
    // Before the owner's window goes: the source, the lines, the icon.
    void Close();

    // INotificationSink
    HWND GetSafeHwnd() const override { return m_owner.GetSafeHwnd(); }
    UINT_PTR SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer) override
    {
        return m_owner.SetTimer(nIDEvent, nElapse, lpfnTimer);
    }
    BOOL KillTimer(UINT_PTR nIDEvent) override { return m_owner.KillTimer(nIDEvent); }
    void StartMailBlink() override;
    void AddNotification(std::unique_ptr<CNotificationItem> pItem) override;

    // The owner's blink timer: the icon shows the other image.
    void Blink();
    // Each frame paints only where the clock moved: a line whose words or
    // colour changed since the last look (its time has come, the date moved
    // on) is repainted whole.
    void RepaintChangedLines();
    // The lines and the calendar text, in the owner's client coordinates.
    void Draw(CDC* pDC) const;
    // The icon back in the primary monitor's corner after a display change.
    void FollowDisplayChange();
    // The icon's control, whose transparent pixels show the screen's black.
    bool IsIcon(const CWnd* pWnd) const { return pWnd && m_wndIcon.m_hWnd && pWnd->m_hWnd == m_wndIcon.m_hWnd; }

    // The icon's control id among the owner's children.
    static constexpr UINT kIconId = 0xFFFF;

    // The tests' one way in (defined by them): the texts, the source and the images.
    struct TestAccess;

private:
    // An item whose time has come: its line is red.
    static bool IsPast(const CNotificationItem& item, const COleDateTime& now);
    // The colour and words of every line now.
    std::string CurrentLines() const;
    CRect PrimaryMonitor() const;
    CRect IconRect() const;

    CWnd& m_owner;
    const UINT_PTR m_nBlinkTimerId;
    std::unique_ptr<CNotifier> m_pNotifier;
    std::vector<std::unique_ptr<CNotificationItem>> m_items;  // in arrival order
    std::string m_strLines;                                   // the lines' colours and words at the last look
    std::string m_strCalendar;                                // today's all-day events, from the source
    CStatic m_wndIcon;
    HICON m_hBlinkA = nullptr;  // IDI_MAIL_BLINK_A
    HICON m_hBlinkB = nullptr;  // IDI_MAIL_BLINK_B

    // The image the blink showed last, process-wide; null until the first blink.
    static HICON s_hLastBlink;
};
