// The theme helper against a library that cannot load, a library without the
// functions, a library of the tests' own that records the calls, and the
// system's own.
#include <gtest/gtest.h>
#include <string>

#include "ControlsFixture.h"
#include "FakeThemeLog.h"
#include "controls/ThemeHelper.h"
#include "framework/DC.h"
#include "support/Canvas.h"

namespace {

int g_loads = 0;
std::string g_requested;

HMODULE WINAPI LoadNothing(LPCSTR name)
{
    ++g_loads;
    g_requested = name;
    return ::LoadLibraryA("zanthic-no-such-theme-library.dll");
}

HMODULE WINAPI LoadWithoutThemeFunctions(LPCSTR)
{
    ++g_loads;
    // A real system DLL that loads but exports no theme functions, so the failure comes from the
    // function lookup and not from the load.
    return ::LoadLibraryA("version.dll");
}

HMODULE WINAPI LoadFake(LPCSTR)
{
    ++g_loads;
    return ::LoadLibraryA(FAKE_THEME_PATH);
}

class ThemeHelperTest : public ::testing::Test {
protected:
    void SetUp() override { g_loads = 0; }
    void TearDown() override { CThemeHelper::SetLoader(nullptr); }
    RecordingParent window;
    // The fill colour doubles as the marker for untouched pixels: CountOther counts those that
    // differ from it, so zero means nothing was drawn.
    Canvas canvas{40, 40, RGB(1, 2, 3)};
};

TEST_F(ThemeHelperTest, WithoutTheLibraryEveryCallFallsBackAndTheLoadIsTriedOnce)
{
    CThemeHelper::SetLoader(&LoadNothing);
    CThemeHelper first, second;
    RECT rc{0, 0, 20, 20};
    // Four distinct values, so that a failing call that writes to the rectangle shows up in the
    // comparison below.
    RECT content{5, 6, 7, 8};

    EXPECT_FALSE(CThemeHelper::IsAppThemed());
    EXPECT_FALSE(first.OpenThemeData(window, L"BUTTON"));
    EXPECT_EQ(nullptr, first.GetHandle());
    EXPECT_EQ(E_FAIL, first.DrawThemeBackground(*canvas.dc(), 1, 1, &rc, nullptr));
    EXPECT_EQ(E_FAIL, first.GetThemeBackgroundContentRect(*canvas.dc(), 1, 1, &rc, &content));
    EXPECT_TRUE(CRect(5, 6, 7, 8) == content) << "content rectangle written";
    first.CloseThemeData();
    // A second object must reuse the failed result of the first; a load per object would make
    // g_loads 2.
    EXPECT_FALSE(second.OpenThemeData(window, L"EDIT"));
    EXPECT_FALSE(CThemeHelper::IsAppThemed());
    EXPECT_EQ(0, canvas.CountOther(CRect(0, 0, 40, 40), RGB(1, 2, 3))) << "something was drawn";

    EXPECT_EQ(1, g_loads);
    EXPECT_EQ("UxTheme.dll", g_requested);
}

TEST_F(ThemeHelperTest, ALibraryWithoutTheFunctionsGivesTheFallbacks)
{
    CThemeHelper::SetLoader(&LoadWithoutThemeFunctions);
    CThemeHelper helper;
    RECT rc{0, 0, 20, 20};
    RECT content{5, 6, 7, 8};
    EXPECT_FALSE(CThemeHelper::IsAppThemed());
    EXPECT_FALSE(helper.OpenThemeData(window, L"BUTTON"));
    EXPECT_EQ(E_FAIL, helper.DrawThemeBackground(*canvas.dc(), 1, 1, &rc, nullptr));
    EXPECT_EQ(E_FAIL, helper.GetThemeBackgroundContentRect(*canvas.dc(), 1, 1, &rc, &content));
    EXPECT_TRUE(CRect(5, 6, 7, 8) == content);
    EXPECT_EQ(1, g_loads);
}

TEST_F(ThemeHelperTest, CallsReachTheLibraryWithTheHeldHandle)
{
    CThemeHelper::SetLoader(&LoadFake);
    // Loading the same path again yields the same module, so this log is the one the helper's
    // calls write to. Calling LoadLibraryA directly bypasses LoadFake and leaves g_loads alone.
    HMODULE fake = ::LoadLibraryA(FAKE_THEME_PATH);
    ASSERT_NE(nullptr, fake);
    auto* log = reinterpret_cast<FakeThemeLog* (*)()>(::GetProcAddress(fake, "FakeThemeGetLog"))();
    *log = FakeThemeLog{};
    {
        CThemeHelper helper;
        helper.CloseThemeData();  // nothing held: nothing closed
        EXPECT_EQ(0, log->closes);

        EXPECT_TRUE(helper.OpenThemeData(window, L"BUTTON"));
        HANDLE firstHandle = helper.GetHandle();
        EXPECT_EQ(window.m_hWnd, log->lastWindow);
        EXPECT_STREQ(L"BUTTON", log->lastClasses);

        EXPECT_TRUE(helper.OpenThemeData(window, L"COMBOBOX"));  // closes the first before opening
        ASSERT_EQ(1, log->closes);
        EXPECT_EQ(firstHandle, log->closed[0]);
        EXPECT_NE(firstHandle, helper.GetHandle());

        RECT rc{2, 3, 30, 20};
        EXPECT_EQ(S_OK, helper.DrawThemeBackground(*canvas.dc(), 1, 3, &rc, nullptr));
        EXPECT_EQ(helper.GetHandle(), log->drawTheme);
        EXPECT_EQ(3, log->drawState);
        EXPECT_TRUE(CRect(rc) == log->drawRect);
        EXPECT_FALSE(log->drawClip);
        RECT content{};
        EXPECT_EQ(S_OK, helper.GetThemeBackgroundContentRect(*canvas.dc(), 1, 1, &rc, &content));
        // The fake's insets are 3 at the sides and 4 at top and bottom: 2+3, 3+4, 30-3, 20-4.
        EXPECT_TRUE(CRect(5, 7, 27, 16) == content);
        EXPECT_TRUE(CThemeHelper::IsAppThemed());
    }
    // One close came from reopening, the second from leaving the inner scope.
    EXPECT_EQ(2, log->closes) << "the destructor closes the handle";
    EXPECT_EQ(1, g_loads);
    ::FreeLibrary(fake);
}

TEST_F(ThemeHelperTest, TheSystemLibraryIsThemedInAFreshPrefix)
{
    CThemeHelper helper;
    EXPECT_TRUE(CThemeHelper::IsAppThemed());
    EXPECT_TRUE(helper.OpenThemeData(window, L"BUTTON"));
    RECT rc{0, 0, 40, 24};
    RECT content = rc;
    EXPECT_EQ(S_OK, helper.GetThemeBackgroundContentRect(*canvas.dc(), 1, 1, &rc, &content));
    // content starts as a copy of rc, 40 wide, so a call that succeeds without writing fails here.
    EXPECT_LT(CRect(content).Width(), 40);
    EXPECT_EQ(S_OK, helper.DrawThemeBackground(*canvas.dc(), 1, 1, &rc, nullptr));
    EXPECT_GT(canvas.CountOther(CRect(0, 0, 40, 24), RGB(1, 2, 3)), 0);
}

}  // namespace
