#pragma once
#include <string>

#include "base/Object.h"

class INotificationSink;

// A source of mail and calendar notifications for the full-screen window.
// The window owns the source; the source only borrows the window.
class CNotifier : public CObject {
public:
    explicit CNotifier(INotificationSink* pWnd) : m_pWnd(pWnd) {}
    CNotifier(const CNotifier&) = delete;
    CNotifier& operator=(const CNotifier&) = delete;

    // Starts the source; false when it cannot work (the window then runs
    // without notifications).
    virtual bool Connect() = 0;
    virtual bool HasCalendar();
    // Appends today's all-day events to strText; most sources have none.
    virtual void AppendAllDayEvents(std::string& strText);

protected:
    INotificationSink* const m_pWnd;
};
