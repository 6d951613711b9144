#pragma once
#include <windows.h>

#include <functional>

// Dispatches this thread's messages for about ms milliseconds (or until
// done() holds, checked after every message and every 10 ms).
void PumpMessages(DWORD ms, const std::function<bool()>& done = nullptr);

// Messages handed on as the product's loops hand them: the pre-translation
// walk first, then the dialog keys of hDialog (when given), then dispatch.
struct DialogLoop {
    HWND hDialog = nullptr;
};
void PumpMessages(DWORD ms, DialogLoop loop, const std::function<bool()>& done = nullptr);
