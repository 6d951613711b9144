#include "windows/ClockFont.h"

#include "framework/Dpi.h"
#include "framework/GdiObject.h"
#include "settings/ClockSettings.h"

void MakeClockFont(const CClockSettings& settings, UINT nDpi, CFont* pFont)
{
    pFont->DeleteObject();
    LOGFONTA lf{};
    if (!settings.m_pFont || settings.GetStoredLogFont(&lf) != sizeof lf)
        return;
    const UINT nFontDpi = settings.m_pFont->IsOwned() ? kDefaultDpi : GetSystemDpi();
    if (nDpi == nFontDpi)
        return;
    ScaleLogFont(lf, kDefaultDpi, nDpi);
    pFont->CreateFontIndirect(&lf);
}
