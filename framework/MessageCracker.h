#pragma once
#include <windows.h>

class CWnd;

// Cracks a window message into the CWnd handler that takes it; a child's
// notification is first offered to the child's own object.
class CMessageCracker {
public:
    // The notification came from a child of ours whose object handled it
    // (OnChildNotify); *pResult is the answer.
    static bool Reflect(CWnd& wnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    // The handler's answer, or Default's for a message no handler takes.
    static LRESULT Crack(CWnd& wnd, UINT message, WPARAM wParam, LPARAM lParam);

private:
    // Our object for the child a notification comes from, or null.
    static CWnd* ReflectTarget(UINT message, WPARAM wParam, LPARAM lParam);
};
