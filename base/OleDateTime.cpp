#include "base/OleDateTime.h"

#include <cmath>
#include <cstdio>

#include "base/Platform.h"

namespace {

// The automation range by whole days: 1 January 100 to 31 December 9999.
constexpr long long kMinDay = -657434;
constexpr long long kMaxDay = 2958465;

const char* const kWeekdays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
const char* const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                               "July",    "August",   "September", "October", "November", "December"};

// Days from 1 January 1970 (the Unix epoch) to a date of the proleptic
// Gregorian calendar; negative before it.
long long DaysFromCivil(long long y, int m, int d)
{
    y -= m <= 2;
    long long era = (y >= 0 ? y : y - 399) / 400;
    long long yoe = y - era * 400;
    long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// The date of a day counted from 1 January 1970.
void CivilFromDays(long long z, int& y, int& m, int& d)
{
    z += 719468;
    long long era = (z >= 0 ? z : z - 146096) / 146097;
    long long doe = z - era * 146097;
    long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    long long mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

const long long kEpochOffset = DaysFromCivil(1899, 12, 30);

// The day number and the second of that day, rounded to the nearest second
// (a time that rounds up to midnight belongs to the next day). The fraction
// of a negative date still counts forward from its day's midnight. False for
// NaN, infinities and anything that does not round into the range.
bool SplitDays(double dt, long long& days, long long& secs)
{
    if (!std::isfinite(dt) || dt <= kMinDay - 1.0 || dt >= kMaxDay + 1.0)
        return false;
    double whole = std::trunc(dt);
    days = static_cast<long long>(whole);
    secs = std::llround(std::fabs(dt - whole) * 86400.0);
    if (secs >= 86400) {
        secs -= 86400;
        ++days;
    }
    return days >= kMinDay && days <= kMaxDay;
}

// Seconds on one straight line, for comparisons (negative dates keep the
// time of day as a positive fraction).
double Linear(double dt)
{
    double days = std::trunc(dt);
    return days + std::fabs(dt - days);
}

}  // namespace

COleDateTime::COleDateTime(double dtSrc) : m_dt(dtSrc)
{
    long long days, secs;
    m_status = SplitDays(dtSrc, days, secs) ? valid : invalid;
}

COleDateTime::COleDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec)
{
    SetDateTime(nYear, nMonth, nDay, nHour, nMin, nSec);
}

COleDateTime::COleDateTime(const SYSTEMTIME& st)
{
    SetDateTime(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond);
}

COleDateTime COleDateTime::GetCurrentTime()
{
    SYSTEMTIME st{};
    Platform().GetLocalTime(&st);
    return COleDateTime(st);
}

int COleDateTime::SetDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec)
{
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool ok = nYear >= 100 && nYear <= 9999 && nMonth >= 1 && nMonth <= 12 && nDay >= 1 && nHour >= 0 && nHour <= 23 &&
              nMin >= 0 && nMin <= 59 && nSec >= 0 && nSec <= 59;
    if (ok)
        ok = nDay <= kDays[nMonth - 1] + (nMonth == 2 && IsLeap(nYear) ? 1 : 0);
    if (!ok) {
        m_dt = 0.0;
        m_status = invalid;
        return 1;
    }
    double days = static_cast<double>(DaysFromCivil(nYear, nMonth, nDay) - kEpochOffset);
    double time = (nHour * 3600.0 + nMin * 60.0 + nSec) / 86400.0;
    m_dt = days >= 0 ? days + time : days - time;
    m_status = valid;
    return 0;
}

bool COleDateTime::Split(DateFields& p) const
{
    long long days, secs;
    if (m_status != valid || !SplitDays(m_dt, days, secs))
        return false;
    int y, m, d;
    CivilFromDays(days + kEpochOffset, y, m, d);
    p.year = y;
    p.month = m;
    p.day = d;
    p.hour = static_cast<int>(secs / 3600);
    p.minute = static_cast<int>(secs / 60 % 60);
    p.second = static_cast<int>(secs % 60);
    long long unixDays = days + kEpochOffset;  // 1 January 1970 was a Thursday
    p.dayOfWeek = static_cast<int>(((unixDays % 7) + 7 + 4) % 7) + 1;
    p.dayOfYear = static_cast<int>(unixDays - DaysFromCivil(y, 1, 1)) + 1;
    return true;
}

int COleDateTime::GetField(int DateFields::*field) const
{
    DateFields p;
    return Split(p) ? p.*field : -1;
}

int COleDateTime::GetYear() const { return GetField(&DateFields::year); }
int COleDateTime::GetMonth() const { return GetField(&DateFields::month); }
int COleDateTime::GetDay() const { return GetField(&DateFields::day); }
int COleDateTime::GetHour() const { return GetField(&DateFields::hour); }
int COleDateTime::GetMinute() const { return GetField(&DateFields::minute); }
int COleDateTime::GetSecond() const { return GetField(&DateFields::second); }
int COleDateTime::GetDayOfWeek() const { return GetField(&DateFields::dayOfWeek); }
int COleDateTime::GetDayOfYear() const { return GetField(&DateFields::dayOfYear); }

std::string COleDateTime::Format(const char* pFormat) const
{
    if (m_status == null)
        return std::string();
    DateFields p;
    if (!Split(p))
        return "Invalid DateTime";
    std::string out;
    if (!pFormat)
        return out;
    auto number = [&out](int value, int width, bool alt) {
        char buf[16];
        std::snprintf(buf, sizeof buf, alt ? "%d" : "%0*d", alt ? value : width, value);
        out += buf;
    };
    auto longDate = [&](bool alt) {
        out += kWeekdays[p.dayOfWeek - 1];
        out += ", ";
        out += kMonths[p.month - 1];
        out += ' ';
        number(p.day, 2, alt);
        out += ", ";
        number(p.year, 4, alt);
    };
    auto shortDate = [&] {
        number(p.month, 2, false);
        out += '/';
        number(p.day, 2, false);
        out += '/';
        number(p.year % 100, 2, false);
    };
    auto time = [&] {
        number(p.hour, 2, false);
        out += ':';
        number(p.minute, 2, false);
        out += ':';
        number(p.second, 2, false);
    };
    for (const char* s = pFormat; *s; ++s) {
        if (*s != '%') {
            out += *s;
            continue;
        }
        ++s;
        bool alt = *s == '#';
        if (alt)
            ++s;
        int hour12 = p.hour % 12 == 0 ? 12 : p.hour % 12;
        switch (*s) {
            case '\0': return out;
            case '%': out += '%'; break;
            case 'a': out.append(kWeekdays[p.dayOfWeek - 1], 3); break;
            case 'A': out += kWeekdays[p.dayOfWeek - 1]; break;
            case 'b': out.append(kMonths[p.month - 1], 3); break;
            case 'B': out += kMonths[p.month - 1]; break;
            case 'd': number(p.day, 2, alt); break;
            case 'H': number(p.hour, 2, alt); break;
            case 'I': number(hour12, 2, alt); break;
            case 'j': number(p.dayOfYear, 3, alt); break;
            case 'm': number(p.month, 2, alt); break;
            case 'M': number(p.minute, 2, alt); break;
            case 'p': out += p.hour < 12 ? "AM" : "PM"; break;
            case 'S': number(p.second, 2, alt); break;
            case 'w': number(p.dayOfWeek - 1, 1, alt); break;
            case 'y': number(p.year % 100, 2, alt); break;
            case 'Y': number(p.year, 4, alt); break;
            case 'x': alt ? longDate(false) : shortDate(); break;
            case 'X': time(); break;
            case 'c':
                alt ? longDate(false) : shortDate();
                out += ' ';
                time();
                break;
            default:
                out += '%';
                if (alt)
                    out += '#';
                out += *s;
                break;
        }
    }
    return out;
}

bool COleDateTime::operator==(const COleDateTime& o) const
{
    return m_status == o.m_status && Linear(m_dt) == Linear(o.m_dt);
}

bool COleDateTime::operator<(const COleDateTime& o) const { return Linear(m_dt) < Linear(o.m_dt); }
