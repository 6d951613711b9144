// The hack run as XScreenSaver runs it, into a window of the test, its
// pixels read back from the X server.
#include <signal.h>
#include <spawn.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

#include "XTestWindow.h"

extern char** environ;

namespace {

using namespace std::chrono_literals;

// One run of the hack; ended by SIGTERM, and killed if it outlives the test.
class CHackProcess {
public:
    CHackProcess(std::vector<std::string> args, const std::string& extraEnv = std::string())
    {
        std::vector<char*> argv{const_cast<char*>(ZANTHIC_HACK)};
        m_args = std::move(args);
        for (std::string& a : m_args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e)
            if (std::string(*e).rfind("XSCREENSAVER_WINDOW=", 0) != 0)
                env.emplace_back(*e);
        if (!extraEnv.empty())
            env.push_back(extraEnv);
        std::vector<char*> envp;
        for (std::string& e : env)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        if (posix_spawn(&m_pid, ZANTHIC_HACK, nullptr, nullptr, argv.data(), envp.data()) != 0)
            m_pid = -1;
    }
    ~CHackProcess()
    {
        if (m_pid > 0 && !m_bDone) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
    }
    // The exit status once it ended within the time, or -1.
    int WaitExit(std::chrono::milliseconds limit)
    {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < end) {
            int status = 0;
            if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
                m_bDone = true;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            std::this_thread::sleep_for(10ms);
        }
        return -1;
    }
    int Terminate()
    {
        kill(m_pid, SIGTERM);
        return WaitExit(2000ms);
    }
    bool Running()
    {
        int status = 0;
        return m_pid > 0 && waitpid(m_pid, &status, WNOHANG) == 0;
    }

    pid_t m_pid = -1;

private:
    std::vector<std::string> m_args;
    bool m_bDone = false;
};

std::string IdOf(Window w)
{
    char id[32];
    std::snprintf(id, sizeof id, "0x%lx", static_cast<unsigned long>(w));
    return id;
}

void MovePointer(Display* d, Window w, int x, int y)
{
    XWarpPointer(d, None, w, 0, 0, 0, 0, x, y);
    XSync(d, False);
}

// The pointer where no test window is.
void ParkPointer(Display* d)
{
    Screen* s = DefaultScreenOfDisplay(d);
    MovePointer(d, RootWindowOfScreen(s), WidthOfScreen(s) - 1, HeightOfScreen(s) - 1);
}

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kYellow = RGB(255, 255, 0);

struct ColourCase {
    const char* name;
    std::vector<std::string> args;
    std::vector<std::pair<COLORREF, int>> atLeast;  // colour, pixels
    std::vector<COLORREF> absent;
};

}  // namespace

TEST(Hack, DrawsTheClockAtTheWindowCentreInTheColoursAsked)
{
    const ColourCase cases[] = {
        {"defaults", {}, {{kRed, 400}}, {kGreen, kBlue, kYellow}},
        {"colours",
         {"-color", "#00ff00", "-date-color", "blue", "-second-hand-color", "yellow"},
         {{kGreen, 150}, {kBlue, 150}, {kYellow, 8}},
         {kRed}},
        {"values that do not parse leave the defaults",
         {"-color", "no-such-colour", "-tracking-speed", "nan", "-face", "gothic", "-font", "sans-99999"},
         {{kRed, 400}},
         {kGreen, kBlue}},
    };
    for (const ColourCase& c : cases) {
        SCOPED_TRACE(c.name);
        CXTestWindow win(400, 300);
        ParkPointer(win.m_pDisplay);
        std::vector<std::string> args{"-window-id", IdOf(win.m_window)};
        args.insert(args.end(), c.args.begin(), c.args.end());
        CHackProcess hack(args);
        std::this_thread::sleep_for(1500ms);
        ASSERT_TRUE(hack.Running());
        const std::vector<COLORREF> pixels = win.Grab();
        for (auto [colour, least] : c.atLeast) {
            const CPixelCount n = CountHue(pixels, win.m_cx, colour);
            EXPECT_GE(n.count, least) << std::hex << colour;
            EXPECT_NEAR(n.cx, 200, 30) << std::hex << colour;
            EXPECT_NEAR(n.cy, 150, 30) << std::hex << colour;
        }
        for (COLORREF colour : c.absent)
            EXPECT_EQ(CountHue(pixels, win.m_cx, colour).count, 0) << std::hex << colour;
        // What is not the clock is the black it starts from.
        EXPECT_GT(std::count(pixels.begin(), pixels.end(), COLORREF{0}), 400 * 300 * 8 / 10);
        EXPECT_EQ(hack.Terminate(), 0);
    }
}

TEST(Hack, FollowsThePointerAndReturnsToTheCentreWhenItLeaves)
{
    CXTestWindow win(400, 300);
    MovePointer(win.m_pDisplay, win.m_window, 90, 80);
    CHackProcess hack({"-window-id", IdOf(win.m_window)});
    std::this_thread::sleep_for(1500ms);
    CPixelCount n = CountHue(win.Grab(), win.m_cx, kRed);
    EXPECT_GT(n.count, 400);
    EXPECT_NEAR(n.cx, 90, 25);
    EXPECT_NEAR(n.cy, 80, 25);
    ParkPointer(win.m_pDisplay);
    std::this_thread::sleep_for(3000ms);
    const std::vector<COLORREF> pixels = win.Grab();
    n = CountHue(pixels, win.m_cx, kRed);
    EXPECT_NEAR(n.cx, 200, 25);
    EXPECT_NEAR(n.cy, 150, 25);
    // Its old place is black again once the chain has followed: every area
    // it left was repainted.
    int left = 0;
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 120; ++x)
            left += pixels[static_cast<size_t>(y) * win.m_cx + x] != 0;
    EXPECT_EQ(left, 0);
    EXPECT_EQ(hack.Terminate(), 0);
}

TEST(Hack, TakesXScreenSaversWindowFromTheEnvironment)
{
    CXTestWindow win(300, 240);
    ParkPointer(win.m_pDisplay);
    CHackProcess hack({}, "XSCREENSAVER_WINDOW=" + IdOf(win.m_window));
    std::this_thread::sleep_for(1200ms);
    const CPixelCount n = CountHue(win.Grab(), win.m_cx, kRed);
    EXPECT_GT(n.count, 400);
    EXPECT_NEAR(n.cx, 150, 30);
    EXPECT_EQ(hack.Terminate(), 0);
}

TEST(Hack, EndsWhenItsWindowIsDestroyed)
{
    auto win = std::make_unique<CXTestWindow>(200, 200);
    CHackProcess hack({"-window-id", IdOf(win->m_window)});
    std::this_thread::sleep_for(500ms);
    ASSERT_TRUE(hack.Running());
    win.reset();
    EXPECT_EQ(hack.WaitExit(2000ms), 0);
}

TEST(Hack, RefusesAnUnknownSwitchWithoutDrawing)
{
    CXTestWindow win(200, 200);
    for (const char* bad : {"-no-such-switch", "-color"}) {
        SCOPED_TRACE(bad);
        CHackProcess hack({"-window-id", IdOf(win.m_window), bad});
        EXPECT_EQ(hack.WaitExit(2000ms), 1);
    }
    EXPECT_EQ(CountHue(win.Grab(), win.m_cx, kRed).count, 0);
}
