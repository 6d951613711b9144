#include "windows/GdiCanvas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "base/Numeric.h"
#include "framework/DC.h"
#include "framework/GdiObject.h"
#include "framework/ScopedSelect.h"

namespace {

bool IsPlainText(const std::string& text)
{
    for (unsigned char c : text)
        if (c < 0x20 || c > 0x7E || c == '&')
            return false;
    return !text.empty();
}

// DrawText's own placing of one line centred in rc from its top, unclipped.
void WriteText(CDC* pDC, const std::string& text, const std::wstring* pWide, const RECT& rc, int cxPlain)
{
    if (pWide) {
        CRect rcText = rc;
        pDC->DrawText(*pWide, &rcText, DT_CENTER | DT_VCENTER | DT_NOCLIP);
        return;
    }
    if (cxPlain < 0) {
        CRect rcText = rc;
        pDC->DrawText(text, &rcText, DT_CENTER | DT_VCENTER | DT_NOCLIP);
        return;
    }
    const int64_t x = (int64_t{rc.left} + rc.right - cxPlain) / 2;
    pDC->TextOut(SaturateToInt(x), rc.top, text);
}

// The rasteriser makes a glyph's whole bitmap, turned with the font, however
// little of it is on the canvas, and keeps every one it made: past this
// size (the box's width plus height), in the square of it, a frame of a
// long text took seconds and the process a gigabyte. Larger glyphs are
// drawn as their outlines, filled only where the canvas is; every size the
// font chooser lists stays far below it.
constexpr int64_t kMaxRasterSpan = 768;

bool IsHuge(const RECT& rc) { return int64_t{rc.right} - rc.left + (int64_t{rc.bottom} - rc.top) > kMaxRasterSpan; }

bool HasOutlines(HDC hdc)
{
    TEXTMETRICA tm{};
    return ::GetTextMetricsA(hdc, &tm) && (tm.tmPitchAndFamily & (TMPF_VECTOR | TMPF_TRUETYPE));
}

}  // namespace

CSize CGdiCanvas::MeasureText(const std::string& text, const std::wstring* pWide, int* pLayout)
{
    CRect rc;
    const bool plain = !pWide && IsPlainText(text);
    if (pWide) {
        m_dc.DrawText(*pWide, &rc, DT_CALCRECT);
    } else if (plain) {
        CSize size = m_dc.GetTextExtent(text);
        rc = CRect(0, 0, size.cx, size.cy);
    } else {
        m_dc.DrawText(text, &rc, DT_CALCRECT);
    }
    *pLayout = plain ? rc.Width() : -1;
    return CSize(rc.Width(), rc.Height());
}

void CGdiCanvas::DrawMeasuredText(const std::string& text, const std::wstring* pWide, const RECT& rc, int nLayout)
{
    HDC hdc = m_dc.GetSafeHdc();
    if (!IsHuge(rc)) {
        WriteText(&m_dc, text, pWide, rc, nLayout);
        return;
    }
    // A bitmap font that large would be scaled as one bitmap the size of the
    // glyph: an outline font of the same size and angle is drawn instead, or
    // nothing when there is none.
    CFont twin;
    CScopedSelect twinSelected;
    if (!HasOutlines(hdc)) {
        LOGFONTA lf{};
        HGDIOBJ current = ::GetCurrentObject(hdc, OBJ_FONT);
        if (!current || ::GetObjectA(current, sizeof lf, &lf) != sizeof lf)
            return;
        lf.lfOutPrecision = OUT_TT_ONLY_PRECIS;
        lf.lfFaceName[0] = '\0';
        if (!twin.AttachOwned(::CreateFontIndirectA(&lf)))
            return;
        twinSelected.Select(hdc, twin.GetSafeHandle());
        if (!HasOutlines(hdc))
            return;
    }
    ++m_nOutlined;
    if (!::BeginPath(hdc)) {
        WriteText(&m_dc, text, pWide, rc, nLayout);
        return;
    }
    WriteText(&m_dc, text, pWide, rc, nLayout);
    if (!::EndPath(hdc)) {
        ::AbortPath(hdc);
        return;
    }
    // In the text colour, with no edge of its own, overlapping contours
    // solid as the rasteriser fills them. The 9x line has no brush of the
    // context's own colour.
    const COLORREF colour = m_dc.GetTextColor();
    CBrush own;
    HGDIOBJ hBrush = ::GetStockObject(DC_BRUSH);
    if (hBrush)
        ::SetDCBrushColor(hdc, colour);
    else if (own.CreateSolidBrush(colour))
        hBrush = own.GetSafeHandle();
    CScopedSelect brush(hdc, hBrush);
    CScopedSelect pen(hdc, ::GetStockObject(NULL_PEN));
    const int mode = ::SetPolyFillMode(hdc, WINDING);
    ::FillPath(hdc);
    ::SetPolyFillMode(hdc, mode);
}

CInkMargins CGdiCanvas::GetInkMargins() const
{
    constexpr int kEverywhere = CInkMargins::kUnbounded;
    HDC hdc = m_dc.GetSafeHdc();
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
    // Lines and characters turned alike: the turned box is known. (Turned
    // apart, a line of several characters runs one way and each character
    // turns another.)
    if (m.turned && lf.lfEscapement == lf.lfOrientation) {
        const double angle = (lf.lfEscapement % 3600) * (3.14159265358979323846 / 1800);
        m.angleKnown = true;
        m.cosAngle = std::cos(angle);
        m.sinAngle = std::sin(angle);
    }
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

COLORREF CGdiCanvas::SetTextColor(COLORREF cr) { return m_dc.SetTextColor(cr); }

COLORREF CGdiCanvas::GetTextColor() const { return m_dc.GetTextColor(); }

bool CGdiCanvas::GetClip(RECT* rc) const { return m_dc.GetClipBox(rc) != ERROR; }

void CGdiCanvas::FillSolidRect(LPCRECT rc, COLORREF cr) { m_dc.FillSolidRect(rc, cr); }

const void* CGdiCanvas::GetFontKey() const { return ::GetCurrentObject(m_dc.GetSafeHdc(), OBJ_FONT); }
