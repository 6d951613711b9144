#include "clock/ClockFace.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "base/Canvas.h"
#include "base/DpiScale.h"
#include "base/Numeric.h"
#include "base/OleDateTime.h"
#include "base/Platform.h"
#include "clock/DateRing.h"
#include "clock/Pi.h"
#include "framework/Strings.h"
#include "framework/Unicode.h"
#include "res/resource.h"
#include "settings/ClockSettings.h"

namespace {

// Not pi/2: the hands have always pointed a quarter degree left of the mark.
constexpr double kHandOffset = 1.575;
// Reported as changed when the font changed under glyphs already shown.
constexpr int kEverywhere = CInkMargins::kUnbounded;

}  // namespace

CClockFace::CClockFace(const CClockSettings& settings, UINT nDpi)
    : m_dTrackingSpeed(settings.m_dTrackingSpeed), m_nFace(settings.m_nFace), m_nDpi(nDpi)
{
    LOGFONTA lf{};
    // A missing font or a read of the wrong size leaves a height of 0, and so a radius of 0. The
    // reset also discards whatever an incomplete read wrote.
    if (!settings.m_pFont || settings.GetStoredLogFont(&lf) != sizeof lf)
        lf = LOGFONTA{};
    // Kept unscaled, so that SetDpi starts from the stored height and rounding does not build up
    // over several DPI changes.
    m_nFontHeight = lf.lfHeight;
    // A LOGFONT height may be negative, hence fabs: a scaled height of -20 gives r = 48, a ring
    // radius of 72 and a hand spacing of about 10.7. SetDpi repeats these factors, so the two must
    // change together.
    const double r = std::fabs(ScaleToDpi(lf.lfHeight, nDpi) * 2.4);
    m_dRadius = r;

    if (settings.m_bUseCustomText) {
        m_pRing = std::make_unique<CRotatingTextRing>(settings.m_crDate, 1.5 * r, 1.5 * r);
        // The NT line holds the text in UTF-8; the 9x line in its code page, a glyph per byte.
        if (IsUnicodePlatform())
            m_pRing->SetUnicodeText(settings.m_strCustomText);
        else
            m_pRing->SetText(settings.m_strCustomText);
    } else {
        m_pRing = std::make_unique<CDateRing>(settings.m_crDate, COleDateTime::GetCurrentTime(), 1.5 * r, 1.5 * r,
                                              settings.m_bDateInMyLanguage != 0);
    }
    m_pRing->SetRotationSpeed(settings.m_dRotationSpeed);
    m_pRing->SetLeftToRight(settings.m_bForceLeftToRight != 0);

    m_pNumerals = std::make_unique<CTextRing>(AfxLoadString(m_nFace == 0 ? IDS_ARABIC_NUMERALS : IDS_ROMAN_NUMERALS),
                                              settings.m_crFace, AfxLoadString(IDS_NUMERAL_SEPARATOR), r, r);

    const double d = r / 4.5;
    m_pHourHand = std::make_unique<CClockHand>(AfxLoadString(IDS_HOUR_HAND), settings.m_crFace, std::string(), d);
    m_pMinuteHand = std::make_unique<CClockHand>(AfxLoadString(IDS_MINUTE_HAND), settings.m_crFace, std::string(), d);
    m_pSecondHand =
        std::make_unique<CClockHand>(AfxLoadString(IDS_SECOND_HAND), settings.m_crSecondHand, std::string(), d);
}

CClockFace::~CClockFace() = default;

std::array<CClockElement*, 5> CClockFace::Elements() const
{
    // Back to front: the hour hand comes last and so lies on top.
    return {m_pRing.get(), m_pNumerals.get(), m_pSecondHand.get(), m_pMinuteHand.get(), m_pHourHand.get()};
}

void CClockFace::MoveBy(int dx, int dy)
{
    for (CClockElement* pElement : Elements())
        for (const auto& pGlyph : pElement->GetGlyphs())
            pGlyph->MoveBy(dx, dy);
    m_ptTarget.x = SaturatingAdd(m_ptTarget.x, dx);
    m_ptTarget.y = SaturatingAdd(m_ptTarget.y, dy);
    m_bStepPending = false;  // its glyphs were placed where they no longer are
}

void CClockFace::Draw(CCanvas* pDC)
{
    if (!m_bStepPending)
        Step(pDC);
    Paint(pDC);
}

void CClockFace::MeasureInk(CCanvas* pDC)
{
    const void* font = pDC->GetFontKey();
    if (font == m_hInkFont && m_hInkFont)
        return;
    if (m_hInkFont)
        m_bChangedAll = true;
    ForgetMeasures();
    m_hInkFont = font;
    m_ink = pDC->GetInkMargins();
    m_ink.font = font;
}

void CClockFace::Step(CCanvas* pDC)
{
    const double pi = g_dPi;
    const COleDateTime now = COleDateTime::GetCurrentTime();
    MeasureInk(pDC);

    // A new day replaces the ring's glyphs: the old ones' pixels change too.
    const int generation = m_pRing->GetGeneration();
    const CRect ringBefore = m_pRing->GetInkBounds(m_ink);
    m_pRing->SetDateTime(now);
    if (m_pRing->GetGeneration() != generation)
        m_damage.Add(ringBefore);
    m_pRing->Track(m_ptTarget, m_dTrackingSpeed);
    m_pRing->Place(pDC, m_ink, &m_damage);

    m_pNumerals->Track(m_ptTarget, m_dTrackingSpeed);
    m_pNumerals->Place(pDC, m_ink, &m_damage);

    const int s = now.GetSecond();
    m_pSecondHand->SetAngle(pi * s / 30 - kHandOffset);
    m_pSecondHand->Track(m_ptTarget, m_dTrackingSpeed);
    m_pSecondHand->Place(pDC, m_ink, &m_damage);

    const int m = now.GetMinute();
    m_pMinuteHand->SetAngle(pi * m / 30 - kHandOffset);
    m_pMinuteHand->Track(m_ptTarget, m_dTrackingSpeed);
    m_pMinuteHand->Place(pDC, m_ink, &m_damage);

    const int h = now.GetHour();
    m_pHourHand->SetAngle(pi * h / 6 + pi * m / 360 - kHandOffset);
    m_pHourHand->Track(m_ptTarget, m_dTrackingSpeed);
    m_pHourHand->Place(pDC, m_ink, &m_damage);
    m_bStepPending = true;
}

void CClockFace::Paint(CCanvas* pDC)
{
    // Elements drawn later cover earlier ones, as the step ordered them.
    CRect clip;
    // With a null clip the glyphs check for themselves whether they can reach the canvas.
    const RECT* pClip = pDC->GetClip(&clip) ? &clip : nullptr;
    for (CClockElement* pElement : Elements())
        pElement->Paint(pDC, m_ink, pClip);
    m_bStepPending = false;
}

std::wstring CClockFace::GetRingText() const
{
    std::wstring text;
    for (const auto& pGlyph : m_pRing->GetGlyphs()) {
        const std::wstring* pWide = pGlyph->GetWideOf(&pGlyph->GetText());
        text += pWide ? *pWide : WideFromUtf8(pGlyph->GetText());
    }
    return text;
}

bool CClockFace::TakeDamage(CDamage* pDamage)
{
    if (m_bChangedAll)
        pDamage->Add(CRect(-kEverywhere, -kEverywhere, kEverywhere, kEverywhere));
    else
        pDamage->Add(m_damage);
    const bool bChanged = m_bChangedAll || !m_damage.IsEmpty();
    m_damage.Clear();
    m_bChangedAll = false;
    return bChanged;
}

void CClockFace::GetInkRect(RECT* pRect) const
{
    CRect r;
    for (const CClockElement* pElement : Elements()) {
        const CRect inked = pElement->GetInkBounds(m_ink);
        ::UnionRect(&r, &r, &inked);
    }
    *pRect = r;
}

unsigned CClockFace::FramesUnchanged(unsigned nMax, DWORD dwLastStep, DWORD dwPeriod) const
{
    if (IsChangePending())
        return 0;
    // The easing keeps every place for the first so many steps (whether it
    // does for n steps is true up to some n and false after).
    const auto elements = Elements();
    auto holds = [&](unsigned n) {
        for (const CClockElement* pElement : elements)
            if (!pElement->HoldsPlaces(m_ptTarget, m_dTrackingSpeed, n))
                return false;
        return true;
    };
    unsigned lo = 0;
    unsigned hi = nMax;
    while (lo < hi) {
        const unsigned mid = lo + (hi - lo + 1) / 2;
        if (holds(mid))
            lo = mid;
        else
            hi = mid - 1;
    }
    // A ring without glyphs shows no turning; one that turns, frame by frame.
    if (m_pRing->GetRotationSpeed() == 0.0 || m_pRing->GetGlyphs().empty())
        return lo;
    for (unsigned i = 1; i <= lo; ++i)
        if (!m_pRing->TurnHolds(dwLastStep + i * dwPeriod))
            return i - 1;
    return lo;
}

DWORD CClockFace::GetNextChangeDue() const
{
    // The hands and the date change only when the local time's second does.
    SYSTEMTIME st{};
    Platform().GetLocalTime(&st);
    // At 250 ms the answer is 750, and at 0 it is a full 1000. The fallback keeps an out-of-range
    // reading from wrapping round to a huge unsigned wait.
    return st.wMilliseconds < 1000 ? 1000 - st.wMilliseconds : 1000;
}

void CClockFace::CatchUp(unsigned nSteps, CPoint ptTarget)
{
    const auto elements = Elements();
    for (unsigned i = 0; i < nSteps; ++i) {
        bool moving = false;
        // Once one element is found moving, the rest are not examined.
        for (CClockElement* pElement : elements)
            moving = moving || !pElement->IsSettled(ptTarget, m_dTrackingSpeed);
        if (!moving)
            return;
        // Moves positions but leaves the measured boxes alone, so the next Step still compares
        // against what was last placed and reports both the old and the new area.
        for (CClockElement* pElement : elements)
            pElement->Track(ptTarget, m_dTrackingSpeed);
    }
}

void CClockFace::ForgetMeasures()
{
    for (CClockElement* pElement : Elements())
        for (const auto& pGlyph : pElement->GetGlyphs())
            pGlyph->ForgetMeasure();
}

void CClockFace::SetDpi(UINT nDpi)
{
    // Its font is remade for the DPI, and a new font may get the old one's handle.
    ForgetMeasures();
    m_hInkFont = nullptr;
    m_nDpi = nDpi;
    const double r = std::fabs(ScaleToDpi(m_nFontHeight, nDpi) * 2.4);
    m_dRadius = r;
    m_pRing->SetRadius(1.5 * r, 1.5 * r);
    m_pNumerals->SetRadius(r, r);
    for (CClockHand* pHand : {m_pHourHand.get(), m_pMinuteHand.get(), m_pSecondHand.get()})
        pHand->SetSpacing(r / 4.5);
}
