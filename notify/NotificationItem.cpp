/*
 * Words a reminder as prefix, subject and time, naming the day when it is today or tomorrow. Days
 * are compared by calendar date, not by elapsed hours: at 23:59, an item two minutes later is
 * already tomorrow's.
 */
#include "notify/NotificationItem.h"

bool CNotificationItem::IsToday(const COleDateTime& now) const
{
    if (now.GetStatus() != COleDateTime::valid || m_dtWhen.GetStatus() != COleDateTime::valid)
        return false;
    return m_dtWhen.GetYear() == now.GetYear() && m_dtWhen.GetDayOfYear() == now.GetDayOfYear();
}

bool CNotificationItem::IsTomorrow(const COleDateTime& now) const
{
    if (now.GetStatus() != COleDateTime::valid || m_dtWhen.GetStatus() != COleDateTime::valid)
        return false;
    int year = m_dtWhen.GetYear();
    int dayOfYear = m_dtWhen.GetDayOfYear();
    // By the calendar date, not by day 365: that is 30 December in a leap year.
    if (now.GetMonth() == 12 && now.GetDay() == 31)
        return year == now.GetYear() + 1 && dayOfYear == 1;
    // Handles every day but 31 December; on 30 December of a leap year it compares 366 with 365 +
    // 1.
    return year == now.GetYear() && dayOfYear == now.GetDayOfYear() + 1;
}

std::string CNotificationItem::StartLine(const char* pPrefix) const
{
    std::string line = pPrefix;
    line += m_strSubject;
    if (!m_strSubject.empty())
        line += ", ";
    return line;
}

std::string CNotificationItem::WhenPhrase(const COleDateTime& now) const
{
    if (IsToday(now))
        return "today at " + m_dtWhen.Format("%I:%M %p");
    if (IsTomorrow(now))
        return "tomorrow at " + m_dtWhen.Format("%I:%M %p");
    // Past days end up here too, since only today and tomorrow have words of their own.
    return m_dtWhen.Format("%#c");
}
