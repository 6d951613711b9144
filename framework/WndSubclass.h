#pragma once
#include <windows.h>

// A window's own procedure while ours stands in front of it, put in and back
// in the window's own form: a Unicode window keeps its messages in UTF-16,
// where a narrow procedure in between would pass its text through the code page.
class CWndSubclass {
public:
    // Puts ours in front of the window's procedure: the narrow one, or the
    // wide one for a Unicode window.
    void Install(HWND hWnd, WNDPROC pfnNarrow, WNDPROC pfnWide);
    // Puts the window's own procedure back (when one was replaced and the
    // window is still named), then forgets it.
    void Restore(HWND hWnd);
    // Forgets the old procedure: messages go on to the default one.
    void Forget();
    // Passes a message on to the old procedure, or to the default one, in the
    // form it came in.
    LRESULT CallOn(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam, bool bWide) const;

private:
    WNDPROC m_pfnSuper = nullptr;
    bool m_bUnicode = false;  // installed in the UTF-16 form
};
