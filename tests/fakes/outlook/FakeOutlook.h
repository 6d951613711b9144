#pragma once
#include <windows.h>
#include <ocidl.h>

#include <string>
#include <vector>

// A stand-in for a running Outlook: a real automation object in the running
// object table under a class id that "Outlook.Application" is mapped to
// while it runs. It answers the interfaces and members the saver's Outlook
// source uses, by name, records every call, serves a calendar the test
// fills, and fires the application events on demand.
namespace fake_outlook {

enum class Kind { Appointment, Task, Mail, Contact };
enum class Breaks {
    Nothing,
    AtDate,     // reading the date fails (after the subject was read)
    Everything  // every member lookup and call fails
};

struct Entry {
    Kind kind = Kind::Appointment;
    std::wstring subject;
    bool hasSubject = true;
    double when = 0;  // start, due date or reminder time (an automation date)
    bool allDay = false;
    bool yearly = false;  // an all-year recurrence: one occurrence per year on the same day
    Breaks breaks = Breaks::Nothing;
};

class CFakeOutlook {
public:
    static const CLSID kClsid;

    CFakeOutlook();
    ~CFakeOutlook();
    CFakeOutlook(const CFakeOutlook&) = delete;
    CFakeOutlook& operator=(const CFakeOutlook&) = delete;

    // Maps the ProgID and registers the application as running; false when
    // the system would not take it.
    bool Start();
    // Outlook closes: out of the table, the ProgID unmapped.
    void Stop();

    // How its connection side behaves.
    bool m_bContainer = true;   // answers IConnectionPointContainer
    HRESULT m_hrFind = S_OK;    // FindConnectionPoint's result
    HRESULT m_hrAdvise = S_OK;  // Advise's result
    bool m_bKeepSinks = false;  // Unadvise answers success but keeps the sink
    // The calendar query: the items, and one member that fails (L"" for none).
    std::vector<Entry> m_calendar;
    std::wstring m_failing;
    bool m_bNoCalendar = false;  // GetDefaultFolder gives nothing

    // Every call on the application's objects, in order ("GetNamespace(MAPI)",
    // "QI _Items", "Restrict(<filter>)", ...).
    std::vector<std::string> m_log;

    size_t Sinks() const { return m_sinks.size(); }
    // The events, sent to every sink it holds; the sinks' results.
    std::vector<HRESULT> FireNewMail();
    std::vector<HRESULT> FireReminder(const Entry& item);
    std::vector<HRESULT> Fire(DISPID id, DISPPARAMS* params);
    // Lets go of the sinks it kept; what each Release returned.
    std::vector<ULONG> ReleaseSinks();
    // Objects of the double alive now (the application counts as one).
    static int LiveObjects();
    // References to the application held outside the double.
    long ForeignAppRefs() const;

    // Shared with its objects.
    std::vector<IDispatch*> m_sinks;
    DWORD m_nNextCookie = 1;
    std::vector<DWORD> m_cookies;

private:
    IDispatch* m_pApp;
    DWORD m_dwRegister = 0;
    bool m_bMapped = false;
    long m_nTableRefs = 0;
};

// An automation date for a local date and time.
double Date(int year, int month, int day, int hour = 0, int minute = 0);

}  // namespace fake_outlook
