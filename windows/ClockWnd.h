#pragma once
#include <windows.h>

#include <memory>

#include "base/Types.h"
#include "clock/ClockView.h"
#include "framework/OffscreenBuffer.h"
#include "framework/Wnd.h"
#include "settings/ClockSettings.h"
#include "windows/CoverWatch.h"
#include "windows/DpiFont.h"
#include "windows/FrameBudget.h"
#include "windows/FramePacer.h"
#include "windows/VisibilityWatch.h"

class CClockFace;
class CClockView;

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

    static constexpr UINT_PTR kAnimationTimer = 1;
    static constexpr UINT kAnimationPeriod = CClockView::kFramePeriod;  // ms
    static constexpr UINT kCoverLookPeriod = 500;                       // ms between looks while covered
    static constexpr UINT kCoverLookWhileRunning = CCoverWatch::kLookWhileRunning;

    using Pace = CFramePacer::Pace;
    using TickTimer = CFramePacer::TickTimer;

    // The tests' one way in (defined by them): the face, the settings copy
    // and the timer's state.
    struct TestAccess;

protected:
    CClockSettings m_settings;
    BOOL m_bAutoDelete = TRUE;  // delete this object once the window is gone

    CClockFace* Face() const;
    // The step the window's clock last took (it must have one).
    DWORD GetLastStep() const { return m_pView->GetLastStep(); }
    // The kept canvas's context, to measure text in.
    HDC MeasuringDC() { return m_canvas.GetDC(nullptr)->GetSafeHdc(); }
    // The kept canvas lets go of its font, before fonts it may hold go; and
    // takes the settings font again.
    void ReleaseCanvasFont() { m_canvas.UseFont(nullptr); }
    void RestoreCanvasFont() { m_canvas.UseFont(SettingsFont()); }
    // The clocks besides the window's own that its frames step and paint
    // (a clock on each monitor), each with the font it selects (none: the
    // settings font).
    virtual size_t GetOtherViewCount() const { return 0; }
    virtual CClockView& GetOtherView(size_t i, HGDIOBJ* phFont);
    // The window's clock, then the others.
    template <typename F>
    void ForEachView(F&& f)
    {
        f(*m_pView);
        for (size_t i = 0; i < GetOtherViewCount(); ++i)
            f(GetOtherView(i, nullptr));
    }
    // A face drawn from DrawClock: on a frame only painted, as the frame
    // stepped it; on other paints stepped first when no step waits.
    void DrawFace(CClockFace& face, CDC* pDC);
    // A face painted as it stands, not stepped.
    void PaintFace(CClockFace& face, CDC* pDC);

    // The class every clock window uses: own DC, redraw on resize, no cursor,
    // no background brush, the application icon.
    static const char* RegisterClockClass();
    // The centre of the window in client coordinates (sizes halved, truncated).
    CPoint GetWindowCentre() const;
    // The clock over the area (the context's clip box when none) through the
    // kept canvas, on black, in the settings' font and face colour.
    void PaintClock(CDC& dc, const RECT* pArea);
    // The next tick repaints the area too, whatever the clock does.
    void RepaintAtNextTick(const RECT& rc);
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
    // The settings font at m_nDpi, scaled when it differs from the settings font.
    void MakeDpiFont();
    // A font that holds the ring's characters where that one lacks them.
    void ChooseRingFont();
    // Someone can see the window's drawing: it is shown, not wholly covered,
    // a display is on and the session is shown on it.
    bool CanBeSeen();
    // The same on a frame: the window order only once a look is due.
    bool CanBeSeenOnFrame(DWORD dwNow);
    // After a step: every frame while anything moves, else rest until the
    // next change is due.
    void PlanNextTick();
    // A change came while resting: the next frame of the beat takes it.
    void Wake();
    // Nobody can see the clock: no timer at all until someone can.
    void Pause();
    void Resume();
    // What a clock rested with changed.
    bool RestIsBroken();
    // One frame of every clock: stepped, and what changed painted.
    void Frame(DWORD dwNow);

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    int OnCreate(LPCREATESTRUCTA lpCreateStruct) override;
    void OnDestroy() override;
    void OnMouseMove(UINT nFlags, CPoint point) override;
    void OnTimer(UINT_PTR nIDEvent) override;
    BOOL OnEraseBkgnd(CDC* pDC) override;
    void OnPaint() override;
    LRESULT OnMouseLeave(WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;
    // Whether the pointer can leave the window at all (a window over the
    // whole screen asks for no notice, whose tracking wakes the process).
    virtual bool TracksMouseLeave() const { return true; }

private:
    // The face on the context through the clock's canvas, its outlines counted.
    void DrawOn(CClockFace& face, CDC* pDC, bool bStepped);

    std::unique_ptr<CClockView> m_pView;  // the window's clock: exists between OnCreate and OnDestroy
    RECT m_rcUpdate{};              // area the last tick repainted
    bool m_bTrackingLeave = false;  // a leave notification is pending
    UINT_PTR m_nTimer = 0;          // id of the animation timer
    UINT m_nDpi = 96;               // the DPI the face and its font are made for
    CDpiFont m_font;                // the settings font at m_nDpi
    RECT m_rcStale{};               // pixels to clear before the window has a clock
    bool m_bFramePaint = false;     // the frame's own paint: faces are painted as stepped
    // The paints' canvas, kept between them; after the fonts it may hold
    // selected, so it lets go of them before they are deleted.
    COffscreenBuffer m_canvas;
    CFramePacer m_pacer{*this, kAnimationTimer, kAnimationPeriod, kCoverLookPeriod};
    // What glyphs drawn as outlines may cost of a core; the last tick drew
    // nothing because of it.
    CFrameBudget m_budget;
    unsigned long m_nOutlined = 0;  // glyphs drawn as outlines, for the budget
    bool m_bFrameDeferred = false;
    CVisibilityWatch m_watch;
    CCoverWatch m_cover{*this};
};
