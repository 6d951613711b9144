#include "framework/DC.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "framework/Numeric.h"
#include "framework/ScopedSelect.h"
#include "framework/Wnd.h"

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

unsigned long g_nOutlined = 0;

bool HasOutlines(HDC hdc)
{
    TEXTMETRICA tm{};
    return ::GetTextMetricsA(hdc, &tm) && (tm.tmPitchAndFamily & (TMPF_VECTOR | TMPF_TRUETYPE));
}

}  // namespace

CSize CDC::MeasureText(const std::string& text, const std::wstring* pWide, int* pLayout)
{
    CRect rc;
    const bool plain = !pWide && IsPlainText(text);
    if (pWide) {
        DrawText(*pWide, &rc, DT_CALCRECT);
    } else if (plain) {
        CSize size = GetTextExtent(text);
        rc = CRect(0, 0, size.cx, size.cy);
    } else {
        DrawText(text, &rc, DT_CALCRECT);
    }
    *pLayout = plain ? rc.Width() : -1;
    return CSize(rc.Width(), rc.Height());
}

void CDC::DrawMeasuredText(const std::string& text, const std::wstring* pWide, const RECT& rc, int nLayout)
{
    HDC hdc = m_hDC;
    if (!IsHuge(rc)) {
        WriteText(this, text, pWide, rc, nLayout);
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
    ++g_nOutlined;
    if (!::BeginPath(hdc)) {
        WriteText(this, text, pWide, rc, nLayout);
        return;
    }
    WriteText(this, text, pWide, rc, nLayout);
    if (!::EndPath(hdc)) {
        ::AbortPath(hdc);
        return;
    }
    // In the text colour, with no edge of its own, overlapping contours
    // solid as the rasteriser fills them. The 9x line has no brush of the
    // context's own colour.
    const COLORREF colour = GetTextColor();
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

unsigned long CDC::OutlinedCount() { return g_nOutlined; }

CInkMargins CDC::GetInkMargins() const
{
    constexpr int kEverywhere = CInkMargins::kUnbounded;
    HDC hdc = m_hDC;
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

CDC::~CDC() { DeleteDC(); }

BOOL CDC::Attach(HDC hDC)
{
    DeleteDC();
    m_hDC = m_hAttribDC = hDC;
    m_bOwned = false;
    return hDC != nullptr;
}

HDC CDC::Detach()
{
    HDC h = m_hDC;
    m_hDC = m_hAttribDC = nullptr;
    m_bOwned = false;
    return h;
}

BOOL CDC::CreateCompatibleDC(CDC* pDC)
{
    DeleteDC();
    HDC h = ::CreateCompatibleDC(pDC ? pDC->m_hDC : nullptr);
    m_hDC = m_hAttribDC = h;
    m_bOwned = h != nullptr;
    if (h)
        CGdiObject::NoteCreated();
    return h != nullptr;
}

BOOL CDC::DeleteDC()
{
    BOOL ok = TRUE;
    if (m_hDC && m_bOwned)
        ok = ::DeleteDC(m_hDC);
    m_hDC = m_hAttribDC = nullptr;
    m_bOwned = false;
    return ok;
}

HGDIOBJ CDC::SelectObject(HGDIOBJ hObject)
{
    HGDIOBJ old = nullptr;
    if (m_hDC != m_hAttribDC && m_hDC)
        old = ::SelectObject(m_hDC, hObject);
    if (m_hAttribDC)
        old = ::SelectObject(m_hAttribDC, hObject);
    return old;
}

COLORREF CDC::SetTextColor(COLORREF cr)
{
    if (m_hDC != m_hAttribDC && m_hDC)
        ::SetTextColor(m_hDC, cr);
    return ::SetTextColor(m_hAttribDC, cr);
}

COLORREF CDC::SetBkColor(COLORREF cr)
{
    if (m_hDC != m_hAttribDC && m_hDC)
        ::SetBkColor(m_hDC, cr);
    return ::SetBkColor(m_hAttribDC, cr);
}

int CDC::SetBkMode(int nMode)
{
    if (m_hDC != m_hAttribDC && m_hDC)
        ::SetBkMode(m_hDC, nMode);
    return ::SetBkMode(m_hAttribDC, nMode);
}

int CDC::SetMapMode(int nMode)
{
    if (m_hDC != m_hAttribDC && m_hDC)
        ::SetMapMode(m_hDC, nMode);
    return ::SetMapMode(m_hAttribDC, nMode);
}

CSize CDC::GetWindowExt() const
{
    SIZE s{};
    ::GetWindowExtEx(m_hAttribDC, &s);
    return s;
}

CSize CDC::SetWindowExt(CSize size)
{
    SIZE s{};
    if (m_hDC != m_hAttribDC && m_hDC)
        ::SetWindowExtEx(m_hDC, size.cx, size.cy, nullptr);
    ::SetWindowExtEx(m_hAttribDC, size.cx, size.cy, &s);
    return s;
}

CSize CDC::GetViewportExt() const
{
    SIZE s{};
    ::GetViewportExtEx(m_hAttribDC, &s);
    return s;
}

CSize CDC::SetViewportExt(CSize size)
{
    SIZE s{};
    if (m_hDC != m_hAttribDC && m_hDC)
        ::SetViewportExtEx(m_hDC, size.cx, size.cy, nullptr);
    ::SetViewportExtEx(m_hAttribDC, size.cx, size.cy, &s);
    return s;
}

CPoint CDC::SetWindowOrg(int x, int y)
{
    POINT p{};
    if (m_hDC != m_hAttribDC && m_hDC)
        ::SetWindowOrgEx(m_hDC, x, y, nullptr);
    ::SetWindowOrgEx(m_hAttribDC, x, y, &p);
    return p;
}

CPoint CDC::SetViewportOrg(int x, int y)
{
    POINT p{};
    if (m_hDC != m_hAttribDC && m_hDC)
        ::SetViewportOrgEx(m_hDC, x, y, nullptr);
    ::SetViewportOrgEx(m_hAttribDC, x, y, &p);
    return p;
}

int CDC::DrawText(const char* text, int nCount, LPRECT rc, UINT nFormat)
{
    return ::DrawTextA(m_hDC, text, nCount, rc, nFormat);
}

BOOL CDC::TextOut(int x, int y, const std::string& text)
{
    return ::TextOutA(m_hDC, x, y, text.c_str(), static_cast<int>(text.size()));
}

int CDC::DrawText(const std::wstring& text, LPRECT rc, UINT nFormat)
{
    return ::DrawTextW(m_hDC, text.c_str(), static_cast<int>(text.size()), rc, nFormat);
}

CSize CDC::GetTextExtent(const std::string& text) const
{
    SIZE s{};
    ::GetTextExtentPoint32A(m_hAttribDC, text.c_str(), static_cast<int>(text.size()), &s);
    return s;
}

void CDC::FillSolidRect(LPCRECT rc, COLORREF cr)
{
    // ExtTextOut with an opaque rectangle fills without creating a brush.
    COLORREF old = ::SetBkColor(m_hDC, cr);
    ::ExtTextOutA(m_hDC, 0, 0, ETO_OPAQUE, rc, nullptr, 0, nullptr);
    ::SetBkColor(m_hDC, old);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF cr)
{
    RECT rc{x, y, x + cx, y + cy};
    FillSolidRect(&rc, cr);
}

BOOL CDC::BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop)
{
    return ::BitBlt(m_hDC, x, y, nWidth, nHeight, pSrcDC ? pSrcDC->m_hDC : nullptr, xSrc, ySrc, dwRop);
}

void CDC::Draw3dRect(LPCRECT rc, COLORREF crTopLeft, COLORREF crBottomRight)
{
    int cx = rc->right - rc->left;
    int cy = rc->bottom - rc->top;
    FillSolidRect(rc->left, rc->top, cx - 1, 1, crTopLeft);
    FillSolidRect(rc->left, rc->top, 1, cy - 1, crTopLeft);
    FillSolidRect(rc->right - 1, rc->top, 1, cy, crBottomRight);
    FillSolidRect(rc->left, rc->bottom - 1, cx, 1, crBottomRight);
}

CPoint CDC::MoveTo(int x, int y)
{
    POINT p{};
    ::MoveToEx(m_hDC, x, y, &p);
    return p;
}

CPaintDC::CPaintDC(CWnd* pWnd) : m_hWnd(pWnd->m_hWnd) { Attach(::BeginPaint(m_hWnd, &m_ps)); }

CPaintDC::~CPaintDC()
{
    ::EndPaint(m_hWnd, &m_ps);
    Detach();
}

CClientDC::CClientDC(CWnd* pWnd) : m_hWnd(pWnd ? pWnd->m_hWnd : nullptr) { Attach(::GetDC(m_hWnd)); }

CClientDC::~CClientDC() { ::ReleaseDC(m_hWnd, Detach()); }
