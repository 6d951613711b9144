#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <vector>

#include "framework/Wnd.h"
#include "notify/AppointmentItem.h"
#include "notify/EmailItem.h"
#include "notify/NotificationSink.h"
#include "notify/Notifier.h"
#include "notify/NotifierFactory.h"
#include "notify/TaskItem.h"
#include "support/Fakes.h"

namespace {

enum class Kind { Appointment, Email, Task };

struct When {
    int year, month, day, hour, minute, second;
};

std::unique_ptr<CNotificationItem> MakeItem(Kind kind, const std::string& subject, const COleDateTime& when)
{
    switch (kind) {
        case Kind::Appointment: return std::make_unique<CAppointmentItem>(subject, when);
        case Kind::Email: return std::make_unique<CEmailItem>(subject, when);
        case Kind::Task: return std::make_unique<CTaskItem>(subject, when);
    }
    return nullptr;
}

void SetNow(const When& now) { FakeClock::Install(0, now.year, now.month, now.day, now.hour, now.minute, now.second); }

std::string TextOf(const CNotificationItem& item)
{
    std::string text;
    item.GetText(text);
    return text;
}

}  // namespace

TEST(NotificationItem, WholeLines)
{
    ScopedPlatform platform;
    const std::string subject = "Budget review";
    struct Case {
        Kind kind;
        When now;
        When item;
        std::string subject;
        const char* line;
    } cases[] = {
        // The reference lines.
        {Kind::Appointment,
         {1995, 3, 4, 10, 0, 0},
         {1995, 3, 4, 14, 30, 0},
         subject,
         "Appointment: Budget review, today at 02:30 PM"},
        {Kind::Email,
         {1995, 3, 4, 10, 0, 0},
         {1995, 3, 5, 9, 0, 0},
         subject,
         "Email: Budget review, tomorrow at 09:00 AM"},
        {Kind::Task, {1995, 3, 4, 10, 0, 0}, {1995, 3, 4, 0, 0, 0}, subject, "Task: Budget review, due today"},
        {Kind::Task,
         {2004, 2, 5, 10, 0, 0},
         {1995, 3, 4, 0, 0, 0},
         subject,
         "Task: Budget review,  due Saturday, March 04, 1995"},
        // The other phrases of each kind.
        {Kind::Appointment,
         {1995, 3, 3, 10, 0, 0},
         {1995, 3, 4, 9, 5, 0},
         subject,
         "Appointment: Budget review, tomorrow at 09:05 AM"},
        {Kind::Appointment,
         {2004, 2, 5, 10, 0, 0},
         {1995, 3, 4, 9, 5, 0},
         subject,
         "Appointment: Budget review, Saturday, March 04, 1995 09:05:00"},
        {Kind::Email,
         {1995, 3, 4, 23, 59, 59},
         {1995, 3, 4, 0, 0, 0},
         subject,
         "Email: Budget review, today at 12:00 AM"},
        {Kind::Email,
         {1995, 3, 6, 0, 0, 0},
         {1995, 3, 4, 9, 5, 7},
         subject,
         "Email: Budget review, Saturday, March 04, 1995 09:05:07"},
        {Kind::Task, {1995, 3, 3, 23, 0, 0}, {1995, 3, 4, 0, 0, 0}, subject, "Task: Budget review, due tomorrow"},
        // No subject, no comma.
        {Kind::Appointment, {1995, 3, 4, 10, 0, 0}, {1995, 3, 4, 14, 30, 0}, "", "Appointment: today at 02:30 PM"},
        {Kind::Email, {1995, 3, 4, 10, 0, 0}, {1995, 3, 5, 9, 0, 0}, "", "Email: tomorrow at 09:00 AM"},
        {Kind::Task, {1995, 3, 4, 10, 0, 0}, {1995, 3, 4, 0, 0, 0}, "", "Task: due today"},
        {Kind::Task, {2004, 2, 5, 10, 0, 0}, {1995, 3, 4, 0, 0, 0}, "", "Task:  due Saturday, March 04, 1995"},
        // Midnight and noon on the 12-hour clock.
        {Kind::Appointment,
         {2004, 6, 1, 8, 0, 0},
         {2004, 6, 1, 0, 15, 0},
         subject,
         "Appointment: Budget review, today at 12:15 AM"},
        {Kind::Appointment,
         {2004, 6, 1, 8, 0, 0},
         {2004, 6, 1, 12, 0, 0},
         subject,
         "Appointment: Budget review, today at 12:00 PM"},
        {Kind::Appointment,
         {2004, 6, 1, 8, 0, 0},
         {2004, 6, 1, 23, 59, 0},
         subject,
         "Appointment: Budget review, today at 11:59 PM"},
        // 31 December of a common and of a leap year: 1 January is tomorrow, 2 January is not.
        {Kind::Appointment,
         {2003, 12, 31, 20, 0, 0},
         {2004, 1, 1, 8, 0, 0},
         subject,
         "Appointment: Budget review, tomorrow at 08:00 AM"},
        {Kind::Task, {2004, 12, 31, 20, 0, 0}, {2005, 1, 1, 8, 0, 0}, subject, "Task: Budget review, due tomorrow"},
        {Kind::Email,
         {2004, 12, 31, 20, 0, 0},
         {2005, 1, 1, 8, 0, 0},
         subject,
         "Email: Budget review, tomorrow at 08:00 AM"},
        {Kind::Appointment,
         {2003, 12, 31, 20, 0, 0},
         {2004, 1, 2, 8, 0, 0},
         subject,
         "Appointment: Budget review, Friday, January 02, 2004 08:00:00"},
        // 30 December of a leap year is day 365, yet not the last day of its year.
        {Kind::Appointment,
         {2004, 12, 30, 20, 0, 0},
         {2004, 12, 31, 8, 0, 0},
         subject,
         "Appointment: Budget review, tomorrow at 08:00 AM"},
        {Kind::Appointment,
         {2004, 12, 30, 20, 0, 0},
         {2005, 1, 1, 8, 0, 0},
         subject,
         "Appointment: Budget review, Saturday, January 01, 2005 08:00:00"},
        // 1 January of the same year is not tomorrow on 31 December.
        {Kind::Task,
         {2004, 12, 31, 20, 0, 0},
         {2004, 1, 1, 8, 0, 0},
         subject,
         "Task: Budget review,  due Thursday, January 01, 2004"},
        // 28 February of a leap year: 29 February is tomorrow, 1 March is not; in a common year 1 March is.
        {Kind::Appointment,
         {2004, 2, 28, 9, 0, 0},
         {2004, 2, 29, 10, 0, 0},
         subject,
         "Appointment: Budget review, tomorrow at 10:00 AM"},
        {Kind::Appointment,
         {2004, 2, 28, 9, 0, 0},
         {2004, 3, 1, 10, 0, 0},
         subject,
         "Appointment: Budget review, Monday, March 01, 2004 10:00:00"},
        {Kind::Task,
         {2004, 2, 28, 9, 0, 0},
         {2004, 3, 1, 10, 0, 0},
         subject,
         "Task: Budget review,  due Monday, March 01, 2004"},
        {Kind::Task, {2003, 2, 28, 9, 0, 0}, {2003, 3, 1, 10, 0, 0}, subject, "Task: Budget review, due tomorrow"},
        {Kind::Task, {2004, 2, 29, 9, 0, 0}, {2004, 3, 1, 10, 0, 0}, subject, "Task: Budget review, due tomorrow"},
        // The same day of the year in another year is neither today nor tomorrow.
        {Kind::Appointment,
         {2004, 3, 4, 9, 0, 0},
         {2003, 3, 5, 10, 0, 0},
         subject,
         "Appointment: Budget review, Wednesday, March 05, 2003 10:00:00"},
        {Kind::Task,
         {2004, 3, 3, 9, 0, 0},
         {2005, 3, 5, 10, 0, 0},
         subject,
         "Task: Budget review,  due Saturday, March 05, 2005"},
        // Yesterday.
        {Kind::Email,
         {2004, 3, 5, 0, 0, 1},
         {2004, 3, 4, 23, 59, 59},
         subject,
         "Email: Budget review, Thursday, March 04, 2004 23:59:59"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        SetNow(c.now);
        auto item =
            MakeItem(c.kind, c.subject,
                     COleDateTime(c.item.year, c.item.month, c.item.day, c.item.hour, c.item.minute, c.item.second));
        ASSERT_EQ(COleDateTime::valid, item->m_dtWhen.GetStatus());
        EXPECT_EQ(c.line, TextOf(*item));
    }
}

// The same item, drawn again after midnight, changes its wording.
TEST(NotificationItem, ReadsTheClockAtEveryCall)
{
    ScopedPlatform platform;
    COleDateTime when(2004, 12, 31, 8, 0, 0);
    CAppointmentItem appointment("Budget review", when);
    CTaskItem task("Budget review", when);

    SetNow({2004, 12, 30, 23, 59, 59});
    EXPECT_EQ("Appointment: Budget review, tomorrow at 08:00 AM", TextOf(appointment));
    EXPECT_EQ("Task: Budget review, due tomorrow", TextOf(task));
    SetNow({2004, 12, 31, 0, 0, 0});
    EXPECT_EQ("Appointment: Budget review, today at 08:00 AM", TextOf(appointment));
    SetNow({2004, 12, 31, 23, 59, 59});  // long past, still today
    EXPECT_EQ("Appointment: Budget review, today at 08:00 AM", TextOf(appointment));
    EXPECT_EQ("Task: Budget review, due today", TextOf(task));
    SetNow({2005, 1, 1, 0, 0, 0});
    EXPECT_EQ("Appointment: Budget review, Friday, December 31, 2004 08:00:00", TextOf(appointment));
    EXPECT_EQ("Task: Budget review,  due Friday, December 31, 2004", TextOf(task));
}

TEST(NotificationItem, GetTextReplacesWhatTheStringHeld)
{
    ScopedPlatform platform;
    SetNow({1995, 3, 4, 10, 0, 0});
    CEmailItem item("Budget review", COleDateTime(1995, 3, 4, 14, 30, 0));
    std::string text = "left over from the last frame, much longer than the line itself";
    item.GetText(text);
    EXPECT_EQ("Email: Budget review, today at 02:30 PM", text);
}

// Subjects come from another program: every byte is kept, nothing is read past them.
TEST(NotificationItem, SubjectBytesAreKeptExactly)
{
    ScopedPlatform platform;
    SetNow({1995, 3, 4, 10, 0, 0});
    const std::string subject("Caf\xe9\x00%s%n\x01", 9);
    CTaskItem item(subject, COleDateTime(1995, 3, 4, 0, 0, 0));
    EXPECT_EQ("Task: " + subject + ", due today", TextOf(item));
    const std::string longSubject(100000, 'x');
    CAppointmentItem big(longSubject, COleDateTime(1995, 3, 4, 14, 30, 0));
    EXPECT_EQ("Appointment: " + longSubject + ", today at 02:30 PM", TextOf(big));
}

// A date that could not be converted, or a clock that reports nonsense,
// is never taken for today or tomorrow.
TEST(NotificationItem, InvalidDatesAreNeitherTodayNorTomorrow)
{
    ScopedPlatform platform;
    const COleDateTime bad(std::numeric_limits<double>::quiet_NaN());
    const COleDateTime good(1995, 3, 4, 14, 30, 0);
    struct Case {
        Kind kind;
        When now;
        COleDateTime item;
        const char* line;
    } cases[] = {
        {Kind::Appointment, {1995, 3, 4, 10, 0, 0}, bad, "Appointment: Budget review, Invalid DateTime"},
        {Kind::Email, {1995, 3, 4, 10, 0, 0}, bad, "Email: Budget review, Invalid DateTime"},
        {Kind::Task, {1995, 3, 4, 10, 0, 0}, bad, "Task: Budget review,  due Invalid DateTime"},
        // A clock that cannot be converted (month 0) reads -1 everywhere, like an invalid item.
        {Kind::Appointment, {1995, 0, 4, 10, 0, 0}, bad, "Appointment: Budget review, Invalid DateTime"},
        {Kind::Task, {1995, 0, 4, 10, 0, 0}, bad, "Task: Budget review,  due Invalid DateTime"},
        {Kind::Appointment,
         {1995, 0, 4, 10, 0, 0},
         good,
         "Appointment: Budget review, Saturday, March 04, 1995 14:30:00"},
        {Kind::Task, {1995, 13, 31, 10, 0, 0}, good, "Task: Budget review,  due Saturday, March 04, 1995"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        SetNow(c.now);
        EXPECT_EQ(c.line, TextOf(*MakeItem(c.kind, "Budget review", c.item)));
    }
}

namespace {

// A window that takes notifications, as the full-screen window does.
class SinkWnd : public CWnd, public INotificationSink {
public:
    HWND GetSafeHwnd() const override { return CWnd::GetSafeHwnd(); }
    UINT_PTR SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer) override
    {
        return CWnd::SetTimer(nIDEvent, nElapse, lpfnTimer);
    }
    BOOL KillTimer(UINT_PTR nIDEvent) override { return CWnd::KillTimer(nIDEvent); }
    void StartMailBlink() override { ++blinks; }
    void AddNotification(std::unique_ptr<CNotificationItem> pItem) override { items.push_back(std::move(pItem)); }

    int blinks = 0;
    std::vector<std::unique_ptr<CNotificationItem>> items;
};

// A source that reports one reminder and new mail when it connects.
class OneShotSource : public CNotifier {
public:
    OneShotSource(INotificationSink* pWnd, bool* pDeleted) : CNotifier(pWnd), m_pDeleted(pDeleted) {}
    ~OneShotSource() override { *m_pDeleted = true; }
    bool Connect() override
    {
        m_hSeen = m_pWnd->GetSafeHwnd();
        m_pWnd->AddNotification(std::make_unique<CTaskItem>("Budget review", COleDateTime(1995, 3, 4, 0, 0, 0)));
        m_pWnd->StartMailBlink();
        return true;
    }
    HWND m_hSeen = nullptr;

private:
    bool* m_pDeleted;
};

}  // namespace

TEST(Notifier, SourceReachesItsWindowAndKeepsTheBaseDefaults)
{
    ScopedPlatform platform;
    SetNow({1995, 3, 4, 10, 0, 0});
    SinkWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), "sink", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));

    bool deleted = false;
    std::unique_ptr<CNotifier> source = std::make_unique<OneShotSource>(&wnd, &deleted);
    ASSERT_TRUE(source->Connect());
    EXPECT_EQ(wnd.m_hWnd, static_cast<OneShotSource*>(source.get())->m_hSeen);
    EXPECT_EQ(1, wnd.blinks);
    ASSERT_EQ(1u, wnd.items.size());
    EXPECT_EQ("Task: Budget review, due today", TextOf(*wnd.items[0]));

    EXPECT_FALSE(source->HasCalendar());
    std::string calendar = "kept";
    source->AppendAllDayEvents(calendar);
    EXPECT_EQ("kept", calendar);

    source.reset();  // deleted through the base, as the window does
    EXPECT_TRUE(deleted);
    EXPECT_EQ(1u, wnd.items.size());  // the window's items outlive the source
    wnd.DestroyWindow();
}

// Without a window there is nothing to report to: no source.
TEST(Notifier, CreateNotifierWantsAWindow) { EXPECT_EQ(nullptr, CreateNotifier(nullptr)); }
