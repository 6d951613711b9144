#pragma once
#include <windows.h>

class CWnd;

// Which object a window handle has: the one our procedure runs the window
// through, else a borrowing wrapper kept for a foreign window while it lives.
class CWndMap {
public:
    // Our object for the handle, or a borrowing wrapper for a foreign window.
    static CWnd* Find(HWND hWnd);
    // Our object for the handle, or null.
    static CWnd* FindPermanent(HWND hWnd);
};
