// What the framework says of the running system, in a prefix that reports
// Windows 7 (the 9x line is proved by the saver's own 9x program).
#include <gtest/gtest.h>

#include "framework/Unicode.h"
#include "framework/WindowsVersion.h"

namespace {
BOOL SetFlatMenus(BOOL on)
{
    return ::SystemParametersInfoA(SPI_SETFLATMENU, 0, reinterpret_cast<void*>(static_cast<INT_PTR>(on)), 0);
}
}  // namespace

TEST(WindowsVersion, Windows7IsTheNtLineAndXPOrLaterAndItsFlatMenusFollowTheSetting)
{
    EXPECT_TRUE(IsNtPlatform());
    EXPECT_TRUE(IsUnicodePlatform());
    EXPECT_TRUE(IsXPOrLater());
    BOOL before = FALSE;
    ASSERT_TRUE(::SystemParametersInfoA(SPI_GETFLATMENU, 0, &before, 0));
    ASSERT_TRUE(SetFlatMenus(TRUE));
    EXPECT_EQ(TRUE, FlatMenusEnabled());
    ASSERT_TRUE(SetFlatMenus(FALSE));
    EXPECT_EQ(FALSE, FlatMenusEnabled());
    SetFlatMenus(before);
}
