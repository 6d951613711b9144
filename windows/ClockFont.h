#pragma once
#include <windows.h>

class CClockSettings;
class CFont;

// The settings' font as a clock on a screen of nDpi draws it, made into
// *pFont; left empty when the settings font itself is that font (an owned
// font is made at 96 DPI, the stock font comes in the system's size) or
// there is none, the clock then selecting the settings font.
void MakeClockFont(const CClockSettings& settings, UINT nDpi, CFont* pFont);
