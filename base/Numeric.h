#pragma once
#include <climits>
#include <cmath>
#include <cstdint>

// Real-to-integer conversions. A plain cast is undefined for NaN, infinities
// and values beyond the int range, and those reach us from stored settings
// (speeds, font heights); they saturate instead, NaN becoming 0.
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

inline int SaturateToInt(int64_t v) { return v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : static_cast<int>(v); }

// Integer sums of positions and offsets, which may both be saturated already.
inline int SaturatingAdd(int a, int b) { return SaturateToInt(static_cast<int64_t>(a) + b); }

// A rand() result (0..32767) scaled onto span and moved by base, in the one
// formula every random choice of the saver uses.
inline double RandomSpan(int r, double span, double base) { return r / 32767.0 * span + base; }

// The i686 build computes on the x87 unit, whose 64-bit mantissa would round
// sums differently from the double arithmetic the formulas are written in
// (and from the x86_64 build). Setting it to 53 bits makes both builds agree,
// and keeps the 32-bit build running on processors without SSE2. Call it once
// per thread before any arithmetic that matters.
void UseDoublePrecision();
