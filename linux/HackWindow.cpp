#include "linux/HackOptions.h"
#include "linux/HackWindow.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <strings.h>

#include <cstdio>

namespace {

std::string IdText(Window w)
{
    char text[24];
    std::snprintf(text, sizeof text, "0x%lx", static_cast<unsigned long>(w));
    return text;
}

struct VisualClass {
    const char* name;
    int cls;
};
constexpr VisualClass kClasses[] = {{"StaticGray", StaticGray}, {"GrayScale", GrayScale},
                                    {"StaticColor", StaticColor}, {"PseudoColor", PseudoColor},
                                    {"TrueColor", TrueColor},   {"DirectColor", DirectColor},
                                    {"gray", GrayScale},         {"mono", StaticGray},
                                    {"color", TrueColor}};

// The deepest visual of the screen that matches; false when none does.
bool FindVisual(Display* d, int screen, const std::string& name, XVisualInfo* out)
{
    XVisualInfo want{};
    want.screen = screen;
    long mask = VisualScreenMask;
    unsigned long id = 0;
    if (strcasecmp(name.c_str(), "best") == 0) {
        // any class: the deepest wins
    } else if (ParseWindowId(name.c_str(), &id)) {
        want.visualid = id;
        mask |= VisualIDMask;
    } else {
        bool known = false;
        for (const VisualClass& c : kClasses)
            if (strcasecmp(name.c_str(), c.name) == 0) {
                want.c_class = c.cls;
                known = true;
            }
        if (!known)
            return false;
        mask |= VisualClassMask;
    }
    int n = 0;
    XVisualInfo* list = XGetVisualInfo(d, mask, &want, &n);
    if (!list)
        return false;
    int best = -1;
    for (int i = 0; i < n; ++i)
        if (best < 0 || list[i].depth > list[best].depth)
            best = i;
    const bool found = best >= 0 && list[best].depth > 1;
    if (found)
        *out = list[best];
    XFree(list);
    return found;
}

}  // namespace

CHackWindow::~CHackWindow()
{
    if (m_bOwn && m_window)
        XDestroyWindow(m_pDisplay, m_window);
    if (m_colormap)
        XFreeColormap(m_pDisplay, m_colormap);
}

Window CHackWindow::VirtualRoot(Display* d, Window envWindow)
{
    if (envWindow)
        return envWindow;
    const Window root = DefaultRootWindow(d);
    const Atom vroot = XInternAtom(d, "__SWM_VROOT", False);
    Window rootReturn = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned n = 0;
    Window found = root;
    if (XQueryTree(d, root, &rootReturn, &parent, &children, &n)) {
        for (unsigned i = 0; i < n && found == root; ++i) {
            Atom type = None;
            int format = 0;
            unsigned long items = 0;
            unsigned long after = 0;
            unsigned char* data = nullptr;
            if (XGetWindowProperty(d, children[i], vroot, 0, 1, False, XA_WINDOW, &type, &format, &items, &after,
                                   &data) == Success &&
                type == XA_WINDOW && format == 32 && items == 1 && data) {
                const Window w = *reinterpret_cast<Window*>(data);
                if (w)
                    found = w;
            }
            if (data)
                XFree(data);
        }
        if (children)
            XFree(children);
    }
    return found;
}

Window CHackWindow::CreateOwn(const CHackPlace& place, std::vector<std::string>* pWarnings)
{
    const int screen = DefaultScreen(m_pDisplay);
    Visual* visual = DefaultVisual(m_pDisplay, screen);
    int depth = DefaultDepth(m_pDisplay, screen);
    if (strcasecmp(place.visual.c_str(), "default") != 0) {
        XVisualInfo info{};
        if (FindVisual(m_pDisplay, screen, place.visual, &info)) {
            visual = info.visual;
            depth = info.depth;
        } else if (pWarnings) {
            pWarnings->push_back("no visual \"" + place.visual + "\" on this screen: using the default");
        }
    }
    XSetWindowAttributes attributes{};
    unsigned long mask = CWBackPixel | CWBorderPixel;
    if (visual != DefaultVisual(m_pDisplay, screen) || place.install) {
        m_colormap = XCreateColormap(m_pDisplay, RootWindow(m_pDisplay, screen), visual, AllocNone);
        attributes.colormap = m_colormap;
        mask |= CWColormap;
    }
    XColor black{};
    black.flags = DoRed | DoGreen | DoBlue;
    attributes.background_pixel = m_colormap && XAllocColor(m_pDisplay, m_colormap, &black)
                                      ? black.pixel
                                      : BlackPixel(m_pDisplay, screen);
    attributes.border_pixel = attributes.background_pixel;
    const Window w = XCreateWindow(m_pDisplay, RootWindow(m_pDisplay, screen), 0, 0, 800, 600, 0, depth,
                                   InputOutput, visual, mask, &attributes);
    XStoreName(m_pDisplay, w, "zanthic");
    XMapWindow(m_pDisplay, w);
    if (place.install && m_colormap)
        XInstallColormap(m_pDisplay, m_colormap);
    return w;
}

bool CHackWindow::Choose(const CHackPlace& place, const char* pEnvWindow, std::string* pError,
                         std::vector<std::string>* pWarnings)
{
    // XScreenSaver's window matters only where no other is asked for.
    unsigned long env = 0;
    const bool envUsed = !place.window && !place.ownWindow && pEnvWindow;
    if (envUsed && !ParseWindowId(pEnvWindow, &env)) {
        *pError = std::string("XSCREENSAVER_WINDOW=\"") + pEnvWindow + "\" is no window id";
        return false;
    }
    if (place.window)
        m_window = place.window;
    else if (place.ownWindow)
        m_window = 0;
    else if (place.root)
        m_window = VirtualRoot(m_pDisplay, env);
    else
        m_window = env;
    if (!m_window) {
        m_window = CreateOwn(place, pWarnings);
        m_bOwn = true;
    }
    XWindowAttributes wa{};
    if (!m_window || !XGetWindowAttributes(m_pDisplay, m_window, &wa)) {
        *pError = "cannot draw in window " + IdText(m_window) + ": there is no such window";
        return false;
    }
    return true;
}
