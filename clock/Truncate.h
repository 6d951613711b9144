#pragma once
#include <climits>
#include <cmath>
#include <cstdint>

// Real-to-integer conversions of the clock. A plain cast is undefined for NaN,
// infinities and values beyond the int range, and those reach us from stored
// settings (speeds, font heights); they saturate instead, NaN becoming 0.
inline int TruncateToInt(double d)
{
    if (std::isnan(d))
        return 0;
    if (d >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (d <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(d);  // toward zero
}

// Integer sums of positions and offsets, which may both be saturated already.
inline int SaturatingAdd(int a, int b)
{
    int64_t s = static_cast<int64_t>(a) + b;
    return s > INT_MAX ? INT_MAX : s < INT_MIN ? INT_MIN : static_cast<int>(s);
}
