#pragma once
#include <string>

#include "base/PlainTypes.h"

// A local date and time as an automation date: days since midnight of
// 30 December 1899, the fraction being the time of day, with a status.
// Broken-down fields of a value that is not valid read -1.
class COleDateTime {
public:
    enum DateTimeStatus { error = -1, valid = 0, invalid = 1, null = 2 };

    COleDateTime() = default;
    COleDateTime(double dtSrc);
    COleDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec);
    explicit COleDateTime(const SYSTEMTIME& st);

    // The current local time (through the platform seam), whole seconds.
    static COleDateTime GetCurrentTime();

    int SetDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec);
    int SetDate(int nYear, int nMonth, int nDay) { return SetDateTime(nYear, nMonth, nDay, 0, 0, 0); }
    DateTimeStatus GetStatus() const { return m_status; }
    void SetStatus(DateTimeStatus status) { m_status = status; }

    int GetYear() const;
    int GetMonth() const;
    int GetDay() const;
    int GetHour() const;
    int GetMinute() const;
    int GetSecond() const;
    int GetDayOfWeek() const;  // 1 = Sunday ... 7 = Saturday
    int GetDayOfYear() const;  // 1 ... 366

    // strftime conversions in the English/POSIX form whatever the locale;
    // '#' selects the long date for %x and %c and drops leading zeros of
    // numbers. "Invalid DateTime" for an invalid value, "" for a null one.
    std::string Format(const char* pFormat) const;

    bool operator==(const COleDateTime& o) const;
    bool operator<(const COleDateTime& o) const;
    bool operator>(const COleDateTime& o) const { return o < *this; }
    bool operator<=(const COleDateTime& o) const { return !(o < *this); }
    bool operator>=(const COleDateTime& o) const { return !(*this < o); }

    double m_dt = 0.0;
    DateTimeStatus m_status = valid;

private:
    struct DateFields {
        int year, month, day, hour, minute, second, dayOfWeek, dayOfYear;
    };
    bool Split(DateFields& p) const;
    // One broken-down field, -1 when the value is not valid.
    int GetField(int DateFields::*field) const;
};
