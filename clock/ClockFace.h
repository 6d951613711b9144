#pragma once
#include <array>
#include <memory>

#include "base/Object.h"
#include "base/PlainTypes.h"
#include "base/Types.h"
#include "clock/ClockHand.h"
#include "clock/Damage.h"
#include "clock/RotatingTextRing.h"
#include "clock/TextRing.h"

class CCanvas;
class CClockSettings;

// The assembled clock: the rotating ring, the numerals and three hands, all
// sized from the font height, following m_ptTarget.
class CClockFace : public CObject {
public:
    // Sized for a screen of nDpi: the stored font height is meant at 96 DPI.
    explicit CClockFace(const CClockSettings& settings, UINT nDpi = 96);
    CClockFace(const CClockFace&) = delete;
    CClockFace& operator=(const CClockFace&) = delete;
    ~CClockFace() override;

    // One animation step, then the whole clock. The caller has selected the
    // font and a transparent background mode. A step taken by Step and not
    // yet drawn is drawn instead of taking another.
    void Draw(CCanvas* pDC);
    // Resizes every ring and hand for a screen of nDpi; the glyphs keep
    // their places and ease into the new shape.
    void SetDpi(UINT nDpi);

    // Draw in two halves. Step: the animation step, every glyph placed and
    // measured in the context's font; it remembers where pixels may change.
    void Step(CCanvas* pDC);
    // Paint: the clock as last stepped, glyphs outside the clip box left out.
    void Paint(CCanvas* pDC);
    // Where the steps since the last call may have changed pixels, added to
    // *pDamage; false when nowhere.
    bool TakeDamage(CDamage* pDamage);
    // Where the glyphs' pixels may lie as last measured.
    void GetInkRect(RECT* pRect) const;

    // A change not yet shown waits for its paint.
    bool IsChangePending() const { return m_bChangedAll || !m_damage.IsEmpty(); }
    // How many of the next steps, up to nMax, change nothing on screen by
    // the glyphs' easing or the ring's turning (the glyphs may still ease by
    // fractions of a pixel), the last step taken at the tick count and the
    // others following at the period; 0 while a change waits to be shown.
    unsigned FramesUnchanged(unsigned nMax, DWORD dwLastStep, DWORD dwPeriod) const;
    // The milliseconds until the next change the clock shows by itself when
    // it holds still: the hands' next second (1 to 1000).
    DWORD GetNextChangeDue() const;
    // The easing of up to nSteps steps toward the target that nobody saw,
    // without drawing; ends early once the glyphs are at rest.
    void CatchUp(unsigned nSteps, CPoint ptTarget);

    // A step taken and not yet painted.
    bool IsStepPending() const { return m_bStepPending; }
    // The step taken shows nothing new: the next frame takes its own.
    void DropStep() { m_bStepPending = false; }
    // Every glyph and the target shifted by whole pixels, as when the
    // window under the clock moves; the step taken is dropped.
    void MoveBy(int dx, int dy);

    // What the ring shows, in UTF-16: the characters a font must hold.
    std::wstring GetRingText() const;

    CPoint GetTarget() const { return m_ptTarget; }
    void SetTarget(CPoint pt) { m_ptTarget = pt; }
    double GetRadius() const { return m_dRadius; }
    double GetTrackingSpeed() const { return m_dTrackingSpeed; }
    int GetFace() const { return m_nFace; }
    UINT GetDpi() const { return m_nDpi; }

    // The tests' one way in (defined by them): the rings and hands.
    struct TestAccess;

private:
    void MeasureInk(CCanvas* pDC);
    // Every glyph measures its text anew at the next step.
    void ForgetMeasures();
    // In the order they are stepped and painted.
    std::array<CClockElement*, 5> Elements() const;

    CPoint m_ptTarget;
    std::unique_ptr<CRotatingTextRing> m_pRing;
    std::unique_ptr<CTextRing> m_pNumerals;
    std::unique_ptr<CClockHand> m_pHourHand;
    std::unique_ptr<CClockHand> m_pMinuteHand;
    std::unique_ptr<CClockHand> m_pSecondHand;
    double m_dRadius = 0.0;
    double m_dTrackingSpeed;
    int m_nFace;
    bool m_bStepPending = false;  // Step has run and Paint has not shown it yet
    int m_nFontHeight = 0;        // the stored font height, at 96 DPI
    UINT m_nDpi = 96;             // the DPI the face is sized for
    CInkMargins m_ink;
    const void* m_hInkFont = nullptr;  // the font m_ink was measured for
    CDamage m_damage;
    bool m_bChangedAll = false;  // the font changed under glyphs already shown
};
