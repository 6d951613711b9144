// What the platform reports for DPI in this prefix, read through the
// functions that are looked up at run time.
#include <gtest/gtest.h>

#include "framework/Dpi.h"

TEST(Dpi, EveryAnswerIsTheScreensDpiOnASingleMonitor)
{
    HDC screen = ::GetDC(nullptr);
    const UINT logPixels = static_cast<UINT>(::GetDeviceCaps(screen, LOGPIXELSY));
    ::ReleaseDC(nullptr, screen);
    EXPECT_EQ(logPixels, GetSystemDpi());
    EXPECT_EQ(logPixels, GetMonitorDpi(::MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY)));
    EXPECT_EQ(logPixels, GetWindowDpi(::GetDesktopWindow()));
    EXPECT_EQ(logPixels, GetWindowDpi(nullptr));
    EXPECT_EQ(logPixels, GetMonitorDpi(nullptr));  // no monitor: the system's
}

TEST(Dpi, LengthsMeantAt96AreScaledAndRounded)
{
    // Halves round away from zero: -11 at 144 is -16.5 and becomes -17, while 7 at 120 is 8.75 and
    // becomes 9.
    struct Row {
        int value;
        UINT dpi;
        int expected;
    } rows[] = {{-16, 96, -16},  {-16, 120, -20}, {-16, 144, -24}, {-16, 192, -32},
                {-11, 144, -17}, {7, 120, 9},     {0, 192, 0}};
    for (const Row& row : rows)
        EXPECT_EQ(row.expected, ScaleToDpi(row.value, row.dpi)) << row.value << " at " << row.dpi;
}

TEST(Dpi, AFontsHeightAndWidthAreScaledEitherWayAndTheRestKept)
{
    // Width 7 from 96 to 144 is 10.5, so 11, and back again 7.33, so 7. A width of 0 stays 0,
    // which leaves the choice to the font mapper. The row near the lowest LONG must come through
    // equal DPIs without overflow.
    struct Row {
        LONG height, width;
        UINT from, to;
        LONG expectedHeight, expectedWidth;
    } rows[] = {{-16, 7, 96, 144, -24, 11}, {-24, 11, 144, 96, -16, 7}, {-11, 0, 96, 120, -14, 0},
                {-16, 7, 120, 120, -16, 7}, {12, -5, 96, 192, 24, -10}, {-2147483647, 3, 96, 96, -2147483647, 3}};
    for (const Row& row : rows) {
        LOGFONTA lf{};
        lf.lfHeight = row.height;
        lf.lfWidth = row.width;
        // Neither weight nor escapement is a length, so both must survive the scaling.
        lf.lfWeight = FW_BOLD;
        lf.lfEscapement = 900;
        ScaleLogFont(lf, row.from, row.to);
        EXPECT_EQ(row.expectedHeight, lf.lfHeight) << row.height << " from " << row.from << " to " << row.to;
        EXPECT_EQ(row.expectedWidth, lf.lfWidth) << row.width << " from " << row.from << " to " << row.to;
        EXPECT_EQ(FW_BOLD, lf.lfWeight);
        EXPECT_EQ(900, lf.lfEscapement);
    }
}
