#pragma once
#include <memory>

#include "base/PlainTypes.h"
#include "base/Types.h"
#include "clock/ClockFace.h"
#include "clock/Damage.h"

class CCanvas;
class CClockSettings;

// One clock as a surface shows it: its face, the part of the surface it
// keeps to, and the frame path every front end takes (the saver's window,
// each monitor's clock, the previews, the X11 hack): twenty steps a second,
// only the pixels a step changed sent, nothing when none changed, and rests
// through the frames that would change nothing, their steps taken unseen
// before the next drawn one, so that every drawn frame is the one a clock
// stepping without rest would draw.
class CClockView {
public:
    static constexpr DWORD kFramePeriod = 50;  // ms

    CClockView(const CClockSettings& settings, UINT nDpi, DWORD dwNow);
    CClockView(const CClockView&) = delete;
    CClockView& operator=(const CClockView&) = delete;

    CClockFace& Face() { return *m_pFace; }
    const CClockFace& Face() const { return *m_pFace; }

    // The part of the surface it shows on (a monitor, the window); none
    // (empty) for all of it.
    void SetArea(const RECT& rc) { m_rcArea = rc; }
    const CRect& GetArea() const { return m_rcArea; }
    // Pixels no longer its own (a replaced face's, a moved area's), cleared
    // by the next frame.
    void AddStale(const RECT& rc) { m_stale.Add(rc); }

    // The frame at the tick count: any steps skipped by a rest taken unseen,
    // then one step measured on the canvas in its current font (none without
    // a canvas). What it changed on the area goes into *pDamage; when it
    // changed nothing the step is dropped and the result is false.
    bool Step(CCanvas* pCanvas, DWORD dwNow, CDamage* pDamage);
    // A front end with this one clock: the frame on an area (the whole
    // surface), its damage clipped to it and merged where one pass is cheaper.
    void Frame(CCanvas* pCanvas, DWORD dwNow, const RECT& rcArea, CDamage* pDamage);
    // The clock as last stepped; never a step of its own.
    void Paint(CCanvas* pCanvas) { m_pFace->Paint(pCanvas); }

    // The frames from the last step to the next that shows anything new: 1
    // while something moves each frame, at most those to the next second
    // (when the hands move).
    unsigned FramesToNextChange() const;
    // The frames until the next drawn one are skipped: their steps are
    // taken unseen, toward the target now, at the next Step.
    void Rest();
    // Resting, and what it rested with changed: the pointer or a wander gave
    // the face another target, or a change waits to be shown.
    bool IsRestBroken() const;
    // Shown again after nobody could see it: it goes on from where it was,
    // without catching up.
    void Resume(DWORD dwNow);
    DWORD GetLastStep() const { return m_dwLastStep; }

private:
    std::unique_ptr<CClockFace> m_pFace;
    CRect m_rcArea;
    CDamage m_stale;
    DWORD m_dwLastStep;      // tick count of the last step: the frames' beat
    bool m_bRested = false;  // steps are skipped until the next Step
    CPoint m_ptRestTarget;   // the target they would have had
};
