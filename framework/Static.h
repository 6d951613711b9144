/*
 * Wraps the system's STATIC control; the icon methods are messages to its window, so Create comes
 * first.
 */
#pragma once
#include "framework/Wnd.h"

class CStatic : public CWnd {
public:
    BOOL Create(const char* lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID = 0xFFFF)
    {
        return CreateEx(0, "STATIC", lpszText, dwStyle, rect, pParentWnd, nID);
    }
    /* Returns the icon the control held before, or null if none. */
    HICON SetIcon(HICON hIcon) { return reinterpret_cast<HICON>(SendMessage(STM_SETICON, (WPARAM)hIcon)); }
    HICON GetIcon() const { return reinterpret_cast<HICON>(SendMessage(STM_GETICON)); }
};
