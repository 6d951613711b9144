#pragma once
#include <ocidl.h>

#include <string>

#include "base/OleDateTime.h"
#include "framework/ComRef.h"
#include "notify/Notifier.h"
#include "notify/OutlookEventSink.h"

// The Outlook source: attaches to the running Outlook only, takes its new
// mail and reminder events through its own sink, and lists today's all-day
// appointments of the default calendar.
class COutlookNotifier : public CNotifier {
public:
    explicit COutlookNotifier(INotificationSink* pWnd);
    // Unadvises, detaches and releases the sink, releases Outlook.
    ~COutlookNotifier() override;

    // Attaches to the running Outlook and advises the sink on its
    // application events; true only when the sink was advised.
    bool Connect() override;
    bool HasCalendar() override;
    // Appends a line feed, the subject and a blank for each all-day
    // appointment starting today, in start order. A failing call ends the
    // list; what was appended before it stays.
    void AppendAllDayEvents(std::string& strText) override;

    // The filter of the calendar query for the day of now, its dates in the
    // user's short-date format; empty when a date cannot be written.
    static std::string TodaysFilter(const COleDateTime& now);
    // A midnight of the filter: the short date of the day and "0:00".
    static std::string FilterDate(const COleDateTime& when);

    INotificationSink* Window() const { return m_pWnd; }

private:
    void ListAllDayEvents(std::string& strText);

    CComRef<IDispatch> m_pApp;
    CComRef<IConnectionPoint> m_pConnPoint;
    DWORD m_dwCookie = 0;
    CComRef<COutlookEventSink> m_pSink;  // one reference
};
