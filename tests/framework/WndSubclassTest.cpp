#include <gtest/gtest.h>

#include "framework/WndSubclass.h"

namespace {

LRESULT CALLBACK OwnProcA(HWND h, UINT m, WPARAM w, LPARAM l) { return ::DefWindowProcA(h, m, w, l); }
LRESULT CALLBACK OwnProcW(HWND h, UINT m, WPARAM w, LPARAM l) { return ::DefWindowProcW(h, m, w, l); }

// Stands in front: answers WM_USER with 1, passes the rest on.
CWndSubclass* g_pSubclass = nullptr;
LRESULT Front(HWND h, UINT m, WPARAM w, LPARAM l, bool wide)
{
    return m == WM_USER ? 1 : g_pSubclass->CallOn(h, m, w, l, wide);
}
LRESULT CALLBACK FrontA(HWND h, UINT m, WPARAM w, LPARAM l) { return Front(h, m, w, l, false); }
LRESULT CALLBACK FrontW(HWND h, UINT m, WPARAM w, LPARAM l) { return Front(h, m, w, l, true); }

HWND CreateOwnWindow(bool unicode)
{
    static const bool registered = [] {
        WNDCLASSA a{};
        a.lpfnWndProc = OwnProcA;
        a.hInstance = ::GetModuleHandleA(nullptr);
        a.lpszClassName = "WndSubclassTestA";
        WNDCLASSW w{};
        w.lpfnWndProc = OwnProcW;
        w.hInstance = ::GetModuleHandleW(nullptr);
        w.lpszClassName = L"WndSubclassTestW";
        return ::RegisterClassA(&a) && ::RegisterClassW(&w);
    }();
    if (!registered)
        return nullptr;
    return unicode ? ::CreateWindowExW(0, L"WndSubclassTestW", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                       ::GetModuleHandleW(nullptr), nullptr)
                   : ::CreateWindowExA(0, "WndSubclassTestA", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                       ::GetModuleHandleA(nullptr), nullptr);
}

}  // namespace

TEST(WndSubclass, OursStandsInFrontInTheWindowsOwnFormAndTheOwnProcedureComesBack)
{
    for (bool unicode : {false, true}) {
        SCOPED_TRACE(unicode ? "Unicode window" : "narrow window");
        HWND h = CreateOwnWindow(unicode);
        ASSERT_TRUE(h);
        auto own = unicode ? ::GetWindowLongPtrW(h, GWLP_WNDPROC) : ::GetWindowLongPtrA(h, GWLP_WNDPROC);
        CWndSubclass subclass;
        g_pSubclass = &subclass;
        subclass.Install(h, FrontA, FrontW);
        // Put in the narrow form, a Unicode window would turn narrow and
        // pass its text through the code page.
        EXPECT_EQ(unicode, ::IsWindowUnicode(h) != FALSE);
        EXPECT_EQ(1, ::SendMessageW(h, WM_USER, 0, 0));
        // The rest reaches the window's own procedure; a Unicode one keeps
        // a text in any script whole.
        ASSERT_TRUE(::SetWindowTextW(h, L"\u0416\u4e2d"));
        wchar_t text[8] = {};
        ::GetWindowTextW(h, text, 8);
        if (unicode) {
            EXPECT_STREQ(L"\u0416\u4e2d", text);
        }

        subclass.Restore(h);
        EXPECT_EQ(own, unicode ? ::GetWindowLongPtrW(h, GWLP_WNDPROC) : ::GetWindowLongPtrA(h, GWLP_WNDPROC));
        EXPECT_EQ(unicode, ::IsWindowUnicode(h) != FALSE);
        EXPECT_EQ(0, ::SendMessageW(h, WM_USER, 0, 0));
        g_pSubclass = nullptr;
        ::DestroyWindow(h);
    }
}

TEST(WndSubclass, WithNoOwnProcedureMessagesGoToTheDefaultOne)
{
    HWND h = CreateOwnWindow(false);
    ASSERT_TRUE(h);
    CWndSubclass none;
    EXPECT_EQ(0, none.CallOn(h, WM_USER, 0, 0, false));
    ASSERT_EQ(TRUE, none.CallOn(h, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("def"), false));
    char text[8] = {};
    ::GetWindowTextA(h, text, 8);
    EXPECT_STREQ("def", text);
    none.Restore(h);  // nothing was replaced: the window keeps its own procedure
    EXPECT_EQ(reinterpret_cast<LONG_PTR>(OwnProcA), ::GetWindowLongPtrA(h, GWLP_WNDPROC));
    ::DestroyWindow(h);
}
