/*
 * Hooks up to an Outlook that is already running and reads the default calendar's all-day
 * appointments through late-bound calls by name. Connect fills the application pointer, the
 * connection point and the cookie, and the destructor takes these down again in an order that
 * matters. The calendar query needs the application pointer alone: it goes from namespace to
 * folder to items, narrows the items with the text from TodaysFilter, and appends to the caller's
 * string as it walks, so a failure midway keeps the earlier entries.
 */
#include "notify/OutlookNotifier.h"

#include <oleauto.h>

#include "framework/Variant.h"
#include "notify/AutomationObject.h"
#include "notify/OutlookEventSink.h"
#include "notify/OutlookIds.h"

namespace {
// A text argument that frees itself.
class CTextArg {
public:
    explicit CTextArg(const std::string& text)
    {
        // Length -1 makes the count include the terminator: "MAPI" gives n = 5, and
        // SysAllocString, stopping at the terminator, makes a BSTR of 4 characters. A failed
        // conversion (n = 0) ends as an empty BSTR.
        int n = ::MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, nullptr, 0);
        std::wstring wide(n > 0 ? static_cast<size_t>(n) : 1, L'\0');
        if (n > 0)
            ::MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, wide.data(), n);
        V_VT(m_value.Ptr()) = VT_BSTR;
        V_BSTR(m_value.Ptr()) = ::SysAllocString(wide.c_str());
    }
    VARIANT* Ptr() { return m_value.Ptr(); }

private:
    CVariant m_value;
};
}  // namespace

COutlookNotifier::COutlookNotifier(INotificationSink* pWnd) : CNotifier(pWnd), m_pSink(new COutlookEventSink(this)) {}

COutlookNotifier::~COutlookNotifier()
{
    if (m_pConnPoint) {
        // Unadvise needs both the connection point and the cookie, so it runs before the release;
        // cookie 0 means no subscription was made.
        if (m_dwCookie != 0)
            m_pConnPoint->Unadvise(m_dwCookie);
        m_pConnPoint.Reset();
    }
    // The sink was built with a pointer to this notifier and is reference-counted, so it could
    // outlive the notifier if someone else still holds it. Detach therefore comes before the
    // release.
    m_pSink->Detach();
    m_pSink.Reset();
    m_pApp.Reset();
}

bool COutlookNotifier::Connect()
{
    CLSID clsid{};
    ::CLSIDFromProgID(L"Outlook.Application", &clsid);
    CComRef<IUnknown> running;
    // GetActiveObject finds only a registered running instance and starts none.
    if (FAILED(::GetActiveObject(clsid, nullptr, running.Out())) || !running)
        return false;
    if (FAILED(running->QueryInterface(outlook::kIidApplication, m_pApp.OutVoid())) || !m_pApp) {
        m_pApp.Reset();
        return false;
    }
    running.Reset();
    CComRef<IConnectionPointContainer> container;
    // From here on a failure leaves m_pApp set, so the calendar can still be listed although
    // Connect returns false.
    if (FAILED(m_pApp->QueryInterface(outlook::kIidConnectionPointContainer, container.OutVoid())) || !container)
        return false;
    if (FAILED(container->FindConnectionPoint(outlook::kIidApplicationEvents, m_pConnPoint.Out())) || !m_pConnPoint) {
        m_pConnPoint.Reset();
        return false;
    }
    DWORD cookie = 0;
    HRESULT hr = m_pConnPoint->Advise(m_pSink.Get(), &cookie);
    m_dwCookie = SUCCEEDED(hr) ? cookie : 0;
    return SUCCEEDED(hr);
}

bool COutlookNotifier::HasCalendar() { return true; }

void COutlookNotifier::AppendAllDayEvents(std::string& strText)
{
    try {
        ListAllDayEvents(strText);
    } catch (...) {
        // Outlook failed in the middle: the window keeps what came before.
    }
}

std::string COutlookNotifier::FilterDate(const COleDateTime& when)
{
    // Outlook reads the dates of a restriction in the user's short-date format.
    if (when.GetStatus() != COleDateTime::valid)
        return {};
    SYSTEMTIME st{};
    st.wYear = static_cast<WORD>(when.GetYear());
    st.wMonth = static_cast<WORD>(when.GetMonth());
    st.wDay = static_cast<WORD>(when.GetDay());
    char date[128] = "";
    // The returned count includes the terminator: 0 is a failure and 1 an empty date, and both
    // give no text.
    if (::GetDateFormatA(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &st, nullptr, date, sizeof date) <= 1)
        return {};
    std::string text = date;
    text += " 0:00";
    return text;
}

std::string COutlookNotifier::TodaysFilter(const COleDateTime& now)
{
    std::string today = FilterDate(now);
    // One day is 1.0 in m_dt: 31 December 15:30 becomes 1 January 15:30, and FilterDate drops the
    // time.
    std::string tomorrow = FilterDate(COleDateTime(now.m_dt + 1.0));
    if (today.empty() || tomorrow.empty())
        return {};
    // A half-open range, so tomorrow's midnight is excluded. Only the start counts: an event of
    // several days that began yesterday is not listed.
    std::string filter = "[Start] >= '";
    filter += today;
    filter += "' and [Start] < '";
    filter += tomorrow;
    filter += "'";
    return filter;
}

void COutlookNotifier::ListAllDayEvents(std::string& strText)
{
    if (!m_pApp)
        return;
    CAutomationObject app = CAutomationObject::Share(m_pApp.Get(), outlook::kIidApplication);
    CTextArg mapi("MAPI");
    CAutomationObject ns = app.CallForObject(L"GetNamespace", mapi.Ptr(), 1, outlook::kIidNameSpace);
    if (!ns)
        return;
    CVariant calendar;
    V_VT(calendar.Ptr()) = VT_I4;
    V_I4(calendar.Ptr()) = outlook::kFolderCalendar;
    CAutomationObject folder = ns.CallForObject(L"GetDefaultFolder", calendar.Ptr(), 1, outlook::kIidMapiFolder);
    if (!folder)
        return;
    CAutomationObject items = folder.GetObject(L"Items", outlook::kIidItems);
    if (!items)
        return;
    CTextArg byStart("[Start]");
    // Outlook expands recurring appointments properly only in a collection sorted by start, so the
    // sort precedes IncludeRecurrences, and both precede Restrict.
    items.Call(L"Sort", byStart.Ptr(), 1);
    items.PutBool(L"IncludeRecurrences", VARIANT_TRUE);

    std::string restriction = TodaysFilter(COleDateTime::GetCurrentTime());
    if (restriction.empty())
        return;  // no date to ask for
    CTextArg filter(restriction);
    CAutomationObject today = items.CallForObject(L"Restrict", filter.Ptr(), 1, outlook::kIidItems);
    if (!today)
        return;
    today.Call(L"Sort", byStart.Ptr(), 1);

    CAutomationObject appointment = today.CallForObject(L"GetNext", nullptr, 0, outlook::kIidAppointmentItem);
    // Walked with GetNext until it yields nothing, because Count is unreliable once recurrences
    // are included.
    while (appointment) {
        if (appointment.GetTrue(L"AllDayEvent")) {
            // Appended piece by piece: a temporary built from a literal trips
            // the optimiser's overlap warning.
            strText += '\n';
            strText += appointment.GetText(L"Subject");
            strText += ' ';
        }
        appointment = today.CallForObject(L"GetNext", nullptr, 0, outlook::kIidAppointmentItem);
    }
}
