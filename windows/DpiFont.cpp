#include "windows/DpiFont.h"

#include "settings/ClockSettings.h"
#include "windows/ClockFont.h"

void CDpiFont::Make(const CClockSettings& settings, UINT nDpi)
{
    m_hRing = nullptr;
    m_pRingFallback.reset();
    MakeClockFont(settings, nDpi, &m_scaled);
}

void CDpiFont::ChooseRing(HDC hDC, const CClockSettings& settings, const std::wstring& ringText)
{
    m_hRing = nullptr;
    m_hRing = ::ChooseRingFont(hDC, Get(settings), ringText, &m_pRingFallback);
}

HGDIOBJ CDpiFont::Get(const CClockSettings& settings) const
{
    if (m_hRing)
        return m_hRing;
    if (HGDIOBJ hFont = m_scaled.GetSafeHandle())
        return hFont;
    return settings.m_pFont ? settings.m_pFont->GetSafeHandle() : nullptr;
}
