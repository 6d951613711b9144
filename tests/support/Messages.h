#pragma once
#include <windows.h>

#include <functional>

// Dispatches this thread's messages for about ms milliseconds (or until
// done() holds, checked after every message and every 10 ms).
void PumpMessages(DWORD ms, const std::function<bool()>& done = nullptr);
