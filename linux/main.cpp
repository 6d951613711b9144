// zanthic: the clock as a screen-saver hack for X11.
#include <X11/Xlib.h>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "linux/ClockHack.h"
#include "linux/HackOptions.h"
#include "settings/ClockSettings.h"

namespace {

// The handler does nothing but set this flag, as little else is allowed inside a signal handler;
// volatile makes the running loop read it afresh.
volatile std::sig_atomic_t g_bStop = 0;

void OnSignal(int) { g_bStop = 1; }

// A window that goes away under the hack ends it through the next failed
// request, not through Xlib's default handler, which exits at once.
int IgnoreError(Display*, XErrorEvent*) { return 0; }

// Looks for the display ahead of ParseHackOptions, which itself needs an open connection. The
// first match wins, and null lets Xlib fall back to the DISPLAY variable.
const char* DisplayName(int argc, char** argv)
{
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "-display") == 0)
            return argv[i + 1];
    return nullptr;
}

}  // namespace

int main(int argc, char** argv)
{
    Display* pDisplay = XOpenDisplay(DisplayName(argc, argv));
    if (!pDisplay) {
        std::fprintf(stderr, "zanthic: cannot open display\n");
        return 1;
    }
    XSetErrorHandler(IgnoreError);
    CClockSettings settings;
    CHackPlace place;
    // XScreenSaver names its window in the environment; a switch overrides it.
    if (const char* id = std::getenv("XSCREENSAVER_WINDOW"))
        place.window = static_cast<Window>(std::strtoul(id, nullptr, 0));
    std::string error;
    if (!ParseHackOptions(pDisplay, argc, argv, settings, place, &error)) {
        std::fprintf(stderr, "zanthic: unknown or incomplete option \"%s\"\n%s", error.c_str(), HackUsage().c_str());
        XCloseDisplay(pDisplay);
        return 1;
    }

    struct sigaction action {};
    // The flags stay zero, without SA_RESTART, so a signal can interrupt a blocking wait.
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);

    // The root window wins over a given id. An id of 0 means that none was named, and the hack
    // then opens a window of its own.
    Window window = place.root ? DefaultRootWindow(pDisplay) : place.window;
    Window own = 0;
    if (!window) {
        const int screen = DefaultScreen(pDisplay);
        own = XCreateSimpleWindow(pDisplay, RootWindow(pDisplay, screen), 0, 0, 800, 600, 0,
                                  BlackPixel(pDisplay, screen), BlackPixel(pDisplay, screen));
        XStoreName(pDisplay, own, "zanthic");
        XMapWindow(pDisplay, own);
        window = own;
    }
    {
        // The inner scope destroys the hack while its window and connection still exist.
        CClockHack hack(pDisplay, window, settings);
        if (own) {
            // Only a window made here takes part in the close protocol: the window manager then
            // sends a message instead of cutting the connection.
            hack.m_atomDelete = XInternAtom(pDisplay, "WM_DELETE_WINDOW", False);
            XSetWMProtocols(pDisplay, own, &hack.m_atomDelete, 1);
        }
        hack.Run(&g_bStop);
        XSync(pDisplay, False);
    }
    if (own)
        XDestroyWindow(pDisplay, own);
    XCloseDisplay(pDisplay);
    return 0;
}
