// The power-off on its own, on a plain window's timer: its stretches, what
// counts as time passed, and the act through the process token and the seam.
#include <reason.h>

#include <climits>
#include <gmock/gmock.h>

#include "support/Fakes.h"
#include "windows/PowerOff.h"
#include "windows/TimerHost.h"

using testing::ElementsAre;

namespace {

constexpr UINT_PTR kTimer = 9;

class PowerOffTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_host.m_hWnd);
        PowerOffRecord::Install();
        FakeClock::Install(1000, 2004, 2, 5, 12, 0, 0);
    }
    // The periods of the timer set since the last look.
    std::vector<UINT> Periods()
    {
        std::vector<UINT> periods;
        for (const TimerCall& call : m_host.TakeCalls())
            if (call.set && call.id == kTimer)
                periods.push_back(call.period);
        return periods;
    }

    ScopedPlatform m_platform;
    TimerHost m_host;
};

}  // namespace

TEST_F(PowerOffTest, AfterTheHoursThePlannedPowerOffThroughTheProcessToken)
{
    CPowerOff off(m_host, kTimer);
    off.Start(2);
    EXPECT_THAT(m_host.TakeCalls(), ElementsAre(Set(kTimer, 7200000)));
    // A timer message before the time (anyone may post one) plans the rest.
    FakeClock::s_tick += 3600000;
    off.OnTimer();
    EXPECT_EQ(0, PowerOffRecord::s_nCalls);
    EXPECT_THAT(m_host.TakeCalls(), ElementsAre(Kill(kTimer), Set(kTimer, 3600000)));
    FakeClock::s_tick += 3600000;
    off.OnTimer();
    EXPECT_EQ(1, PowerOffRecord::s_nCalls);
    EXPECT_EQ(UINT(EWX_POWEROFF), PowerOffRecord::s_flags);
    EXPECT_EQ(DWORD(SHTDN_REASON_FLAG_PLANNED), PowerOffRecord::s_reason);
    EXPECT_THAT(m_host.TakeCalls(), ElementsAre(Kill(kTimer)));
    // Once only: a later message finds nothing planned.
    FakeClock::s_tick += 3600000;
    off.OnTimer();
    EXPECT_EQ(1, PowerOffRecord::s_nCalls);
    EXPECT_TRUE(m_host.TakeCalls().empty());
}

// A start over (the mouse moved) counts from then; the tick count's wrap
// counts only the time that passed.
TEST_F(PowerOffTest, AStartOverCountsFromThenAcrossTheTickCountsWrap)
{
    FakeClock::s_tick = 0xFFFFFFFFu - 1000;
    CPowerOff off(m_host, kTimer);
    off.Start(1);
    FakeClock::s_tick += 1800000;  // wraps
    off.Start(1);
    EXPECT_THAT(m_host.TakeCalls(), ElementsAre(Set(kTimer, 3600000), Kill(kTimer), Set(kTimer, 3600000)));
    FakeClock::s_tick += 3599999;
    off.OnTimer();
    EXPECT_EQ(0, PowerOffRecord::s_nCalls);
    EXPECT_EQ(std::vector<UINT>{USER_TIMER_MINIMUM}, Periods());
    FakeClock::s_tick += 1;
    off.OnTimer();
    EXPECT_EQ(1, PowerOffRecord::s_nCalls);
}

// Fewer than one hour cannot come from the dialog: no power-off is planned,
// and a start with such a value ends one that was.
TEST_F(PowerOffTest, FewerThanOneHourPlansNone)
{
    for (int hours : {0, -1, INT_MIN}) {
        SCOPED_TRACE(hours);
        CPowerOff off(m_host, kTimer);
        off.Start(hours);
        EXPECT_TRUE(m_host.TakeCalls().empty());
        FakeClock::s_tick += 0x7FFFFFFF;
        off.OnTimer();
        off.Start(1);
        off.Start(hours);
        EXPECT_THAT(m_host.TakeCalls(), ElementsAre(Set(kTimer, 3600000), Kill(kTimer)));
        FakeClock::s_tick += 3600000;
        off.OnTimer();
    }
    EXPECT_EQ(0, PowerOffRecord::s_nCalls);
}

// Longer than one timer period: the rest runs in stretches before the power-off.
TEST_F(PowerOffTest, LongDelaysRunInStretchesNeverWrapped)
{
    struct Case {
        int hours;
        std::vector<UINT> periods;  // the timer's periods before it powers off
    } cases[] = {
        {596, {2145600000u}},
        {597, {USER_TIMER_MAXIMUM, 1716353u}},
        {1194, {USER_TIMER_MAXIMUM, USER_TIMER_MAXIMUM, 3432706u}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "hours " << c.hours);
        PowerOffRecord::Install();
        CPowerOff off(m_host, kTimer);
        off.Start(c.hours);
        std::vector<UINT> periods = Periods();
        ASSERT_EQ(1u, periods.size());
        for (size_t i = 1; i < c.periods.size(); ++i) {
            FakeClock::s_tick += periods.back();  // each stretch fires after its period
            off.OnTimer();
            EXPECT_EQ(0, PowerOffRecord::s_nCalls);
            for (UINT period : Periods())
                periods.push_back(period);
        }
        EXPECT_EQ(c.periods, periods);
        FakeClock::s_tick += periods.back();
        off.OnTimer();
        EXPECT_EQ(1, PowerOffRecord::s_nCalls);
        EXPECT_THAT(m_host.TakeCalls(), ElementsAre(Kill(kTimer)));
    }

    // The largest stored value: every look with no time passed only plans the next stretch.
    PowerOffRecord::Install();
    CPowerOff off(m_host, kTimer);
    off.Start(INT_MAX);
    EXPECT_THAT(m_host.TakeCalls(), ElementsAre(Set(kTimer, USER_TIMER_MAXIMUM)));
    for (int i = 0; i < 3; ++i)
        off.OnTimer();
    EXPECT_EQ(0, PowerOffRecord::s_nCalls);
    EXPECT_THAT(m_host.TakeCalls(), ElementsAre(Kill(kTimer), Set(kTimer, USER_TIMER_MAXIMUM), Kill(kTimer),
                                                Set(kTimer, USER_TIMER_MAXIMUM), Kill(kTimer),
                                                Set(kTimer, USER_TIMER_MAXIMUM)));
}
