// The application object in-process: the command line, the dispatch, the
// start-up that every mode shares.

#include <windows.h>
// ...which the system headers below need first.
#include <objbase.h>

#include <cstdint>
#include <gtest/gtest.h>
#include <numbers>

#include "app/SaverApp.h"
#include "app/SaverCommandLineInfo.h"
#include "clock/Pi.h"
#include "framework/ScopedHandle.h"
#include "framework/Wnd.h"

namespace {
enum class Mode { None, Saver, Preview, Configure, Password };

const char* ModeName(Mode m)
{
    switch (m) {
        case Mode::None: return "none";
        case Mode::Saver: return "saver";
        case Mode::Preview: return "preview";
        case Mode::Configure: return "configure";
        case Mode::Password: return "password";
    }
    return "?";
}

HWND Handle(std::int64_t n) { return reinterpret_cast<HWND>(static_cast<INT_PTR>(n)); }

// The real start-up with the given arguments; the launchers only record.
class ObservedApp : public CSaverApp {
public:
    std::vector<std::string> m_args;
    std::vector<std::pair<Mode, HWND>> m_calls;
    CWnd* m_pWindowToLeave = nullptr;

protected:
    std::vector<std::string> GetCommandLineArgs() const override { return m_args; }
    void RunSaver() override { Launched(Mode::Saver, nullptr); }
    void RunPreview(HWND h) override { Launched(Mode::Preview, h); }
    void RunConfigure(HWND h) override { Launched(Mode::Configure, h); }
    void RunChangePassword(HWND h) override { Launched(Mode::Password, h); }

private:
    void Launched(Mode m, HWND h)
    {
        m_calls.emplace_back(m, h);
        m_pMainWnd = m_pWindowToLeave;
    }
};

struct Case {
    std::vector<std::string> args;
    bool run, preview, configure, password;
    std::int64_t parent;  // m_hParentWnd after parsing
    Mode launched;        // the one launcher that runs (its handle: parent)
};

std::string Describe(const Case& c)
{
    std::string s = "args:";
    for (const auto& a : c.args)
        s += " [" + a + "]";
    return s;
}

// 32-bit wrap-around of a 64-bit number, for the out-of-range rows.
constexpr std::int64_t Wrapped(std::uint64_t n) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(n)); }

const Case kCases[] = {
    // No arguments, stray arguments, unknown switches.
    {{}, false, false, false, false, 0, Mode::None},
    {{""}, false, false, false, false, 0, Mode::None},
    {{"/"}, false, false, false, false, 0, Mode::None},
    {{"/x", "foo", "0"}, false, false, false, false, 0, Mode::None},
    {{"42"}, false, false, false, false, 42, Mode::None},
    {{"  -42abc"}, false, false, false, false, -42, Mode::None},
    // "s" only as the whole argument, in both switch forms and any case.
    {{"/S"}, true, false, false, false, 0, Mode::Saver},
    {{"-s"}, true, false, false, false, 0, Mode::Saver},
    {{"s"}, true, false, false, false, 0, Mode::Saver},
    {{"/save"}, false, false, false, false, 0, Mode::None},
    {{"/s:5"}, false, false, false, false, 0, Mode::None},
    {{"//s"}, false, false, false, false, 0, Mode::None},
    // The window after a colon or as the next argument.
    {{"/p:1234"}, false, true, false, false, 1234, Mode::Preview},
    {{"/p", "1234"}, false, true, false, false, 1234, Mode::Preview},
    {{"-P", "1234"}, false, true, false, false, 1234, Mode::Preview},
    {{"/preview:12"}, false, true, false, false, 12, Mode::Preview},
    {{"1234", "/p"}, false, true, false, false, 0, Mode::Preview},
    {{"/p:5", "7"}, false, true, false, false, 7, Mode::Preview},
    {{"/p", "0"}, false, true, false, false, 0, Mode::Preview},
    {{"/p:abc"}, false, true, false, false, 0, Mode::Preview},
    {{"/p:  +12x:9"}, false, true, false, false, 12, Mode::Preview},
    {{"/c"}, false, false, true, false, 0, Mode::Configure},
    {{"/C:42"}, false, false, true, false, 42, Mode::Configure},
    {{"/a:77"}, false, false, false, true, 77, Mode::Password},
    {{"-A", "77"}, false, false, false, true, 77, Mode::Password},
    // Numbers beyond 32 bits wrap; the handle is the sign-extended value.
    {{"/p:4294967295"}, false, true, false, false, -1, Mode::Preview},
    {{"/p:2147483648"}, false, true, false, false, INT32_MIN, Mode::Preview},
    {{"/p:-2147483649"}, false, true, false, false, INT32_MAX, Mode::Preview},
    {{"/p:99999999999"}, false, true, false, false, Wrapped(99999999999ull), Mode::Preview},
    {{"/p", "4294967296"}, false, true, false, false, 0, Mode::Preview},
    {{"/p", "4294967297"}, false, true, false, false, 1, Mode::Preview},
    // Several modes: run, preview, configure, password, in that order.
    {{"/s", "/c:5"}, true, false, true, false, 5, Mode::Saver},
    {{"/c:5", "/s"}, true, false, true, false, 5, Mode::Saver},
    {{"/c:5", "/p:6"}, false, true, true, false, 6, Mode::Preview},
    {{"/a:1", "/c:2"}, false, false, true, true, 2, Mode::Configure},
    {{"/a:3", "/p"}, false, true, false, true, 0, Mode::Preview},
};
}  // namespace

TEST(SaverCommandLine, ParsesAndDispatchesEveryCase)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(Describe(c));
        CSaverCommandLineInfo info;
        CWinApp::ParseCommandLine(info, c.args);
        EXPECT_EQ(info.m_bRunSaver, c.run);
        EXPECT_EQ(info.m_bPreview, c.preview);
        EXPECT_EQ(info.m_bConfigure, c.configure);
        EXPECT_EQ(info.m_bChangePassword, c.password);
        EXPECT_EQ(info.m_hParentWnd, c.parent);
        EXPECT_EQ(info.GetParentWnd(), Handle(c.parent));

        ObservedApp app;
        app.m_args = c.args;
        EXPECT_FALSE(app.InitInstance());
        app.ExitInstance();
        if (c.launched == Mode::None) {
            EXPECT_TRUE(app.m_calls.empty());
        } else {
            ASSERT_EQ(app.m_calls.size(), 1u);
            EXPECT_STREQ(ModeName(app.m_calls[0].first), ModeName(c.launched));
            EXPECT_EQ(app.m_calls[0].second, c.launched == Mode::Saver ? nullptr : Handle(c.parent));
        }
    }
}

// The message loop runs only when a launcher left a main window.
TEST(SaverApp, InitInstanceSucceedsExactlyWhenAMainWindowIsLeft)
{
    CWnd window;
    for (const char* arg : {"/s", "/p:9", "/c:9", "/a:9"}) {
        SCOPED_TRACE(arg);
        ObservedApp app;
        app.m_args = {arg};
        app.m_pWindowToLeave = &window;
        EXPECT_TRUE(app.InitInstance());
        EXPECT_EQ(app.m_pMainWnd, &window);
        app.m_pMainWnd = nullptr;
        app.ExitInstance();
    }
}

TEST(SaverApp, ConstructionSetsPi)
{
    g_dPi = 0.0;
    ObservedApp app;
    EXPECT_EQ(g_dPi, std::numbers::pi);
}

TEST(SaverApp, StartUpPointsTheProfileAtTheCompanyKey)
{
    ObservedApp app;
    EXPECT_EQ(app.m_strProfileName, "Zanthic Screen Saver");
    app.InitInstance();
    EXPECT_EQ(app.m_strRegistryKey, "Brindlewick");
    EXPECT_EQ(app.GetSectionKeyPath("Settings2"), "Software\\Brindlewick\\Zanthic Screen Saver\\Settings2");

    // A section of our own under the real key, removed again.
    const char* section = "AppTestSection";
    ASSERT_TRUE(app.WriteProfileInt(section, "Probe", 5));
    {
        CRegKeyHandle key;
        ASSERT_EQ(::RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Brindlewick\\Zanthic Screen Saver\\AppTestSection", 0,
                                  KEY_READ, &key.h),
                  ERROR_SUCCESS);
    }
    ::RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\Brindlewick\\Zanthic Screen Saver\\AppTestSection");
    app.ExitInstance();
}

// COM is started for the one user-interface thread and released on exit.
TEST(SaverApp, ComLivesFromInitInstanceToExitInstance)
{
    ObservedApp app;
    app.InitInstance();
    HRESULT during = ::CoInitialize(nullptr);
    if (SUCCEEDED(during))
        ::CoUninitialize();
    EXPECT_EQ(during, S_FALSE);  // already started on this thread

    EXPECT_EQ(app.ExitInstance(), 0);
    HRESULT after = ::CoInitialize(nullptr);
    if (SUCCEEDED(after))
        ::CoUninitialize();
    EXPECT_EQ(after, S_OK);  // released again
}
