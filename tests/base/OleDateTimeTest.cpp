#include <gtest/gtest.h>

// The platform's own date conversions, the reference for ours.
#include <windows.h>
// (after windows.h, which it needs)
#include <oleauto.h>

#include <cfloat>
#include <clocale>
#include <cmath>
#include <limits>

#include "base/OleDateTime.h"
#include "support/Fakes.h"

namespace {

struct Fields {
    int year, month, day, hour, minute, second;
};

void ExpectFields(const COleDateTime& dt, const Fields& f)
{
    EXPECT_EQ(COleDateTime::valid, dt.GetStatus());
    EXPECT_EQ(f.year, dt.GetYear());
    EXPECT_EQ(f.month, dt.GetMonth());
    EXPECT_EQ(f.day, dt.GetDay());
    EXPECT_EQ(f.hour, dt.GetHour());
    EXPECT_EQ(f.minute, dt.GetMinute());
    EXPECT_EQ(f.second, dt.GetSecond());
}

void ExpectAllFieldsInvalid(const COleDateTime& dt)
{
    EXPECT_EQ(-1, dt.GetYear());
    EXPECT_EQ(-1, dt.GetMonth());
    EXPECT_EQ(-1, dt.GetDay());
    EXPECT_EQ(-1, dt.GetHour());
    EXPECT_EQ(-1, dt.GetMinute());
    EXPECT_EQ(-1, dt.GetSecond());
    EXPECT_EQ(-1, dt.GetDayOfWeek());
    EXPECT_EQ(-1, dt.GetDayOfYear());
    EXPECT_EQ("Invalid DateTime", dt.Format("%#x"));
}

}  // namespace

// Fixed points of the automation calendar, both ways.
TEST(OleDateTime, KnownDatesConvertBothWays)
{
    struct Case {
        Fields f;
        double dt;
        int dayOfWeek, dayOfYear;
    } cases[] = {
        {{1899, 12, 30, 0, 0, 0}, 0.0, 7, 364},  // the epoch, a Saturday
        {{1899, 12, 31, 0, 0, 0}, 1.0, 1, 365},
        {{1900, 1, 1, 0, 0, 0}, 2.0, 2, 1},
        {{1900, 2, 28, 0, 0, 0}, 60.0, 4, 59},  // 1900 has no 29 February
        {{1900, 3, 1, 0, 0, 0}, 61.0, 5, 60},
        {{1899, 12, 29, 6, 0, 0}, -1.25, 6, 363},  // before the epoch the time still counts forward
        {{1899, 12, 30, 12, 0, 0}, 0.5, 7, 364},
        {{1995, 3, 4, 9, 5, 0}, 34762.0 + (9 * 60 + 5) / 1440.0, 7, 63},
        {{2000, 1, 1, 0, 0, 0}, 36526.0, 7, 1},
        {{2000, 12, 31, 23, 59, 59}, 36891.0 + 86399 / 86400.0, 1, 366},
        {{2001, 1, 1, 0, 0, 0}, 36892.0, 2, 1},
        {{2004, 2, 5, 0, 0, 0}, 38022.0, 5, 36},
        {{100, 1, 1, 0, 0, 0}, -657434.0, 6, 1},  // first and last day of the range
        {{9999, 12, 31, 23, 59, 59}, 2958465.0 + 86399 / 86400.0, 6, 365},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dt);
        COleDateTime fromFields(c.f.year, c.f.month, c.f.day, c.f.hour, c.f.minute, c.f.second);
        EXPECT_NEAR(c.dt, fromFields.m_dt, 1e-9);
        COleDateTime fromDouble(c.dt);
        ExpectFields(fromDouble, c.f);
        EXPECT_EQ(c.dayOfWeek, fromDouble.GetDayOfWeek());
        EXPECT_EQ(c.dayOfYear, fromDouble.GetDayOfYear());
    }
}

// The whole range against the platform's own automation-date conversion.
TEST(OleDateTime, AgreesWithThePlatformAcrossTheRange)
{
    const long long first = -657434, last = 2958465, step = 97;
    long long checked = 0;
    for (long long day = first; day <= last; day += step) {
        int second = static_cast<int>((day * 7919 % 86399 + 86399) % 86399);  // any second but the last
        double dt = day >= 0 ? day + second / 86400.0 : day - second / 86400.0;
        SYSTEMTIME st{};
        UDATE ud{};
        ASSERT_TRUE(::VariantTimeToSystemTime(dt, &st)) << dt;
        ASSERT_EQ(S_OK, ::VarUdateFromDate(dt, 0, &ud)) << dt;
        COleDateTime ours(dt);
        SCOPED_TRACE(dt);
        ExpectFields(ours, {st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond});
        EXPECT_EQ(st.wDayOfWeek + 1, ours.GetDayOfWeek());
        EXPECT_EQ(ud.wDayOfYear, ours.GetDayOfYear());

        double platform = 0;
        ASSERT_TRUE(::SystemTimeToVariantTime(&st, &platform));
        COleDateTime back(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond);
        EXPECT_NEAR(platform, back.m_dt, 1e-9);
        if (HasFailure())
            return;
        ++checked;
    }
    EXPECT_EQ((last - first) / step + 1, checked);
}

TEST(OleDateTime, RoundsToTheNearestSecondCarryingOverMidnight)
{
    const double second = 1.0 / 86400.0;
    struct Case {
        double dt;
        Fields f;
        int dayOfWeek, dayOfYear;
    } cases[] = {
        {1.0 + 86399.4 * second, {1899, 12, 31, 23, 59, 59}, 1, 365},
        {1.0 + 86399.6 * second, {1900, 1, 1, 0, 0, 0}, 2, 1},       // into the next day, weekday and year
        {36891.0 + 86399.7 * second, {2001, 1, 1, 0, 0, 0}, 2, 1},   // 31 December 2000 rolls into 2001
        {-1.0 - 86399.7 * second, {1899, 12, 30, 0, 0, 0}, 7, 364},  // negative: 29 December late evening
        {-0.9999999, {1899, 12, 31, 0, 0, 0}, 1, 365},
        {-657434.0 - 86399.8 * second, {100, 1, 2, 0, 0, 0}, 7, 2},
        {2958465.0 + 86399.4 * second, {9999, 12, 31, 23, 59, 59}, 6, 365},
        {12.0 + 0.4 * second, {1900, 1, 11, 0, 0, 0}, 5, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dt);
        COleDateTime dt(c.dt);
        ExpectFields(dt, c.f);
        EXPECT_EQ(c.dayOfWeek, dt.GetDayOfWeek());
        EXPECT_EQ(c.dayOfYear, dt.GetDayOfYear());
    }
}

TEST(OleDateTime, ValuesOutsideTheRangeAreInvalid)
{
    const double second = 1.0 / 86400.0;
    const double bad[] = {
        std::numeric_limits<double>::quiet_NaN(),
        -std::numeric_limits<double>::quiet_NaN(),
        std::numeric_limits<double>::infinity(),
        -std::numeric_limits<double>::infinity(),
        DBL_MAX,
        -DBL_MAX,
        1e19,  // beyond any 64-bit integer
        -1e19,
        2958466.0,
        -657435.0,
        2958465.0 + 86399.6 * second,  // rounds into the year 10000
    };
    for (double v : bad) {
        SCOPED_TRACE(v);
        COleDateTime dt(v);
        EXPECT_EQ(COleDateTime::invalid, dt.GetStatus());
        ExpectAllFieldsInvalid(dt);
        EXPECT_EQ("Invalid DateTime", dt.Format("%#c"));
    }
    // A valid status over a value put in by hand is still checked.
    COleDateTime forced;
    forced.m_dt = std::numeric_limits<double>::quiet_NaN();
    ExpectAllFieldsInvalid(forced);
    // The smallest numbers are just the epoch.
    ExpectFields(COleDateTime(DBL_MIN), {1899, 12, 30, 0, 0, 0});
    ExpectFields(COleDateTime(-DBL_TRUE_MIN), {1899, 12, 30, 0, 0, 0});
}

TEST(OleDateTime, SetDateTimeRejectsImpossibleFields)
{
    const Fields bad[] = {
        {99, 12, 31, 0, 0, 0},
        {10000, 1, 1, 0, 0, 0},
        {2004, 0, 1, 0, 0, 0},
        {2004, 13, 1, 0, 0, 0},
        {2004, 1, 0, 0, 0, 0},
        {2004, 1, 32, 0, 0, 0},
        {2004, 4, 31, 0, 0, 0},
        {2003, 2, 29, 0, 0, 0},
        {1900, 2, 29, 0, 0, 0},
        {2004, 2, 30, 0, 0, 0},
        {2004, 1, 1, 24, 0, 0},
        {2004, 1, 1, 0, 60, 0},
        {2004, 1, 1, 0, 0, 60},
        {2004, 1, 1, -1, 0, 0},
        {-2004, 1, 1, 0, 0, 0},
        {2004, 1, 1, 0, 0, -1},
        {2004, 1, -2147483647 - 1, 0, 0, 0},
    };
    for (const Fields& f : bad) {
        SCOPED_TRACE(testing::Message() << f.year << "-" << f.month << "-" << f.day << " " << f.hour << ":" << f.minute
                                        << ":" << f.second);
        COleDateTime dt(2004, 6, 1, 0, 0, 0);
        EXPECT_NE(0, dt.SetDateTime(f.year, f.month, f.day, f.hour, f.minute, f.second));
        EXPECT_EQ(COleDateTime::invalid, dt.GetStatus());
        ExpectAllFieldsInvalid(dt);
    }
    // Leap days that exist.
    for (int year : {1600, 2000, 2004, 9996}) {
        COleDateTime dt;
        EXPECT_EQ(0, dt.SetDate(year, 2, 29)) << year;
        ExpectFields(dt, {year, 2, 29, 0, 0, 0});
        EXPECT_EQ(60, dt.GetDayOfYear());
    }
    // A SYSTEMTIME from outside: the words are unsigned, the milliseconds dropped.
    SYSTEMTIME st{};
    st.wYear = 65535;
    st.wMonth = 1;
    st.wDay = 1;
    EXPECT_EQ(COleDateTime::invalid, COleDateTime(st).GetStatus());
    st = SYSTEMTIME{2004, 2, 0, 29, 23, 59, 59, 999};
    ExpectFields(COleDateTime(st), {2004, 2, 29, 23, 59, 59});
}

TEST(OleDateTime, CurrentTimeComesFromTheLocalClockInWholeSeconds)
{
    ScopedPlatform platform;
    FakeClock::Install(0, 2004, 12, 31, 23, 59, 59);
    FakeClock::s_time.wMilliseconds = 999;
    COleDateTime now = COleDateTime::GetCurrentTime();
    ExpectFields(now, {2004, 12, 31, 23, 59, 59});
    EXPECT_EQ(366, now.GetDayOfYear());
    EXPECT_EQ(COleDateTime(2004, 12, 31, 23, 59, 59), now);

    FakeClock::Install(0, 2004, 13, 1, 0, 0, 0);  // a clock that reports nonsense
    ExpectAllFieldsInvalid(COleDateTime::GetCurrentTime());
}

TEST(OleDateTime, CurrentTimeOfTheRealClockIsValid)
{
    SYSTEMTIME before{}, after{};
    ::GetLocalTime(&before);
    COleDateTime now = COleDateTime::GetCurrentTime();
    ::GetLocalTime(&after);
    ASSERT_EQ(COleDateTime::valid, now.GetStatus());
    EXPECT_TRUE(now.GetYear() == before.wYear || now.GetYear() == after.wYear);
    EXPECT_TRUE(now.GetDayOfWeek() == before.wDayOfWeek + 1 || now.GetDayOfWeek() == after.wDayOfWeek + 1);
}

TEST(OleDateTime, FormatsInEnglishWhateverTheLocale)
{
    // Put a non-English locale into the C runtime: the texts must not follow it.
    struct LocaleGuard {
        std::string saved;
        LocaleGuard() : saved(std::setlocale(LC_ALL, nullptr)) {}
        ~LocaleGuard() { std::setlocale(LC_ALL, saved.c_str()); }
    } guard;
    ASSERT_NE(nullptr, std::setlocale(LC_ALL, "German_Germany.1252"));

    struct Case {
        Fields f;
        const char* format;
        const char* expected;
    } cases[] = {
        {{1995, 3, 4, 9, 5, 0}, "%#c", "Saturday, March 04, 1995 09:05:00"},
        {{1995, 3, 4, 9, 5, 0}, "%#x", "Saturday, March 04, 1995"},
        {{2004, 2, 5, 17, 0, 0}, "%#x ", "Thursday, February 05, 2004 "},
        {{2001, 1, 1, 0, 0, 0}, "%#x ", "Monday, January 01, 2001 "},
        {{2004, 2, 5, 17, 0, 0}, "%x 0:00", "02/05/04 0:00"},
        {{1995, 3, 4, 14, 30, 0}, "%I:%M %p", "02:30 PM"},
        {{1995, 3, 4, 0, 15, 0}, "%I:%M %p", "12:15 AM"},
        {{1995, 3, 4, 12, 0, 0}, "%I:%M %p", "12:00 PM"},
        {{1995, 3, 4, 11, 59, 0}, "%I:%M %p", "11:59 AM"},
        {{1995, 3, 4, 23, 59, 0}, "%I:%M %p", "11:59 PM"},
        {{2009, 7, 8, 6, 7, 8},
         "%a %A %b %B %d %H %j %m %M %S %w %y %Y",
         "Wed Wednesday Jul July 08 06 189 07 07 08 3 09 2009"},
        {{2009, 7, 8, 6, 7, 8}, "%#d %#H %#j %#m %#I", "8 6 189 7 6"},
        {{2009, 7, 8, 6, 7, 8}, "%X|%c", "06:07:08|07/08/09 06:07:08"},
        {{100, 1, 1, 0, 0, 0}, "%#c %y", "Friday, January 01, 0100 00:00:00 00"},
        {{2009, 7, 8, 6, 7, 8}, "100%% %Q %#Q", "100% %Q %#Q"},  // unknown conversions stay as written
        {{2009, 7, 8, 6, 7, 8}, "end%", "end"},
        {{2009, 7, 8, 6, 7, 8}, "end%#", "end"},
        {{2009, 7, 8, 6, 7, 8}, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        COleDateTime dt(c.f.year, c.f.month, c.f.day, c.f.hour, c.f.minute, c.f.second);
        EXPECT_EQ(c.expected, dt.Format(c.format));
    }
    EXPECT_EQ("", COleDateTime(2009, 7, 8, 6, 7, 8).Format(nullptr));
}

TEST(OleDateTime, FormatOfInvalidAndNullValues)
{
    COleDateTime bad(std::numeric_limits<double>::infinity());
    EXPECT_EQ("Invalid DateTime", bad.Format("%I:%M %p"));
    EXPECT_EQ("Invalid DateTime", bad.Format(nullptr));
    COleDateTime empty(36526.0);
    empty.SetStatus(COleDateTime::null);
    EXPECT_EQ("", empty.Format("%#x"));
    EXPECT_EQ(-1, empty.GetYear());
}

TEST(OleDateTime, ComparesInstantsAlsoBeforeTheEpoch)
{
    // Before the epoch the doubles run backwards within a day: 29 December
    // 18:00 is -1.75, after 06:00 (-1.25).
    COleDateTime morning(1899, 12, 29, 6, 0, 0);
    COleDateTime evening(1899, 12, 29, 18, 0, 0);
    COleDateTime nextDay(1899, 12, 30, 1, 0, 0);
    EXPECT_LT(evening.m_dt, morning.m_dt);
    EXPECT_TRUE(morning < evening);
    EXPECT_TRUE(evening < nextDay);
    EXPECT_TRUE(morning < nextDay);
    EXPECT_FALSE(evening < morning);
    EXPECT_TRUE(evening > morning);
    EXPECT_TRUE(evening >= morning && morning <= evening && morning <= morning);
    EXPECT_FALSE(morning == evening);

    EXPECT_TRUE(COleDateTime(2004, 2, 29, 12, 0, 0) == COleDateTime(38046.5));
    EXPECT_TRUE(COleDateTime(-0.5) == COleDateTime(0.5));  // the same noon, written two ways
    EXPECT_TRUE(COleDateTime(2004, 2, 28, 23, 59, 59) < COleDateTime(2004, 2, 29, 0, 0, 0));

    COleDateTime invalid(std::numeric_limits<double>::quiet_NaN());
    EXPECT_FALSE(invalid == invalid);  // an unconvertible value equals nothing
    EXPECT_FALSE(invalid < morning);
    EXPECT_FALSE(morning < invalid);
    COleDateTime sameDouble(36526.0);
    sameDouble.SetStatus(COleDateTime::invalid);
    EXPECT_FALSE(sameDouble == COleDateTime(36526.0));
}
