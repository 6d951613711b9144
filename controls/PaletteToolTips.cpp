#include "controls/PaletteToolTips.h"

#include <commctrl.h>

#include "controls/ColourTable.h"
#include "controls/PaletteLayout.h"
#include "framework/WinApp.h"

CPaletteToolTips::~CPaletteToolTips()
{
    if (m_hWnd && ::IsWindow(m_hWnd))
        ::DestroyWindow(m_hWnd);
}

void CPaletteToolTips::Create(HWND hOwner, const CPaletteLayout& layout)
{
    m_hWnd = ::CreateWindowExA(0, TOOLTIPS_CLASSA, nullptr, WS_POPUP, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                               CW_USEDEFAULT, hOwner, nullptr, AfxGetInstanceHandle(), nullptr);
    if (!m_hWnd)
        return;
    for (int i = 0; i < layout.Count(); ++i) {
        TTTOOLINFOA ti{};
        ti.cbSize = sizeof ti;
        ti.hwnd = hOwner;
        ti.uId = 1;
        layout.GetBoxRect(i, &ti.rect);
        ti.lpszText = const_cast<char*>(g_colourTable[i].szName);
        ::SendMessageA(m_hWnd, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&ti));
    }
}

void CPaletteToolTips::Relay(MSG* pMsg)
{
    if (m_hWnd && ::IsWindow(m_hWnd))
        ::SendMessageA(m_hWnd, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(pMsg));
}
