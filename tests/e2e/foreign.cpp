// Another program of the same user acting on the saver's windows, as any may.
//   foreign window                        the saver's full-screen window: "window <hwnd> rect=<l>,<t>,<r>,<b>
//                                         vscreen=<l>,<t>,<r>,<b> visible=<0|1> iconic=<0|1>"
//   foreign post <hwnd> <msg> <w> <l> [n] posts the message n times (numbers in C notation)
//   foreign send <hwnd> <msg> <w> <l>     sends it (waiting at most 2 s for the answer)
//   foreign quit <hwnd>                   posts WM_QUIT to the window's thread
//   foreign flood <hwnd> <ms>             posts WM_CLOSE for ms milliseconds: "posted <count>"
//   foreign suspend <hwnd>                suspends the thread that owns the window
//   foreign display <w> <h>               changes the display size
//   foreign displaychanged                tells every top-level window that the displays changed,
//                                         as Windows does when a monitor comes, goes or changes
//                                         (Wine 8 does so only when a program changes a mode)
//   foreign desktop                       the desktop window's handle, decimal
//   foreign uncover <hwnd> <how>          acts on the window directly (hide, hide-async, minimize, move,
//                                         size, bottom, notopmost, redraw-off, above), then prints its state
//                                         at once and 60 ms (a frame) later: "now <state> later <state>"
//                                         with state "covering", or what is wrong
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

unsigned long long Number(const char* text) { return std::strtoull(text, nullptr, 0); }
HWND Handle(const char* text) { return reinterpret_cast<HWND>(static_cast<INT_PTR>(std::strtoll(text, nullptr, 0))); }

int Window()
{
    HWND h = ::FindWindowA(nullptr, "Zanthic Screen Saver");
    if (!h)
        return 1;
    RECT rc{};
    ::GetWindowRect(h, &rc);
    int vl = ::GetSystemMetrics(SM_XVIRTUALSCREEN), vt = ::GetSystemMetrics(SM_YVIRTUALSCREEN);
    std::printf("window %lld rect=%ld,%ld,%ld,%ld vscreen=%d,%d,%d,%d visible=%d iconic=%d\n",
                static_cast<long long>(reinterpret_cast<INT_PTR>(h)), rc.left, rc.top, rc.right, rc.bottom, vl, vt,
                vl + ::GetSystemMetrics(SM_CXVIRTUALSCREEN), vt + ::GetSystemMetrics(SM_CYVIRTUALSCREEN),
                ::IsWindowVisible(h) ? 1 : 0, ::IsIconic(h) ? 1 : 0);
    return 0;
}

int Post(HWND h, UINT msg, WPARAM w, LPARAM l, unsigned n)
{
    for (unsigned i = 0; i < n; ++i)
        if (!::PostMessageA(h, msg, w, l))
            return 1;
    return 0;
}

int Flood(HWND h, DWORD ms)
{
    DWORD start = ::GetTickCount();
    unsigned long count = 0;
    while (::GetTickCount() - start < ms)
        if (::PostMessageA(h, WM_CLOSE, 0, 0))
            ++count;
    std::printf("posted %lu\n", count);
    return count ? 0 : 1;
}

int Suspend(HWND h)
{
    DWORD tid = ::GetWindowThreadProcessId(h, nullptr);
    HANDLE thread = ::OpenThread(THREAD_SUSPEND_RESUME, FALSE, tid);
    if (!thread)
        return 1;
    DWORD r = ::SuspendThread(thread);
    ::CloseHandle(thread);
    return r == static_cast<DWORD>(-1) ? 1 : 0;
}

int Display(int w, int h)
{
    DEVMODEA mode{};
    mode.dmSize = sizeof mode;
    mode.dmPelsWidth = static_cast<DWORD>(w);
    mode.dmPelsHeight = static_cast<DWORD>(h);
    mode.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT;
    LONG r = ::ChangeDisplaySettingsA(&mode, 0);
    std::printf("display %ld\n", r);
    return r == DISP_CHANGE_SUCCESSFUL ? 0 : 1;
}

// What keeps the window from covering the virtual screen, shown and on top
// of every window, or "covering".
std::string CoverState(HWND h)
{
    std::string wrong;
    RECT rc{};
    ::GetWindowRect(h, &rc);
    int vl = ::GetSystemMetrics(SM_XVIRTUALSCREEN), vt = ::GetSystemMetrics(SM_YVIRTUALSCREEN);
    if (rc.left != vl || rc.top != vt || rc.right != vl + ::GetSystemMetrics(SM_CXVIRTUALSCREEN) ||
        rc.bottom != vt + ::GetSystemMetrics(SM_CYVIRTUALSCREEN))
        wrong += "moved,";
    if (!::IsWindowVisible(h))
        wrong += "hidden,";
    if (::IsIconic(h))
        wrong += "minimised,";
    if (!(::GetWindowLongA(h, GWL_EXSTYLE) & WS_EX_TOPMOST))
        wrong += "not-topmost,";
    for (HWND w = ::GetWindow(h, GW_HWNDPREV); w; w = ::GetWindow(w, GW_HWNDPREV))
        if (::IsWindowVisible(w)) {
            wrong += "under-another,";
            break;
        }
    return wrong.empty() ? "covering" : wrong;
}

// A small top-most window of this program over the saver, never activated.
HWND Above(HWND saver)
{
    WNDCLASSA wc{};
    wc.lpfnWndProc = ::DefWindowProcA;
    wc.hInstance = ::GetModuleHandleA(nullptr);
    wc.hbrBackground = static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH));
    wc.lpszClassName = "ForeignAbove";
    ::RegisterClassA(&wc);
    HWND w = ::CreateWindowExA(WS_EX_TOPMOST | WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW, wc.lpszClassName, "above", WS_POPUP,
                               100, 100, 300, 200, nullptr, nullptr, wc.hInstance, nullptr);
    if (w)
        ::SetWindowPos(w, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    (void)saver;
    return w;
}

int Uncover(HWND h, const char* how)
{
    constexpr UINT kFlags = SWP_NOACTIVATE;
    BOOL done = TRUE;
    HWND above = nullptr;
    if (!std::strcmp(how, "hide"))
        ::ShowWindow(h, SW_HIDE);
    else if (!std::strcmp(how, "hide-async"))
        done = ::ShowWindowAsync(h, SW_HIDE);
    else if (!std::strcmp(how, "minimize"))
        ::ShowWindow(h, SW_MINIMIZE);
    else if (!std::strcmp(how, "move"))
        done = ::SetWindowPos(h, nullptr, 300, 200, 0, 0, kFlags | SWP_NOSIZE | SWP_NOZORDER);
    else if (!std::strcmp(how, "size"))
        done = ::SetWindowPos(h, nullptr, 0, 0, 200, 100, kFlags | SWP_NOMOVE | SWP_NOZORDER);
    else if (!std::strcmp(how, "bottom"))
        done = ::SetWindowPos(h, HWND_BOTTOM, 0, 0, 0, 0, kFlags | SWP_NOMOVE | SWP_NOSIZE);
    else if (!std::strcmp(how, "notopmost"))
        done = ::SetWindowPos(h, HWND_NOTOPMOST, 0, 0, 0, 0, kFlags | SWP_NOMOVE | SWP_NOSIZE);
    else if (!std::strcmp(how, "redraw-off"))
        ::SendMessageA(h, WM_SETREDRAW, 0, 0);
    else if (!std::strcmp(how, "above"))
        done = (above = Above(h)) != nullptr;
    else
        return 2;
    if (!done)
        return 1;
    std::string now = CoverState(h);
    // A frame later, with this program's own window still there.
    for (DWORD start = ::GetTickCount(); ::GetTickCount() - start < 60;) {
        MSG msg;
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            ::DispatchMessageA(&msg);
        ::Sleep(5);
    }
    std::printf("now %s later %s\n", now.c_str(), CoverState(h).c_str());
    if (above)
        ::DestroyWindow(above);
    return 0;
}

int DisplayChanged()
{
    HDC screen = ::GetDC(nullptr);
    WPARAM bits = static_cast<WPARAM>(::GetDeviceCaps(screen, BITSPIXEL));
    ::ReleaseDC(nullptr, screen);
    LPARAM size = MAKELPARAM(::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
    DWORD_PTR result = 0;
    return ::SendMessageTimeoutA(HWND_BROADCAST, WM_DISPLAYCHANGE, bits, size, SMTO_ABORTIFHUNG, 2000, &result) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc >= 2 && !std::strcmp(argv[1], "window"))
        return Window();
    if (argc >= 6 && !std::strcmp(argv[1], "post"))
        return Post(Handle(argv[2]), static_cast<UINT>(Number(argv[3])), static_cast<WPARAM>(Number(argv[4])),
                    static_cast<LPARAM>(Number(argv[5])), argc > 6 ? static_cast<unsigned>(Number(argv[6])) : 1);
    if (argc >= 6 && !std::strcmp(argv[1], "send")) {
        DWORD_PTR result = 0;
        return ::SendMessageTimeoutA(Handle(argv[2]), static_cast<UINT>(Number(argv[3])),
                                     static_cast<WPARAM>(Number(argv[4])), static_cast<LPARAM>(Number(argv[5])),
                                     SMTO_NORMAL, 2000, &result)
                   ? 0
                   : 1;
    }
    if (argc >= 3 && !std::strcmp(argv[1], "quit"))
        return ::PostThreadMessageA(::GetWindowThreadProcessId(Handle(argv[2]), nullptr), WM_QUIT, 0, 0) ? 0 : 1;
    if (argc >= 4 && !std::strcmp(argv[1], "flood"))
        return Flood(Handle(argv[2]), static_cast<DWORD>(Number(argv[3])));
    if (argc >= 3 && !std::strcmp(argv[1], "suspend"))
        return Suspend(Handle(argv[2]));
    if (argc >= 2 && !std::strcmp(argv[1], "desktop"))
        return std::printf("%lld\n", static_cast<long long>(reinterpret_cast<INT_PTR>(::GetDesktopWindow()))) > 0 ? 0
                                                                                                                  : 1;
    if (argc >= 4 && !std::strcmp(argv[1], "uncover"))
        return Uncover(Handle(argv[2]), argv[3]);
    if (argc >= 4 && !std::strcmp(argv[1], "display"))
        return Display(std::atoi(argv[2]), std::atoi(argv[3]));
    if (argc >= 2 && !std::strcmp(argv[1], "displaychanged"))
        return DisplayChanged();
    return 2;
}
