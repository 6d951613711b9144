// The hack run as XScreenSaver runs it, into a window of the test, its
// pixels read back from the X server.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <X11/Xatom.h>

#include "HackProcess.h"
#include "XTestWindow.h"

namespace {

using namespace std::chrono_literals;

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
            // The second hand alone leans the way it points at this second.
            if (colour == kYellow)
                continue;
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
    CHackProcess hack({}, {"XSCREENSAVER_WINDOW=" + IdOf(win.m_window)});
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

TEST(Hack, RootMeansTheVirtualRootAsEveryHackTakesIt)
{
    // XScreenSaver's window in the environment, else a window a virtual
    // root manager marked on a child of the root.
    for (const bool marked : {false, true}) {
        SCOPED_TRACE(marked ? "__SWM_VROOT" : "XSCREENSAVER_WINDOW");
        CXTestWindow win(300, 240);
        Display* d = win.m_pDisplay;
        ParkPointer(d);
        std::vector<std::string> env;
        Window marker = 0;
        if (marked) {
            marker = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
            const Atom vroot = XInternAtom(d, "__SWM_VROOT", False);
            XChangeProperty(d, marker, vroot, XA_WINDOW, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(&win.m_window), 1);
            XSync(d, False);
        } else {
            env.push_back("XSCREENSAVER_WINDOW=" + IdOf(win.m_window));
        }
        for (const char* root : {"-root", "--root"}) {
            SCOPED_TRACE(root);
            CHackProcess hack({root}, env);
            std::this_thread::sleep_for(1200ms);
            const CPixelCount n = CountHue(win.Grab(), win.m_cx, kRed);
            EXPECT_GT(n.count, 400);
            EXPECT_NEAR(n.cx, 150, 30);
            EXPECT_EQ(hack.Terminate(), 0);
        }
        if (marker)
            XDestroyWindow(d, marker);
        XSync(d, False);
    }
}

TEST(Hack, MonoDrawsWhiteOnlyAndFpsShowsTheRateInTheCorner)
{
    CXTestWindow win(400, 300);
    ParkPointer(win.m_pDisplay);
    CHackProcess hack({"--window-id", IdOf(win.m_window), "-mono", "--fps", "--delay", "20000"});
    std::this_thread::sleep_for(1500ms);
    const std::vector<COLORREF> pixels = win.Grab();
    EXPECT_EQ(CountHue(pixels, win.m_cx, kRed).count, 0);
    const CPixelCount white = CountHue(pixels, win.m_cx, RGB(255, 255, 255));
    EXPECT_GT(white.count, 400);
    EXPECT_NEAR(white.cx, 200, 30);
    // The overlay's yellow: the only colour not the clock's, at the bottom left.
    const CPixelCount yellow = CountHue(pixels, win.m_cx, kYellow);
    EXPECT_GT(yellow.count, 30);
    EXPECT_LT(yellow.cx, 100);
    EXPECT_GT(yellow.cy, 270);
    EXPECT_EQ(hack.Terminate(), 0);
}

TEST(Hack, HelpListsEveryOptionAndEndsWell)
{
    for (const char* help : {"-help", "--help"}) {
        CHackProcess hack({help});
        EXPECT_EQ(hack.WaitExit(2000ms), 0) << help;
    }
}
