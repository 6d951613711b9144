#pragma once
#include <windows.h>

#include <memory>
#include <string>

#include "framework/FontFallback.h"
#include "framework/GdiObject.h"

class CClockSettings;

// The font a clock at one DPI draws with: the settings font scaled to it,
// and a font that holds the ring's characters where that one lacks them.
class CDpiFont {
public:
    // Remade for nDpi, with no ring font until one is chosen; the canvas
    // must hold none of its fonts.
    void Make(const CClockSettings& settings, UINT nDpi);
    // The ring's font for the text, measured in the context.
    void ChooseRing(HDC hDC, const CClockSettings& settings, const std::wstring& ringText);
    // The ring's font, else the scaled font, else the settings font (or none).
    HGDIOBJ Get(const CClockSettings& settings) const;
    // The settings font at the DPI; none while that is the settings font itself.
    const CFont& Scaled() const { return m_scaled; }

private:
    CFont m_scaled;
    std::unique_ptr<CFontFallback> m_pRingFallback;  // keeps m_hRing
    HGDIOBJ m_hRing = nullptr;
};
