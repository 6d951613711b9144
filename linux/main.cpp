// zanthic: the clock as a screen-saver hack for X11.
#include "linux/HackOptions.h"

#include <X11/Xlib.h>
#include <unistd.h>

#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "linux/ClockHack.h"
#include "linux/HackWindow.h"
#include "settings/ClockSettings.h"

namespace {

// The handler does nothing but set this flag, as little else is allowed inside a signal handler;
// volatile makes the running loop read it afresh.
volatile std::sig_atomic_t g_bStop = 0;

void OnSignal(int) { g_bStop = 1; }

// X errors come asynchronously: the first is kept, and it ends the frames.
XErrorEvent g_error{};
bool g_bError = false;

int RecordError(Display*, XErrorEvent* pEvent)
{
    if (!g_bError) {
        g_error = *pEvent;
        g_bError = true;
    }
    g_bStop = 1;
    return 0;
}

int LostDisplay(Display*)
{
    static const char text[] = "zanthic: lost the connection to the X display\n";
    (void)!write(2, text, sizeof text - 1);
    _exit(1);
}

const char* DisplayName(int argc, char** argv)
{
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "-display") == 0 || std::strcmp(argv[i], "--display") == 0)
            return argv[i + 1];
    return nullptr;
}

bool WantsSync(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "-sync") == 0 || std::strcmp(argv[i], "--sync") == 0)
            return true;
    return false;
}

// The window went away under the hack: the end XScreenSaver or a window
// manager chose, not a fault.
bool WindowGone(Window window)
{
    return g_bError && (g_error.error_code == BadWindow || g_error.error_code == BadDrawable) &&
           g_error.resourceid == window;
}

int Fail(const std::string& message)
{
    std::fprintf(stderr, "zanthic: %s\n", message.c_str());
    return 1;
}

std::string ErrorText(Display* pDisplay)
{
    char text[256] = "";
    XGetErrorText(pDisplay, g_error.error_code, text, sizeof text);
    char where[96];
    std::snprintf(where, sizeof where, " (request %d, resource 0x%lx)", g_error.request_code,
                  static_cast<unsigned long>(g_error.resourceid));
    return std::string("X error: ") + text + where;
}

int RunHack(Display* pDisplay, int argc, char** argv)
{
    CClockSettings settings;
    CHackPlace place;
    std::string error;
    std::vector<std::string> warnings;
    const bool parsed = ParseHackOptions(pDisplay, argc, argv, settings, place, &error, &warnings);
    for (const std::string& w : warnings)
        std::fprintf(stderr, "zanthic: %s\n", w.c_str());
    if (!parsed)
        return Fail(error + " (zanthic -help lists the options)");
    if (place.mono)
        settings.m_crFace = settings.m_crDate = settings.m_crSecondHand = RGB(255, 255, 255);

    CHackWindow window(pDisplay);
    warnings.clear();
    const bool chosen = window.Choose(place, std::getenv("XSCREENSAVER_WINDOW"), &error, &warnings);
    for (const std::string& w : warnings)
        std::fprintf(stderr, "zanthic: %s\n", w.c_str());
    if (!chosen)
        return Fail(error);

    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);

    bool ready = false;
    {
        CClockHack hack(pDisplay, window.Get(), settings);
        hack.SetDelay(place.delayUs);
        hack.ShowFps(place.fps);
        if (window.IsOwn()) {
            hack.m_atomDelete = XInternAtom(pDisplay, "WM_DELETE_WINDOW", False);
            XSetWMProtocols(pDisplay, window.Get(), &hack.m_atomDelete, 1);
        }
        XSync(pDisplay, False);
        ready = hack.IsReady() && !g_bError;
        if (ready)
            hack.Run(&g_bStop);
        XSync(pDisplay, False);
    }
    if (!ready && (!g_bError || WindowGone(window.Get())))
        return Fail("cannot draw in the window: it went away or cannot be read");
    if (g_bError && !WindowGone(window.Get()))
        return Fail(ErrorText(pDisplay));
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    // The date in the user's words, when asked; numbers stay in the C form.
    std::setlocale(LC_CTYPE, "");
    std::setlocale(LC_TIME, "");
    if (WantsHelp(argc, argv)) {
        std::fputs(HackUsage().c_str(), stdout);
        return 0;
    }
    Display* pDisplay = XOpenDisplay(DisplayName(argc, argv));
    if (!pDisplay) {
        const char* name = DisplayName(argc, argv);
        std::fprintf(stderr, "zanthic: cannot open display \"%s\"\n", name ? name : XDisplayName(nullptr));
        return 1;
    }
    XSetErrorHandler(RecordError);
    XSetIOErrorHandler(LostDisplay);
    if (WantsSync(argc, argv))
        XSynchronize(pDisplay, True);
    const int status = RunHack(pDisplay, argc, argv);
    XCloseDisplay(pDisplay);
    return status;
}
