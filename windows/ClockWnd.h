#pragma once
#include <windows.h>

#include <memory>

#include "base/Types.h"
#include "clock/ClockView.h"
#include "framework/FontFallback.h"
#include "framework/OffscreenBuffer.h"
#include "framework/Wnd.h"
#include "settings/ClockSettings.h"
#include "windows/FrameBudget.h"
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
    // ms between looks for windows above while the clock runs: each look
    // asks the server for the window order, too dear for every frame.
    static constexpr UINT kCoverLookWhileRunning = 250;

    // How the animation timer runs: every frame while something moves; once
    // nothing does, only when the next change is due (still on the frames'
    // beat); not at all while nobody can see the clock.
    enum class Pace { Running, Resting, Paused };
    // The animation timer as last set: the tick count then and its period.
    struct TickTimer {
        Pace pace = Pace::Running;
        DWORD dwSetAt = 0;
        UINT nPeriod = 0;
        unsigned nSets = 0;  // grows with each setting of it
    };

    // The tests' one way in (defined by them): the face, the settings copy
    // and the timer's state.
    struct TestAccess;

protected:
    std::unique_ptr<CClockView> m_pView;  // the window's clock: exists between OnCreate and OnDestroy
    CClockSettings m_settings;
    BOOL m_bAutoDelete = TRUE;  // delete this object once the window is gone
    // The paints' canvas, kept between them; after the fonts it may hold
    // selected, so it lets go of them before they are deleted.
    COffscreenBuffer m_canvas;
    TickTimer m_tickTimer;
    // What glyphs drawn as outlines may cost of a core; the last tick drew
    // nothing because of it.
    CFrameBudget m_budget;
    unsigned long m_nOutlined = 0;  // glyphs drawn as outlines, for the budget
    bool m_bFrameDeferred = false;

    CClockFace* Face() const;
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
    // The settings font at m_nDpi, in m_fontDpi when it differs from the settings font.
    void MakeDpiFont();
    // A font that holds the ring's characters where that one lacks them.
    void ChooseRingFont();
    // Someone can see the window's drawing: it is shown, not wholly covered,
    // a display is on and the session is shown on it.
    bool CanBeSeen();
    // The same on a frame: the window order only once a look is due.
    bool CanBeSeenOnFrame(DWORD dwNow);
    // Windows above it hide every pixel of it.
    bool IsCovered() const;
    // After a step: every frame while anything moves, else rest until the
    // next change is due.
    void PlanNextTick();
    // A change came while resting: the next frame of the beat takes it.
    void Wake();
    // Nobody can see the clock: no timer at all until someone can.
    void Pause();
    void Resume();
    void SetTickTimer(Pace pace, UINT nPeriod);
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
    RECT m_rcUpdate{};              // area the last tick repainted
    bool m_bTrackingLeave = false;  // a leave notification is pending
    UINT_PTR m_nTimer = 0;          // id of the animation timer
    UINT m_nDpi = 96;               // the DPI the face and its font are made for
    CFont m_fontDpi;                // the settings font at m_nDpi; none while that is the settings font itself
    // The font the ring's characters need, and what keeps it; none while
    // the clock's font holds them.
    std::unique_ptr<CFontFallback> m_pRingFallback;
    HGDIOBJ m_hRingFont = nullptr;
    RECT m_rcStale{};            // pixels to clear before the window has a clock
    bool m_bFramePaint = false;  // the frame's own paint: faces are painted as stepped
    CVisibilityWatch m_watch;
    DWORD m_dwCoverLook = 0;  // tick count of the last look for windows above
};
