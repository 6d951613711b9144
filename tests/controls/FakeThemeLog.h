/*
 * Holds counts and the latest arguments of theme calls, written by the fake library's exports and
 * reached through FakeThemeGetLog.
 */
#pragma once
#include <windows.h>

// What the fake theme library saw.
struct FakeThemeLog {
    int opens = 0;
    int closes = 0;
    HANDLE closed[16] = {};
    HWND lastWindow = nullptr;
    WCHAR lastClasses[32] = {};
    HANDLE drawTheme = nullptr;
    int drawPart = 0;
    int drawState = 0;
    RECT drawRect{};
    bool drawClip = false;
};
