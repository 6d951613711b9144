// The numeric guards every drawing formula goes through.
#include <climits>
#include <gtest/gtest.h>
#include <limits>

#include "base/Numeric.h"

namespace {
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
}  // namespace

TEST(Truncate, TowardZeroInsideTheRangeAndSaturatingOutside)
{
    struct Case {
        double in;
        int out;
    } cases[] = {
        {38.99, 38},
        {-38.99, -38},
        {-0.7, 0},
        {0.0, 0},
        {2147483646.9, INT_MAX - 1},
        {2147483647.0, INT_MAX},
        {2147483648.0, INT_MAX},
        {1e300, INT_MAX},
        {kInf, INT_MAX},
        {-2147483648.0, INT_MIN},
        {-2147483649.5, INT_MIN},
        {-1e300, INT_MIN},
        {-kInf, INT_MIN},
        {kNaN, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.out, TruncateToInt(c.in)) << c.in;
    EXPECT_EQ(INT_MAX, SaturatingAdd(INT_MAX, 38));
    EXPECT_EQ(INT_MIN, SaturatingAdd(INT_MIN, -38));
    EXPECT_EQ(-5, SaturatingAdd(3, -8));
}
