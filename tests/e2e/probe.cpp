// Looks at and acts on Windows-side things the end-to-end scripts cannot
// reach from outside (Wine's child windows have no X window of their own).
//   probe children <hwnd>             "client <w> <h> pid=<pid>", then one line per direct child:
//                                     "child <hwnd> pid=<pid> visible=<0|1> style=<hex>
//                                      rect=<l>,<t>,<r>,<b> class=<name> text=<text>"
//                                     (rectangle in the parent's client coordinates)
//   probe find <title>                the handle of the top-level window with that title (exit 1: none)
//   probe close <hwnd>                posts WM_CLOSE; the default handling destroys the window
//   probe window <hwnd>|<caption>     "window <hwnd> pid=<pid> owner=<hwnd> enabled=<0|1> visible=<0|1>
//                                     rect=<l>,<t>,<r>,<b>" (screen), for a handle or a shown
//                                     top-level window with exactly that caption (exit 1: none)
//   probe item <hwnd> <id>            the same line for the dialog control with that id
//   probe run <ms> <program> [args]   starts the program and waits at most ms for it:
//                                     "exited <code> <elapsed ms>" (exit 0) or "running" (exit 1,
//                                     the program is then terminated)
//   probe monitors                    one line per monitor as the system enumerates them:
//                                     "monitor <l>,<t>,<r>,<b> primary=<0|1>" (screen coordinates)
//   probe -u <command> ...            the same, texts read and written in UTF-8 (a caption given as
//                                     well), whatever the ANSI code page cannot hold
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "framework/ScopedHandle.h"

namespace {

bool g_utf8 = false;

std::string Utf8(const wchar_t* text)
{
    int n = ::WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string out(n > 0 ? n : 1, '\0');
    if (n > 0)
        ::WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), n, nullptr, nullptr);
    out.resize(std::strlen(out.c_str()));
    return out;
}

// The window's text as the probe prints it: the ANSI code page, or UTF-8.
std::string TextOf(HWND hWnd)
{
    if (g_utf8) {
        wchar_t text[256] = L"";
        ::GetWindowTextW(hWnd, text, 256);
        return Utf8(text);
    }
    char text[256] = "";
    ::GetWindowTextA(hWnd, text, sizeof text);
    return text;
}

HWND ParseHandle(const char* text) { return reinterpret_cast<HWND>(static_cast<INT_PTR>(std::atoll(text))); }

BOOL CALLBACK ReportChild(HWND child, LPARAM parentParam)
{
    HWND parent = reinterpret_cast<HWND>(parentParam);
    if (::GetParent(child) != parent)
        return TRUE;  // direct children only
    char cls[256] = "";
    ::GetClassNameA(child, cls, sizeof cls);
    std::string text = TextOf(child);
    RECT rc{};
    ::GetWindowRect(child, &rc);
    ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rc), 2);
    DWORD pid = 0;
    ::GetWindowThreadProcessId(child, &pid);
    std::printf("child %lld pid=%lu visible=%d style=%08lx rect=%ld,%ld,%ld,%ld class=%s text=%s\n",
                static_cast<long long>(reinterpret_cast<INT_PTR>(child)), pid, ::IsWindowVisible(child) ? 1 : 0,
                static_cast<unsigned long>(::GetWindowLongA(child, GWL_STYLE)), rc.left, rc.top, rc.right, rc.bottom,
                cls, text.c_str());
    return TRUE;
}

int Children(HWND parent)
{
    if (!::IsWindow(parent))
        return 1;
    RECT rc{};
    ::GetClientRect(parent, &rc);
    DWORD pid = 0;
    ::GetWindowThreadProcessId(parent, &pid);
    std::printf("client %ld %ld pid=%lu\n", rc.right, rc.bottom, pid);
    ::EnumChildWindows(parent, ReportChild, reinterpret_cast<LPARAM>(parent));
    return 0;
}

int Describe(HWND hWnd)
{
    if (!::IsWindow(hWnd))
        return 1;
    RECT rc{};
    ::GetWindowRect(hWnd, &rc);
    DWORD pid = 0;
    ::GetWindowThreadProcessId(hWnd, &pid);
    std::printf("window %lld pid=%lu owner=%lld enabled=%d visible=%d rect=%ld,%ld,%ld,%ld\n",
                static_cast<long long>(reinterpret_cast<INT_PTR>(hWnd)), pid,
                static_cast<long long>(reinterpret_cast<INT_PTR>(::GetWindow(hWnd, GW_OWNER))),
                ::IsWindowEnabled(hWnd) ? 1 : 0, ::IsWindowVisible(hWnd) ? 1 : 0, rc.left, rc.top, rc.right, rc.bottom);
    return 0;
}

struct CaptionSearch {
    const char* caption;
    HWND found;
};

BOOL CALLBACK MatchCaption(HWND hWnd, LPARAM param)
{
    auto* search = reinterpret_cast<CaptionSearch*>(param);
    if (::IsWindowVisible(hWnd) && TextOf(hWnd) == search->caption) {
        search->found = hWnd;
        return FALSE;
    }
    return TRUE;
}

int Window(const char* which)
{
    char* end = nullptr;
    long long n = std::strtoll(which, &end, 10);
    if (end && *end == '\0' && end != which)
        return Describe(reinterpret_cast<HWND>(static_cast<INT_PTR>(n)));
    CaptionSearch search{which, nullptr};
    ::EnumWindows(MatchCaption, reinterpret_cast<LPARAM>(&search));
    return search.found ? Describe(search.found) : 1;
}

int Run(DWORD ms, int argc, char** argv)
{
    std::string cmd;
    for (int i = 0; i < argc; ++i) {
        if (i)
            cmd += ' ';
        cmd += '"';
        cmd += argv[i];
        cmd += '"';
    }
    STARTUPINFOA si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    DWORD start = ::GetTickCount();
    if (!::CreateProcessA(nullptr, cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
        std::printf("cannot start\n");
        return 2;
    }
    CKernelHandle process(pi.hProcess), thread(pi.hThread);
    DWORD wait = ::WaitForSingleObject(pi.hProcess, ms);
    int rc = 0;
    if (wait == WAIT_OBJECT_0) {
        DWORD code = 0;
        ::GetExitCodeProcess(pi.hProcess, &code);
        std::printf("exited %lu %lu\n", code, ::GetTickCount() - start);
    } else {
        std::printf("running\n");
        ::TerminateProcess(pi.hProcess, 1);
        rc = 1;
    }
    return rc;
}

BOOL CALLBACK ReportMonitor(HMONITOR hMonitor, HDC, LPRECT, LPARAM)
{
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (::GetMonitorInfoA(hMonitor, &info))
        std::printf("monitor %ld,%ld,%ld,%ld primary=%d\n", info.rcMonitor.left, info.rcMonitor.top,
                    info.rcMonitor.right, info.rcMonitor.bottom, (info.dwFlags & MONITORINFOF_PRIMARY) ? 1 : 0);
    return TRUE;
}

}  // namespace

int main(int argc, char** argv)
{
    // With -u, the arguments again from the wide command line: the ANSI
    // ones have lost what the code page cannot hold.
    std::vector<std::string> args;
    std::vector<char*> utf8Argv;
    if (argc >= 2 && !std::strcmp(argv[1], "-u")) {
        g_utf8 = true;
        int wargc = 0;
        LPWSTR* wargv = ::CommandLineToArgvW(::GetCommandLineW(), &wargc);
        for (int i = 0; wargv && i < wargc; ++i)
            if (i != 1)
                args.push_back(Utf8(wargv[i]));
        ::LocalFree(wargv);
        if (static_cast<int>(args.size()) != argc - 1)
            return 2;
        for (auto& arg : args)
            utf8Argv.push_back(arg.data());
        utf8Argv.push_back(nullptr);
        argc = static_cast<int>(args.size());
        argv = utf8Argv.data();
    }
    if (argc >= 3 && !std::strcmp(argv[1], "children"))
        return Children(ParseHandle(argv[2]));
    if (argc >= 3 && !std::strcmp(argv[1], "find")) {
        HWND found = ::FindWindowA(nullptr, argv[2]);
        if (found)
            std::printf("%lld\n", static_cast<long long>(reinterpret_cast<INT_PTR>(found)));
        return found ? 0 : 1;
    }
    if (argc >= 3 && !std::strcmp(argv[1], "close"))
        return ::PostMessageA(ParseHandle(argv[2]), WM_CLOSE, 0, 0) ? 0 : 1;
    if (argc >= 3 && !std::strcmp(argv[1], "window"))
        return Window(argv[2]);
    if (argc >= 4 && !std::strcmp(argv[1], "item"))
        return Describe(::GetDlgItem(ParseHandle(argv[2]), std::atoi(argv[3])));
    if (argc >= 4 && !std::strcmp(argv[1], "run"))
        return Run(static_cast<DWORD>(std::strtoul(argv[2], nullptr, 10)), argc - 3, argv + 3);
    if (argc >= 2 && !std::strcmp(argv[1], "monitors"))
        return ::EnumDisplayMonitors(nullptr, nullptr, ReportMonitor, 0) ? 0 : 1;
    return 2;
}
