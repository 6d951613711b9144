#include "framework/WndClass.h"

#include <cstdio>
#include <set>
#include <string>

#include "framework/Module.h"
#include "framework/WndProc.h"

const char* AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground, HICON hIcon)
{
    static std::set<std::string> names;
    char name[96];
    std::snprintf(name, sizeof name, "Wnd:%x:%p:%p:%p", nClassStyle, static_cast<void*>(hCursor),
                  static_cast<void*>(hbrBackground), static_cast<void*>(hIcon));
    auto [it, added] = names.insert(name);
    if (added) {
        WNDCLASSA wc{};
        wc.style = nClassStyle;
        wc.lpfnWndProc = CWndProc::Narrow;
        wc.hInstance = AfxGetInstanceHandle();
        wc.hIcon = hIcon;
        wc.hCursor = hCursor;
        wc.hbrBackground = hbrBackground;
        wc.lpszClassName = it->c_str();
        if (!::RegisterClassA(&wc) && ::GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
            names.erase(it);
            return "";
        }
    }
    return it->c_str();
}
