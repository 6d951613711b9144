#pragma once
#include <windows.h>

#include <memory>
#include <string>

class CClockSettings;
class CFont;
class CFontFallback;

// The settings' font as a clock on a screen of nDpi draws it, made into
// *pFont; left empty when the settings font itself is that font (an owned
// font is made at 96 DPI, the stock font comes in the system's size) or
// there is none, the clock then selecting the settings font.
void MakeClockFont(const CClockSettings& settings, UINT nDpi, CFont* pFont);

// For a ring whose characters the clock's font lacks (a date in the user's
// language, a text of another script): the first font of the script's
// system faces, at the same size, that holds them all, kept in *pKeep; null
// when the font holds them, on the 9x line, or when nothing better exists.
HGDIOBJ ChooseRingFont(HDC hDC, HGDIOBJ hFont, const std::wstring& ringText, std::unique_ptr<CFontFallback>* pKeep);
