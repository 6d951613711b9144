#pragma once
#include <windows.h>

#include <memory>

#include "clock/ClockHand.h"
#include "clock/RotatingTextRing.h"
#include "clock/TextRing.h"
#include "framework/Object.h"
#include "framework/Types.h"

class CDC;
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
    // font and a transparent background mode.
    void Draw(CDC* pDC);
    // The glyphs as last drawn, grown by a margin for the next movement.
    void GetUpdateRect(RECT* pRect) const;
    // Resizes every ring and hand for a screen of nDpi; the glyphs keep
    // their places and ease into the new shape.
    void SetDpi(UINT nDpi);

    CPoint m_ptTarget;
    std::unique_ptr<CRotatingTextRing> m_pRing;
    std::unique_ptr<CTextRing> m_pNumerals;
    std::unique_ptr<CClockHand> m_pHourHand;
    std::unique_ptr<CClockHand> m_pMinuteHand;
    std::unique_ptr<CClockHand> m_pSecondHand;
    double m_dRadius = 0.0;
    double m_dTrackingSpeed;
    int m_nFace;
    int m_nFontHeight = 0;  // the stored font height, at 96 DPI
    UINT m_nDpi = 96;       // the DPI the face is sized for
};
