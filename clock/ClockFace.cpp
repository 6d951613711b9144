#include "clock/ClockFace.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "clock/DateRing.h"
#include "framework/DC.h"
#include "framework/Dpi.h"
#include "framework/Numeric.h"
#include "framework/OleDateTime.h"
#include "framework/Platform.h"
#include "framework/Unicode.h"
#include "framework/WinApp.h"
#include "res/resource.h"
#include "settings/ClockSettings.h"
#include "settings/Pi.h"

namespace {

// Not pi/2: the hands have always pointed a quarter degree left of the mark.
constexpr double kHandOffset = 1.575;
// The rectangle is measured on the glyphs as last drawn, but the next paint
// draws them one step further on; the margin keeps that step (a glyph eases
// only part of the way per 50 ms frame) inside the area that is repainted.
constexpr int kUpdateMargin = 100;
// Reported as changed when the font changed under glyphs already shown.
constexpr int kEverywhere = 1 << 28;

// How far text of the context's font may ink beyond the box DrawText
// measures: the font's own bounding box for outlines, the cell for bitmaps,
// the slant of italics; turned text turns that about its drawing point.
CInkMargins InkMarginsOf(HDC hdc)
{
    TEXTMETRICA tm{};
    if (!::GetTextMetricsA(hdc, &tm))
        return CInkMargins{kEverywhere, kEverywhere, kEverywhere, kEverywhere};
    auto clamp = [](int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, 0, kEverywhere)); };
    // Two pixels for the centring's truncations and for smoothing.
    const int slack = clamp(2 + tm.tmOverhang + tm.tmHeight / 8);
    CInkMargins m{slack, slack, slack, slack};
    LOGFONTA lf{};
    HGDIOBJ font = ::GetCurrentObject(hdc, OBJ_FONT);
    m.turned = font && ::GetObjectA(font, sizeof lf, &lf) == sizeof lf && (lf.lfEscapement || lf.lfOrientation);
    if (tm.tmItalic) {
        m.left = clamp(m.left + tm.tmDescent);
        m.right = clamp(m.right + tm.tmAscent);
    }
    if (tm.tmPitchAndFamily & TMPF_VECTOR) {
        alignas(OUTLINETEXTMETRICA) char buffer[2048];
        auto* otm = reinterpret_cast<OUTLINETEXTMETRICA*>(buffer);
        UINT need = ::GetOutlineTextMetricsA(hdc, 0, nullptr);
        if (need >= sizeof(OUTLINETEXTMETRICA) && need <= sizeof buffer && ::GetOutlineTextMetricsA(hdc, need, otm)) {
            const RECT& box = otm->otmrcFontBox;  // y grows upward here
            m.left = clamp(int64_t{m.left} + std::max<LONG>(0, -box.left));
            m.right = clamp(int64_t{m.right} + std::max<LONG>(0, box.right));
            m.top = clamp(int64_t{m.top} + std::max<LONG>(0, box.top - tm.tmAscent));
            m.bottom = clamp(int64_t{m.bottom} + std::max<LONG>(0, -box.bottom - tm.tmDescent));
        } else {
            m.left = m.right = clamp(int64_t{slack} + tm.tmMaxCharWidth);
            m.top = m.bottom = clamp(int64_t{slack} + tm.tmHeight);
        }
    }
    return m;
}

}  // namespace

CClockFace::CClockFace(const CClockSettings& settings, UINT nDpi)
    : m_dTrackingSpeed(settings.m_dTrackingSpeed), m_nFace(settings.m_nFace), m_nDpi(nDpi)
{
    LOGFONTA lf{};
    if (!settings.m_pFont || settings.GetStoredLogFont(&lf) != sizeof lf)
        lf = LOGFONTA{};
    m_nFontHeight = lf.lfHeight;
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
    m_pRing->m_dRotationSpeed = settings.m_dRotationSpeed;
    m_pRing->m_bLeftToRight = settings.m_bForceLeftToRight != 0;

    m_pNumerals = std::make_unique<CTextRing>(AfxLoadString(m_nFace == 0 ? IDS_ARABIC_NUMERALS : IDS_ROMAN_NUMERALS),
                                              settings.m_crFace, AfxLoadString(IDS_NUMERAL_SEPARATOR), r, r);

    const double d = r / 4.5;
    m_pHourHand = std::make_unique<CClockHand>(AfxLoadString(IDS_HOUR_HAND), settings.m_crFace, std::string(), d);
    m_pMinuteHand = std::make_unique<CClockHand>(AfxLoadString(IDS_MINUTE_HAND), settings.m_crFace, std::string(), d);
    m_pSecondHand =
        std::make_unique<CClockHand>(AfxLoadString(IDS_SECOND_HAND), settings.m_crSecondHand, std::string(), d);
}

CClockFace::~CClockFace() = default;

void CClockFace::Draw(CDC* pDC)
{
    if (!m_bStepPending)
        Step(pDC);
    Paint(pDC);
}

void CClockFace::MeasureInk(CDC* pDC)
{
    HGDIOBJ font = ::GetCurrentObject(pDC->GetSafeHdc(), OBJ_FONT);
    if (font == m_hInkFont && m_hInkFont)
        return;
    if (m_hInkFont)
        m_bChangedAll = true;
    m_hInkFont = font;
    m_ink = InkMarginsOf(pDC->GetSafeHdc());
}

void CClockFace::Step(CDC* pDC)
{
    const double pi = g_dPi;
    const COleDateTime now = COleDateTime::GetCurrentTime();
    MeasureInk(pDC);

    // A new day replaces the ring's glyphs: the old ones' pixels change too.
    const int generation = m_pRing->m_nGeneration;
    const CRect ringBefore = m_pRing->GetInkBounds(m_ink);
    m_pRing->SetDateTime(now);
    if (m_pRing->m_nGeneration != generation)
        ::UnionRect(&m_rcChanged, &m_rcChanged, &ringBefore);
    m_pRing->Track(m_ptTarget, m_dTrackingSpeed);
    m_pRing->Place(pDC, m_ink, &m_rcChanged);

    m_pNumerals->Track(m_ptTarget, m_dTrackingSpeed);
    m_pNumerals->Place(pDC, m_ink, &m_rcChanged);

    const int s = now.GetSecond();
    m_pSecondHand->m_dAngle = pi * s / 30 - kHandOffset;
    m_pSecondHand->Track(m_ptTarget, m_dTrackingSpeed);
    m_pSecondHand->Place(pDC, m_ink, &m_rcChanged);

    const int m = now.GetMinute();
    m_pMinuteHand->m_dAngle = pi * m / 30 - kHandOffset;
    m_pMinuteHand->Track(m_ptTarget, m_dTrackingSpeed);
    m_pMinuteHand->Place(pDC, m_ink, &m_rcChanged);

    const int h = now.GetHour();
    m_pHourHand->m_dAngle = pi * h / 6 + pi * m / 360 - kHandOffset;
    m_pHourHand->Track(m_ptTarget, m_dTrackingSpeed);
    m_pHourHand->Place(pDC, m_ink, &m_rcChanged);
    m_bStepPending = true;
}

void CClockFace::Paint(CDC* pDC)
{
    // Elements drawn later cover earlier ones, as the step ordered them.
    CRect clip;
    const RECT* pClip = pDC->GetClipBox(&clip) == ERROR ? nullptr : &clip;
    CClockElement* elements[] = {m_pRing.get(), m_pNumerals.get(), m_pSecondHand.get(), m_pMinuteHand.get(),
                                 m_pHourHand.get()};
    for (CClockElement* pElement : elements)
        pElement->Paint(pDC, m_ink, pClip);
    m_bStepPending = false;
}

bool CClockFace::TakeChangedRect(RECT* pRect)
{
    *pRect = m_bChangedAll ? CRect(-kEverywhere, -kEverywhere, kEverywhere, kEverywhere) : m_rcChanged;
    m_rcChanged = CRect();
    m_bChangedAll = false;
    return !::IsRectEmpty(pRect);
}

void CClockFace::GetInkRect(RECT* pRect) const
{
    CRect r;
    const CClockElement* elements[] = {m_pRing.get(), m_pNumerals.get(), m_pSecondHand.get(), m_pMinuteHand.get(),
                                       m_pHourHand.get()};
    for (const CClockElement* pElement : elements) {
        const CRect inked = pElement->GetInkBounds(m_ink);
        ::UnionRect(&r, &r, &inked);
    }
    *pRect = r;
}

bool CClockFace::HoldsStill(unsigned nSteps) const
{
    if (IsChangePending())
        return false;
    // A ring without glyphs shows no turning.
    if (m_pRing->m_dRotationSpeed != 0.0 && !m_pRing->m_pGlyphs.empty())
        return false;
    const CClockElement* elements[] = {m_pRing.get(), m_pNumerals.get(), m_pSecondHand.get(), m_pMinuteHand.get(),
                                       m_pHourHand.get()};
    for (const CClockElement* pElement : elements)
        if (!pElement->HoldsPlaces(m_ptTarget, m_dTrackingSpeed, nSteps))
            return false;
    return true;
}

DWORD CClockFace::GetNextChangeDue() const
{
    // The hands and the date change only when the local time's second does.
    SYSTEMTIME st{};
    Platform().GetLocalTime(&st);
    return st.wMilliseconds < 1000 ? 1000 - st.wMilliseconds : 1000;
}

void CClockFace::CatchUp(unsigned nSteps, CPoint ptTarget)
{
    CClockElement* elements[] = {m_pRing.get(), m_pNumerals.get(), m_pSecondHand.get(), m_pMinuteHand.get(),
                                 m_pHourHand.get()};
    for (unsigned i = 0; i < nSteps; ++i) {
        bool moving = false;
        for (CClockElement* pElement : elements)
            moving = moving || !pElement->IsSettled(ptTarget, m_dTrackingSpeed);
        if (!moving)
            return;
        for (CClockElement* pElement : elements)
            pElement->Track(ptTarget, m_dTrackingSpeed);
    }
}

void CClockFace::GetUpdateRect(RECT* pRect) const
{
    RECT r{};
    m_pSecondHand->GetBounds(&r);
    const CClockElement* others[] = {m_pMinuteHand.get(), m_pHourHand.get(), m_pRing.get(), m_pNumerals.get()};
    for (const CClockElement* pElement : others) {
        RECT b{};
        pElement->GetBounds(&b);
        ::UnionRect(&r, &r, &b);
    }
    *pRect = RECT{SaturatingAdd(r.left, -kUpdateMargin), SaturatingAdd(r.top, -kUpdateMargin),
                  SaturatingAdd(r.right, kUpdateMargin), SaturatingAdd(r.bottom, kUpdateMargin)};
}

void CClockFace::SetDpi(UINT nDpi)
{
    m_nDpi = nDpi;
    const double r = std::fabs(ScaleToDpi(m_nFontHeight, nDpi) * 2.4);
    m_dRadius = r;
    m_pRing->m_dRadiusX = m_pRing->m_dRadiusY = 1.5 * r;
    m_pNumerals->m_dRadiusX = m_pNumerals->m_dRadiusY = r;
    for (CClockHand* pHand : {m_pHourHand.get(), m_pMinuteHand.get(), m_pSecondHand.get()})
        pHand->m_dSpacing = r / 4.5;
}
