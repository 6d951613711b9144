#include "windows/ClockFont.h"

#include "framework/Dpi.h"
#include "framework/FontFallback.h"
#include "framework/GdiObject.h"
#include "framework/Unicode.h"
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

HGDIOBJ ChooseRingFont(HDC hDC, HGDIOBJ hFont, const std::wstring& ringText, std::unique_ptr<CFontFallback>* pKeep)
{
    pKeep->reset();
    // The 9x line draws the ring's bytes in the font's code page.
    if (!hDC || !hFont || ringText.empty() || !IsUnicodePlatform())
        return nullptr;
    HFONT base = static_cast<HFONT>(hFont);
    if (CFontFallback::Missing(hDC, base, ringText) == 0)
        return nullptr;
    LOGFONTW lf{};
    if (::GetObjectW(base, sizeof lf, &lf) != sizeof lf)
        return nullptr;
    *pKeep = std::make_unique<CFontFallback>(CFontFallback::ScriptLanguage(ringText, ::GetUserDefaultLangID()), lf);
    HGDIOBJ chosen = (*pKeep)->For(hDC, base, ringText);
    if (!chosen)
        pKeep->reset();
    return chosen;
}
