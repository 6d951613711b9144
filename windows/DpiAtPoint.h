#pragma once
#include <windows.h>

#include "base/Types.h"

class CWnd;

// The DPI of the monitor under a point of a window, asked anew only when the
// point moves or the displays changed: each look-up of a monitor costs calls
// to the Wine server, and the clock asks every frame.
class CDpiAtPoint {
public:
    // The point in the window's client coordinates.
    UINT Get(const CWnd& wnd, CPoint ptClient) const;
    // The displays changed: the next question is answered anew.
    void Forget() { m_nDpi = 0; }

    // The DPI of the monitor nearest a screen point, through the seam (so
    // the tests give each monitor a DPI of its own).
    static UINT OfScreenPoint(POINT ptScreen);

private:
    mutable CPoint m_pt;
    mutable UINT m_nDpi = 0;  // none: not asked since the last change
};
