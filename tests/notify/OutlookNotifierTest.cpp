// The Outlook source with the automation double in a real full-screen window.
#include <olectl.h>

#include <gmock/gmock.h>

#include "notify/AutomationObject.h"
#include "notify/MapiNotifier.h"
#include "notify/NotifierFactory.h"
#include "notify/OutlookEventSink.h"
#include "notify/OutlookNotifier.h"
#include "notify/SourceAccess.h"
#include "notify/SourceFixture.h"

using fake_outlook::Breaks;
using fake_outlook::CFakeOutlook;
using fake_outlook::Date;
using fake_outlook::Entry;
using fake_outlook::Kind;
using testing::Contains;
using testing::Each;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {
COutlookNotifier* OutlookOf(TestSaverWnd& w) { return dynamic_cast<COutlookNotifier*>(w.Notifier()); }

std::vector<std::string> Lines(TestSaverWnd& w)
{
    std::vector<std::string> lines;
    for (const auto& item : w.Items()) {
        std::string text;
        item->GetText(text);
        lines.push_back(text);
    }
    return lines;
}

Entry Item(Kind kind, const wchar_t* subject, double when, Breaks breaks = Breaks::Nothing)
{
    Entry e;
    e.kind = kind;
    e.subject = subject;
    e.when = when;
    e.breaks = breaks;
    return e;
}

Entry AllDay(const wchar_t* subject, double day, bool yearly = false)
{
    Entry e = Item(Kind::Appointment, subject, day);
    e.allDay = true;
    e.yearly = yearly;
    return e;
}

// The user's short-date format, as the regional settings set it, for one scope.
class ScopedShortDate {
public:
    explicit ScopedShortDate(const char* pattern)
    {
        char old[80] = "";
        ::GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SSHORTDATE, old, sizeof old);
        m_old = old;
        EXPECT_TRUE(::SetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SSHORTDATE, pattern)) << pattern;
    }
    ~ScopedShortDate() { ::SetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SSHORTDATE, m_old.c_str()); }
    ScopedShortDate(const ScopedShortDate&) = delete;
    ScopedShortDate& operator=(const ScopedShortDate&) = delete;

private:
    std::string m_old;
};
}  // namespace

class OutlookTest : public SourceTest {
protected:
    void SetUp() override
    {
        SourceTest::SetUp();
        FakeClock::Install(1000, 2026, 5, 10, 12, 0, 0);
        m_nLiveBefore = CFakeOutlook::LiveObjects();
    }
    void TearDown() override
    {
        m_outlook.reset();
        EXPECT_EQ(m_nLiveBefore, CFakeOutlook::LiveObjects()) << "objects of the double still referenced";
        SourceTest::TearDown();
    }
    CFakeOutlook& Outlook()
    {
        if (!m_outlook) {
            m_outlook = std::make_unique<CFakeOutlook>();
            EXPECT_TRUE(m_outlook->Start());
        }
        return *m_outlook;
    }
    std::unique_ptr<CFakeOutlook> m_outlook;
    int m_nLiveBefore = 0;
};

TEST_F(OutlookTest, RunningOutlookIsTheSourceAdvisedOnItsApplicationEvents)
{
    CFakeOutlook& outlook = Outlook();
    SetUnread(3);
    auto w = CreateSaver(CreateNotifier);
    ASSERT_TRUE(w);
    COutlookNotifier* source = OutlookOf(*w);
    ASSERT_TRUE(source);
    EXPECT_FALSE(g_pMapiNotifier);
    EXPECT_EQ("", TakeRecord());  // Simple MAPI not even probed
    EXPECT_TRUE(source->HasCalendar());
    EXPECT_EQ(1u, outlook.Sinks());
    EXPECT_TRUE(::GetDlgItem(w->m_hWnd, 0xFFFF));
    ASSERT_GE(outlook.m_log.size(), 4u);
    EXPECT_THAT(std::vector<std::string>(outlook.m_log.begin(), outlook.m_log.begin() + 4),
                ElementsAre("QI _Application", "QI IConnectionPointContainer", "FindConnectionPoint(ApplicationEvents)",
                            "Advise"));
    EXPECT_EQ(1, outlook.ForeignAppRefs());  // the notifier's; the container was let go

    outlook.m_log.clear();
    w->DestroyWindow();
    // The cookie Advise gave (the fake's first) was kept and comes back.
    EXPECT_THAT(outlook.m_log, ElementsAre("Unadvise(1)"));
    EXPECT_EQ(0u, outlook.Sinks());
    EXPECT_EQ(0, outlook.ForeignAppRefs());
}

TEST_F(OutlookTest, RefusedConnectionMeansNoSourceAndNoFallBack)
{
    struct Case {
        const char* name;
        bool container;
        HRESULT find, advise;
    } cases[] = {
        {"no container", false, S_OK, S_OK},
        {"no connection point", true, CONNECT_E_NOCONNECTION, S_OK},
        {"advise refused", true, S_OK, CONNECT_E_ADVISELIMIT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CFakeOutlook& outlook = Outlook();
        outlook.m_bContainer = c.container;
        outlook.m_hrFind = c.find;
        outlook.m_hrAdvise = c.advise;
        auto w = CreateSaver(CreateNotifier);
        ASSERT_TRUE(w);
        EXPECT_FALSE(w->Notifier());
        EXPECT_FALSE(::GetDlgItem(w->m_hWnd, 0xFFFF));
        EXPECT_TRUE(w->Calendar().empty());
        EXPECT_EQ("", TakeRecord());  // the working Simple MAPI double is never used
        EXPECT_EQ(0u, outlook.Sinks());
        EXPECT_EQ(0, outlook.ForeignAppRefs());
        w->DestroyWindow();
        m_outlook.reset();
    }
}

TEST_F(OutlookTest, OutlookStartedAfterTheSaverIsNotUsed)
{
    auto w = CreateSaver(CreateNotifier);
    ASSERT_TRUE(w);
    ASSERT_TRUE(dynamic_cast<CMapiNotifier*>(w->Notifier()));
    CFakeOutlook& outlook = Outlook();
    EXPECT_TRUE(outlook.FireNewMail().empty());
    EXPECT_EQ(0u, w->BlinkTimer());
    EXPECT_TRUE(dynamic_cast<CMapiNotifier*>(w->Notifier()));
    w->DestroyWindow();
}

TEST_F(OutlookTest, RemindersBecomeLinesAndBadOnesAreSkipped)
{
    SetColourSetting("Color", RGB(0, 255, 0));
    CFakeOutlook& outlook = Outlook();
    auto w = CreateSaver(CreateNotifier);
    ASSERT_TRUE(w);
    ASSERT_TRUE(OutlookOf(*w));
    FreezeStartTimer(*w);
    EXPECT_EQ(0, WhiteInLeftHalf(*w));

    Entry untitled = Item(Kind::Mail, L"", Date(2026, 5, 11, 9, 0));
    untitled.hasSubject = false;
    wchar_t cafe[] = {L'C', L'a', L'f', 0xE9, 0};
    std::string narrowCafe = CAutomationObject::Narrow(cafe, 4);
    struct Case {
        Entry item;
        const char* line;  // nullptr: no line
    } cases[] = {
        {Item(Kind::Appointment, L"Dentist", Date(2026, 5, 10, 15, 0)), "Appointment: Dentist, today at 03:00 PM"},
        {Item(Kind::Contact, L"Ann Smith", Date(2026, 5, 10, 15, 0)), nullptr},
        {Item(Kind::Appointment, L"Gone", Date(2026, 5, 10, 15, 0), Breaks::AtDate), nullptr},
        {Item(Kind::Task, L"Taxes", Date(2026, 5, 11)), "Task: Taxes, due tomorrow"},
        {Item(Kind::Mail, L"Broken", Date(2026, 5, 10, 15, 0), Breaks::Everything), nullptr},
        {untitled, "Email: tomorrow at 09:00 AM"},
        {Item(Kind::Mail, cafe, Date(2026, 5, 10, 8, 30)), nullptr},
    };
    std::vector<std::string> expected;
    for (Case& c : cases) {
        SCOPED_TRACE(c.line ? c.line : "no line");
        EXPECT_THAT(outlook.FireReminder(c.item), ElementsAre(S_OK));
        if (c.line)
            expected.push_back(c.line);
        if (c.item.subject == cafe)
            expected.push_back("Email: " + narrowCafe + ", today at 08:30 AM");
        EXPECT_EQ(expected, Lines(*w));
    }
    // The appointment was read as an appointment: subject, then start.
    outlook.m_log.clear();
    outlook.FireReminder(cases[0].item);
    EXPECT_THAT(outlook.m_log,
                ElementsAre("QI _AppointmentItem", "QI _TaskItem refused", "QI _MailItem refused", "Subject", "Start"));
    // The lines are drawn in the left half.
    EXPECT_GT(WhiteInLeftHalf(*w), 0);
    w->DestroyWindow();
}

TEST_F(OutlookTest, EventsWithoutAUsableArgumentChangeNothing)
{
    CFakeOutlook& outlook = Outlook();
    auto w = CreateSaver(CreateNotifier);
    ASSERT_TRUE(w);
    w->TakeCalls();
    VARIANT number;
    ::VariantInit(&number);
    V_VT(&number) = VT_I4;
    V_I4(&number) = 7;
    VARIANT nothing;
    ::VariantInit(&nothing);
    V_VT(&nothing) = VT_DISPATCH;
    V_DISPATCH(&nothing) = nullptr;
    DISPPARAMS noArgs{};
    DISPPARAMS missing{nullptr, nullptr, 1, 0};
    DISPPARAMS numeric{&number, nullptr, 1, 0};
    DISPPARAMS empty{&nothing, nullptr, 1, 0};
    for (DISPPARAMS* p : {&noArgs, &missing, &numeric, &empty, static_cast<DISPPARAMS*>(nullptr)})
        EXPECT_THAT(outlook.Fire(0xF004, p), ElementsAre(S_OK));
    // Other events, even with arguments, are not ours.
    EXPECT_THAT(outlook.Fire(0xF002, &numeric), ElementsAre(S_OK));
    EXPECT_THAT(outlook.Fire(0xF005, nullptr), ElementsAre(S_OK));
    EXPECT_TRUE(w->Items().empty());
    EXPECT_TRUE(w->TakeCalls().empty());
    EXPECT_TRUE(w->IsWindow());
    w->DestroyWindow();
}

TEST_F(OutlookTest, TwoNewMailEventsLeaveOneBlinkTimerAndTheIconBlinks)
{
    CFakeOutlook& outlook = Outlook();
    auto w = CreateSaver(CreateNotifier);
    ASSERT_TRUE(w);
    w->TakeCalls();
    EXPECT_THAT(outlook.FireNewMail(), ElementsAre(S_OK));
    EXPECT_THAT(outlook.FireNewMail(), ElementsAre(S_OK));
    EXPECT_THAT(w->TakeCalls(), ElementsAre(Set(5, 1000), Set(5, 1000)));
    EXPECT_EQ(5u, w->BlinkTimer());
    std::vector<HICON> shown = WatchBlink(*w, 5000, 3);
    EXPECT_THAT(shown, ElementsAre(w->MailIconB(), w->MailIconA(), w->MailIconB()));
    w->DestroyWindow();
}

TEST_F(OutlookTest, TodaysAllDayAppointmentsInStartOrder)
{
    struct Case {
        const char* name;
        std::vector<Entry> calendar;
        const char* text;
    } cases[] = {
        {"none", {}, ""},
        {"timed today, all-day tomorrow",
         {Item(Kind::Appointment, L"Lunch", Date(2026, 5, 10, 12, 30)), AllDay(L"Trip", Date(2026, 5, 11))},
         ""},
        {"yearly occurrence today", {AllDay(L"Birthday", Date(2019, 5, 10), true)}, "\nBirthday "},
        {"two in start order, timed skipped",
         {AllDay(L"Birthday", Date(2026, 5, 10, 0, 30)), Item(Kind::Appointment, L"Lunch", Date(2026, 5, 10, 12, 0)),
          AllDay(L"Holiday", Date(2026, 5, 10))},
         "\nHoliday \nBirthday "},
        {"non-appointment first",
         {Item(Kind::Task, L"Taxes", Date(2026, 5, 10)), AllDay(L"Holiday", Date(2026, 5, 10, 1, 0))},
         ""},
        {"all-day from yesterday", {AllDay(L"Conference", Date(2026, 5, 9))}, ""},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        CFakeOutlook& outlook = Outlook();
        outlook.m_calendar = c.calendar;
        auto w = CreateSaver(CreateNotifier);
        ASSERT_TRUE(w);
        ASSERT_TRUE(OutlookOf(*w));
        EXPECT_EQ(c.text, w->Calendar());
        w->DestroyWindow();
        m_outlook.reset();
    }
}

TEST_F(OutlookTest, CalendarQueryAsksOutlookInOrder)
{
    ScopedShortDate format("MM/dd/yy");
    CFakeOutlook& outlook = Outlook();
    outlook.m_calendar = {AllDay(L"Holiday", Date(2026, 5, 10))};
    auto w = CreateSaver(CreateNotifier);
    ASSERT_TRUE(w);
    std::vector<std::string> log(outlook.m_log.begin() + 4, outlook.m_log.end());
    EXPECT_THAT(log,
                ElementsAre("GetNamespace(MAPI)", "QI _NameSpace", "GetDefaultFolder(9)", "QI MAPIFolder", "Items",
                            "QI _Items", "Sort([Start])", "IncludeRecurrences=-1",
                            "Restrict([Start] >= '05/10/26 0:00' and [Start] < '05/11/26 0:00')", "QI _Items",
                            "Sort([Start])", "GetNext", "QI _AppointmentItem", "AllDayEvent", "Subject", "GetNext"));
    EXPECT_EQ("\nHoliday ", w->Calendar());
    w->DestroyWindow();
}

TEST_F(OutlookTest, FilterDatesAreInTheUsersShortDateFormat)
{
    struct Case {
        const char* format;
        COleDateTime now;
        const char* filter;
    } cases[] = {
        {"MM/dd/yy", COleDateTime(1995, 3, 4, 10, 0, 0), "[Start] >= '03/04/95 0:00' and [Start] < '03/05/95 0:00'"},
        {"MM/dd/yy", COleDateTime(1999, 12, 31, 23, 59, 59),
         "[Start] >= '12/31/99 0:00' and [Start] < '01/01/00 0:00'"},
        {"MM/dd/yy", COleDateTime(2024, 2, 28, 0, 0, 0), "[Start] >= '02/28/24 0:00' and [Start] < '02/29/24 0:00'"},
        {"M/d/yyyy", COleDateTime(1995, 3, 4, 10, 0, 0), "[Start] >= '3/4/1995 0:00' and [Start] < '3/5/1995 0:00'"},
        {"dd/MM/yyyy", COleDateTime(1995, 3, 4, 10, 0, 0),
         "[Start] >= '04/03/1995 0:00' and [Start] < '05/03/1995 0:00'"},
        {"dd.MM.yy", COleDateTime(2024, 2, 29, 8, 0, 0), "[Start] >= '29.02.24 0:00' and [Start] < '01.03.24 0:00'"},
        {"yyyy-MM-dd", COleDateTime(2025, 12, 31, 8, 0, 0),
         "[Start] >= '2025-12-31 0:00' and [Start] < '2026-01-01 0:00'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        ScopedShortDate format(c.format);
        EXPECT_EQ(c.filter, COutlookNotifier::TodaysFilter(c.now));
    }
    // No date, no filter (and no query).
    COleDateTime invalid(2024, 2, 28, 0, 0, 0);
    invalid.SetStatus(COleDateTime::invalid);
    EXPECT_EQ("", COutlookNotifier::TodaysFilter(invalid));
}

// Outlook (and its double) reads the filter's dates in the user's format: on
// a day-first locale today's events are still today's.
TEST_F(OutlookTest, TodaysAllDayAppointmentsOnDayFirstLocales)
{
    for (const char* pattern : {"dd/MM/yyyy", "d.M.yy", "dd/MM/yy"}) {
        SCOPED_TRACE(pattern);
        ScopedShortDate format(pattern);
        CFakeOutlook& outlook = Outlook();
        outlook.m_calendar = {AllDay(L"Holiday", Date(2026, 5, 10)), AllDay(L"Fair", Date(2026, 10, 5)),
                              AllDay(L"Tomorrow", Date(2026, 5, 11))};
        auto w = CreateSaver(CreateNotifier);
        ASSERT_TRUE(w);
        ASSERT_TRUE(OutlookOf(*w));
        EXPECT_EQ("\nHoliday ", w->Calendar());
        w->DestroyWindow();
        m_outlook.reset();
    }
}

TEST_F(OutlookTest, CalendarErrorsEndTheListAndKeepWhatCameBefore)
{
    struct Case {
        const char* name;
        std::vector<Entry> calendar;
        std::wstring failing;
        bool noCalendar;
        const char* text;
    } cases[] = {
        {"second item fails every call",
         {AllDay(L"Holiday", Date(2026, 5, 10)),
          Item(Kind::Appointment, L"x", Date(2026, 5, 10, 1, 0), Breaks::Everything),
          AllDay(L"Late", Date(2026, 5, 10, 2, 0))},
         L"",
         false,
         "\nHoliday "},
        {"restriction fails", {AllDay(L"Holiday", Date(2026, 5, 10))}, L"Restrict", false, ""},
        {"sort fails", {AllDay(L"Holiday", Date(2026, 5, 10))}, L"Sort", false, ""},
        {"no calendar folder", {AllDay(L"Holiday", Date(2026, 5, 10))}, L"", true, ""},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        CFakeOutlook& outlook = Outlook();
        outlook.m_calendar = c.calendar;
        outlook.m_failing = c.failing;
        outlook.m_bNoCalendar = c.noCalendar;
        auto w = CreateSaver(CreateNotifier);
        ASSERT_TRUE(w);
        ASSERT_TRUE(OutlookOf(*w));  // the source stays, with its events
        EXPECT_EQ(c.text, w->Calendar());
        outlook.m_failing.clear();
        outlook.FireReminder(Item(Kind::Appointment, L"Dentist", Date(2026, 5, 10, 15, 0)));
        EXPECT_EQ(1u, w->Items().size());
        w->DestroyWindow();
        m_outlook.reset();
    }
}

TEST_F(OutlookTest, SinkOutlivesItsNotifierWhenOutlookKeepsIt)
{
    CFakeOutlook& outlook = Outlook();
    outlook.m_bKeepSinks = true;
    auto w = CreateSaver(CreateNotifier);
    ASSERT_TRUE(w);
    ASSERT_TRUE(OutlookOf(*w));
    w->DestroyWindow();
    w.reset();
    ASSERT_EQ(1u, outlook.Sinks());
    // Detached: events reach it and do nothing.
    EXPECT_THAT(outlook.FireNewMail(), ElementsAre(S_OK));
    EXPECT_THAT(outlook.FireReminder(Item(Kind::Appointment, L"Dentist", Date(2026, 5, 10, 15, 0))), ElementsAre(S_OK));
    // Outlook's reference is the last one: the sink goes with it.
    EXPECT_THAT(outlook.ReleaseSinks(), ElementsAre(0u));
}

TEST_F(OutlookTest, SinkAnswersOnlyDispatchAndUnknown)
{
    COutlookEventSink* sink = new COutlookEventSink(nullptr);
    void* p = nullptr;
    EXPECT_EQ(S_OK, sink->QueryInterface(IID_IDispatch, &p));
    EXPECT_EQ(static_cast<IDispatch*>(sink), p);
    EXPECT_EQ(S_OK, sink->QueryInterface(IID_IUnknown, &p));
    // Both answers counted: one more reference and one less give 4 and 3.
    EXPECT_EQ(4u, sink->AddRef());
    EXPECT_EQ(3u, sink->Release());
    p = sink;
    EXPECT_EQ(E_NOINTERFACE, sink->QueryInterface(IID_IConnectionPoint, &p));
    EXPECT_EQ(nullptr, p);
    UINT count = 7;
    EXPECT_EQ(E_NOTIMPL, sink->GetTypeInfoCount(&count));
    EXPECT_EQ(0u, count);
    EXPECT_EQ(E_NOTIMPL, sink->GetTypeInfoCount(nullptr));
    EXPECT_EQ(E_NOTIMPL, sink->GetTypeInfo(0, 0, nullptr));
    EXPECT_EQ(E_NOTIMPL, sink->GetIDsOfNames(IID_NULL, nullptr, 0, 0, nullptr));
    EXPECT_EQ(S_OK, sink->Invoke(0xF003, IID_NULL, 0, DISPATCH_METHOD, nullptr, nullptr, nullptr, nullptr));
    EXPECT_EQ(2u, sink->Release());
    EXPECT_EQ(1u, sink->Release());
    EXPECT_EQ(0u, sink->Release());
}
