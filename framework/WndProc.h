#pragma once
#include <windows.h>

class CWnd;

// Our window procedure: it finds the object linked to the window (or links
// the one being created), runs its WindowProc with nothing unwinding into the
// system, keeps the message for Default, and ends the object after WM_NCDESTROY.
class CWndProc {
public:
    static LRESULT CALLBACK Narrow(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
    // The same for a Unicode window subclassed in its own form.
    static LRESULT CALLBACK Wide(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

    // The object linked to a window that runs our procedure, or null.
    static CWnd* ObjectOf(HWND hWnd);
    static void Link(HWND hWnd, CWnd* pWnd);
    static void Unlink(HWND hWnd);

    // The next window of our class created on this thread is linked to pWnd
    // at its first message. Returns the object it was waiting for before.
    static CWnd* BeginCreation(CWnd* pWnd);
    // Puts back the one before; true when our procedure took pWnd meanwhile.
    static bool EndCreation(CWnd* pWnd, CWnd* pPrevious);

    // The message being handled, for Default; nested dispatch saves and restores it.
    struct Message {
        HWND hWnd = nullptr;
        UINT message = 0;
        WPARAM wParam = 0;
        LPARAM lParam = 0;
        bool bWide = false;  // came through the UTF-16 procedure of a Unicode window
    };
    static const Message& Current();

private:
    static LRESULT Dispatch(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam, bool bWide);
    static void OnNcDestroyed(CWnd& wnd);
    static void EndAfterDestroy(CWnd& wnd);
};

// The application's part in the end of one of our windows, told once the
// object is unlinked and before its PostNcDestroy: the main window's end ends
// the message loop. The application object defines it (WinApp.cpp).
void AfxWndEnded(CWnd* pWnd);
