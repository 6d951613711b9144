#pragma once
#include <windows.h>

// Wakes the thread that made it whenever the user types or moves the mouse,
// whichever window has the focus: a message-only window of that thread
// takes the keyboard's and the mouse's raw input. Where the system has no
// raw input (before XP) Start fails and the thread has to look for itself.
class CInputSignal {
public:
    CInputSignal() = default;
    CInputSignal(const CInputSignal&) = delete;
    CInputSignal& operator=(const CInputSignal&) = delete;
    ~CInputSignal() { Stop(); }

    // On the thread to wake; true when input will wake it.
    bool Start();
    void Stop();
    // Hands what reached the thread's queue to its windows.
    static void Drain();

private:
    HWND m_hWnd = nullptr;
    bool m_bRegistered = false;
};
