#pragma once
#include <windows.h>

#include <array>
#include <functional>
#include <memory>

#include "clock/ClockFace.h"
#include "framework/DC.h"
#include "framework/GdiObject.h"
#include "framework/ScopedSelect.h"
#include "settings/ClockSettings.h"
#include "support/Canvas.h"
#include "windows/ClockWnd.h"

// What the tests reach of the clock's face beyond its public surface.
struct CClockFace::TestAccess {
    static CRotatingTextRing& Ring(const CClockFace& f) { return *f.m_pRing; }
    static CTextRing& Numerals(const CClockFace& f) { return *f.m_pNumerals; }
    static CClockHand& HourHand(const CClockFace& f) { return *f.m_pHourHand; }
    static CClockHand& MinuteHand(const CClockFace& f) { return *f.m_pMinuteHand; }
    static CClockHand& SecondHand(const CClockFace& f) { return *f.m_pSecondHand; }
    // Ring, numerals, second, minute and hour hand: the order they are drawn in.
    static std::array<CClockElement*, 5> Elements(const CClockFace& f) { return f.Elements(); }
};

inline CRotatingTextRing& RingOf(const CClockFace& f) { return CClockFace::TestAccess::Ring(f); }
inline CTextRing& NumeralsOf(const CClockFace& f) { return CClockFace::TestAccess::Numerals(f); }
inline CClockHand& HourHandOf(const CClockFace& f) { return CClockFace::TestAccess::HourHand(f); }
inline CClockHand& MinuteHandOf(const CClockFace& f) { return CClockFace::TestAccess::MinuteHand(f); }
inline CClockHand& SecondHandOf(const CClockFace& f) { return CClockFace::TestAccess::SecondHand(f); }
inline std::array<CClockElement*, 5> ElementsOf(const CClockFace& f) { return CClockFace::TestAccess::Elements(f); }

// What the tests reach of a clock window beyond its public surface.
struct CClockWnd::TestAccess {
    static CClockFace* Face(const CClockWnd& w) { return w.Face(); }
    static CClockSettings& Settings(CClockWnd& w) { return w.m_settings; }
    static const RECT& Update(const CClockWnd& w) { return w.m_rcUpdate; }
    static bool TrackingLeave(const CClockWnd& w) { return w.m_bTrackingLeave; }
    static UINT_PTR Timer(const CClockWnd& w) { return w.m_nTimer; }
    static const TickTimer& Tick(const CClockWnd& w) { return w.m_pacer.GetTimer(); }
    static UINT Dpi(const CClockWnd& w) { return w.m_nDpi; }
    static const CFont& DpiFont(const CClockWnd& w) { return w.m_font.Scaled(); }
    // The font the clock draws with.
    static HGDIOBJ Font(const CClockWnd& w) { return w.SettingsFont(); }
    static void SetAutoDelete(CClockWnd& w, BOOL bAutoDelete) { w.m_bAutoDelete = bAutoDelete; }
};

using ClockWndAccess = CClockWnd::TestAccess;

// The window's DrawClock into a black canvas of its client size, in the
// settings' font and face colour as its paint sets them; draw, when given,
// stands in for the call (to time it).
inline std::unique_ptr<Canvas> DrawnClock(CClockWnd& w, const std::function<void(CDC*)>& draw = nullptr)
{
    RECT rc{};
    ::GetClientRect(w.m_hWnd, &rc);
    auto canvas = std::make_unique<Canvas>(rc.right, rc.bottom, RGB(0, 0, 0));
    CDC& dc = *canvas->dc();
    dc.SetBkMode(TRANSPARENT);
    CScopedSelect font(dc, *CClockWnd::TestAccess::Settings(w).m_pFont);
    dc.SetTextColor(CClockWnd::TestAccess::Settings(w).m_crFace);
    if (draw)
        draw(&dc);
    else
        w.DrawClock(&dc);
    return canvas;
}

// What the tests reach of a glyph beyond its public surface: the positions
// to set and the drawn area.
struct CClockGlyph::TestAccess {
    static int& X(CClockGlyph& g) { return g.m_nX; }
    static int& Y(CClockGlyph& g) { return g.m_nY; }
    static double& RealX(CClockGlyph& g) { return g.m_dX; }
    static double& RealY(CClockGlyph& g) { return g.m_dY; }
    static CRect& Drawn(CClockGlyph& g) { return g.m_rcDrawn; }
};
using GlyphAccess = CClockGlyph::TestAccess;
