#include <cstdint>
#include <gtest/gtest.h>

#include "framework/WndTimers.h"

namespace {

void CALLBACK NoOpTimerProc(HWND, UINT, UINT_PTR, DWORD) {}

HWND CreatePlainPopup()
{
    return ::CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, ::GetModuleHandleA(nullptr),
                             nullptr);
}

}  // namespace

TEST(WndTimers, PeriodsAreClampedIntoSetTimersRangeNeverWrapped)
{
    struct Case {
        int64_t ms;
        UINT expected;
    };
    const Case cases[] = {
        {-1, USER_TIMER_MINIMUM},
        {0, USER_TIMER_MINIMUM},
        {USER_TIMER_MINIMUM - 1, USER_TIMER_MINIMUM},
        {50, 50},
        {USER_TIMER_MAXIMUM, USER_TIMER_MAXIMUM},
        {int64_t{USER_TIMER_MAXIMUM} + 1, USER_TIMER_MAXIMUM},
        {(int64_t{1} << 32) + 5, USER_TIMER_MAXIMUM},  // would wrap to 5 when cut to 32 bits
        {INT64_MAX, USER_TIMER_MAXIMUM},
        {INT64_MIN, USER_TIMER_MINIMUM},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, ClampTimerPeriod(c.ms)) << c.ms;
}

TEST(WndTimers, ATimerCarriesAProcedureUntilItIsKilledOrSetAgainWithout)
{
    HWND a = CreatePlainPopup();
    HWND b = CreatePlainPopup();
    ASSERT_TRUE(a && b);
    ASSERT_EQ(4u, CWndTimers::Set(a, 4, 100000, &NoOpTimerProc));
    ASSERT_TRUE(CWndTimers::Set(b, 4, 100000, &NoOpTimerProc));
    EXPECT_TRUE(AfxIsProcTimer(a, 4));
    EXPECT_FALSE(AfxIsProcTimer(a, 5));

    // The same id set again without a procedure posts plain timer messages.
    CWndTimers::Set(a, 4, 100000, nullptr);
    EXPECT_FALSE(AfxIsProcTimer(a, 4));
    EXPECT_TRUE(AfxIsProcTimer(b, 4));  // another window's timer of that id is its own

    EXPECT_TRUE(CWndTimers::Kill(b, 4));
    EXPECT_FALSE(AfxIsProcTimer(b, 4));
    CWndTimers::Kill(a, 4);
    ::DestroyWindow(a);
    ::DestroyWindow(b);
}
