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
    EXPECT_EQ(logPixels, GetDpiAtScreenPoint(POINT{10, 10}));
    EXPECT_EQ(logPixels, GetMonitorDpi(::MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY)));
    EXPECT_EQ(logPixels, GetWindowDpi(::GetDesktopWindow()));
    EXPECT_EQ(logPixels, GetWindowDpi(nullptr));
    EXPECT_EQ(logPixels, GetMonitorDpi(nullptr));  // no monitor: the system's
}

TEST(Dpi, LengthsMeantAt96AreScaledAndRounded)
{
    struct Row {
        int value;
        UINT dpi;
        int expected;
    } rows[] = {{-16, 96, -16},  {-16, 120, -20}, {-16, 144, -24}, {-16, 192, -32},
                {-11, 144, -17}, {7, 120, 9},     {0, 192, 0}};
    for (const Row& row : rows)
        EXPECT_EQ(row.expected, ScaleToDpi(row.value, row.dpi)) << row.value << " at " << row.dpi;
}
