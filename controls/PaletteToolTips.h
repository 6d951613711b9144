#pragma once
#include <windows.h>

class CPaletteLayout;

// The tooltip window that names each colour cell under the pointer; destroyed with this.
class CPaletteToolTips {
public:
    CPaletteToolTips() = default;
    CPaletteToolTips(const CPaletteToolTips&) = delete;
    CPaletteToolTips& operator=(const CPaletteToolTips&) = delete;
    ~CPaletteToolTips();

    // One tool per cell of the layout on hOwner, named after its colour.
    void Create(HWND hOwner, const CPaletteLayout& layout);
    // Shows the mouse message to the tooltips, which time their showing by it.
    void Relay(MSG* pMsg);
    HWND Handle() const { return m_hWnd; }

private:
    HWND m_hWnd = nullptr;
};
