#pragma once
#include <windows.h>

#include <memory>

#include "clock/OffscreenBuffer.h"
#include "framework/Types.h"
#include "framework/Wnd.h"
#include "settings/ClockSettings.h"

class CClockFace;
class CDC;

// Set until the first background erase of any clock window in the process;
// that one erase paints the window black, later ones paint nothing.
extern bool g_bFirstErase;

// The window that shows the animated clock: the system's preview, the
// dialog's live preview and the base of the full-screen saver window.
class CClockWnd : public CWnd {
public:
    CClockWnd();
    ~CClockWnd() override;

    // The rectangle is in the parent's client coordinates.
    virtual BOOL Create(DWORD dwExStyle, const char* lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                        UINT nID);
    // Paints the clock into the canvas, whose font and colours are already set.
    virtual void DrawClock(CDC* pDC);
    // Takes a copy of the settings and rebuilds the face; reads no stored value
    // and leaves the repaint to the next animation tick.
    void ApplySettings(const CClockSettings& settings);

    std::unique_ptr<CClockFace> m_pFace;  // exists between OnCreate and OnDestroy
    CClockSettings m_settings;
    RECT m_rcUpdate{};              // area the last tick repainted
    bool m_bTrackingLeave = false;  // a leave notification is pending
    UINT_PTR m_nTimer = 0;          // id of the animation timer
    BOOL m_bAutoDelete = TRUE;      // delete this object once the window is gone
    UINT m_nDpi = 96;               // the DPI the face and its font are made for
    CFont m_fontDpi;                // the settings font at m_nDpi; none while that is the settings font itself
    // The paints' canvas, kept between them; after the fonts it may hold
    // selected, so it lets go of them before they are deleted.
    COffscreenBuffer m_canvas;
    RECT m_rcStale{};  // pixels of a replaced face, cleared at the next tick

    static constexpr UINT_PTR kAnimationTimer = 1;
    static constexpr UINT kAnimationPeriod = 50;  // ms

protected:
    // The class every clock window uses: own DC, redraw on resize, no cursor,
    // no background brush, the application icon.
    static const char* RegisterClockClass();
    // The centre of the window in client coordinates (sizes halved, truncated).
    CPoint GetWindowCentre() const;
    // The clock over the area (the context's clip box when none) through the
    // kept canvas, on black, in the settings' font and face colour.
    void PaintClock(CDC& dc, const RECT* pArea);
    // The settings' font, or none.
    HGDIOBJ SettingsFont() const;
    // Points the face's target at the window centre.
    void CentreTarget();
    // For destructors: destroys a window that still exists while the
    // deleted class's own handlers can still run.
    void DestroyLiveWindow();
    // The DPI of the screen under a point of the client area, where the clock
    // is drawn: the window's own DPI here, the monitor's in the full-screen window.
    virtual UINT GetDpiAt(CPoint ptClient) const;
    // Follows the clock to a screen of another DPI: the face resized, the font remade.
    void UpdateDpi();
    // The settings font at m_nDpi, in m_fontDpi when it differs from the settings font.
    void MakeDpiFont();

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    int OnCreate(LPCREATESTRUCTA lpCreateStruct) override;
    void OnDestroy() override;
    void OnMouseMove(UINT nFlags, CPoint point) override;
    void OnTimer(UINT_PTR nIDEvent) override;
    BOOL OnEraseBkgnd(CDC* pDC) override;
    void OnPaint() override;
    LRESULT OnMouseLeave(WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;
};
