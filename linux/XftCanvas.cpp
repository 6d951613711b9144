#include "linux/XftCanvas.h"

#include "linux/OutlineText.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>
#include <string>

namespace {

// The protocol's coordinates are 16-bit: text placed beyond them would wrap.
constexpr int64_t kMaxCoordinate = 30000;
// A glyph alone larger than any screen; the rasteriser's cost grows in its square.
constexpr double kMaxPixelSize = 2048;

// Past this span of a text's box (its width plus height), a turned text is
// filled as its outlines, as the Windows build draws it: the X server keeps
// no turned glyph image that large, and making one each frame costs in the
// square of the size (24 ms a frame at 1000 pixels).
constexpr int64_t kMaxRasterSpan = 768;

bool IsHuge(const RECT& rc) { return int64_t{rc.right} - rc.left + (int64_t{rc.bottom} - rc.top) > kMaxRasterSpan; }

// Spreads 0..255 over the full 16-bit range: 255 * 257 = 65535, and 0x80 becomes 0x8080.
unsigned short Channel(BYTE v) { return static_cast<unsigned short>(v * 257); }

}  // namespace

CXftCanvas::CXftCanvas(Display* pDisplay, Window window) : m_pDisplay(pDisplay), m_window(window)
{
    XWindowAttributes wa{};
    m_bReady = XGetWindowAttributes(pDisplay, window, &wa) && wa.screen && wa.visual;
    // A window that cannot be read gets nothing made for it.
    m_nScreen = m_bReady ? XScreenNumberOfScreen(wa.screen) : DefaultScreen(pDisplay);
    m_pVisual = m_bReady ? wa.visual : DefaultVisual(pDisplay, m_nScreen);
    m_colormap = m_bReady && wa.colormap ? wa.colormap : DefaultColormap(pDisplay, m_nScreen);
    m_nDepth = m_bReady ? wa.depth : DefaultDepth(pDisplay, m_nScreen);
    if (m_bReady)
        m_gc = XCreateGC(pDisplay, window, 0, nullptr);
    m_bReady = m_gc != nullptr;
}

CXftCanvas::~CXftCanvas()
{
    ReleasePixmap();
    if (m_bColour)
        XftColorFree(m_pDisplay, m_pVisual, m_colormap, &m_colour);
    if (m_pTurned)
        XftFontClose(m_pDisplay, m_pTurned);
    if (m_pFont)
        XftFontClose(m_pDisplay, m_pFont);
    if (m_gc)
        XFreeGC(m_pDisplay, m_gc);
}

// Destroys the Xft drawing before the pixmap it draws on. The zeroed members make a second call
// harmless and let the drawing methods return early while there is no pixmap.
void CXftCanvas::ReleasePixmap()
{
    if (m_pDraw)
        XftDrawDestroy(m_pDraw);
    if (m_pixmap)
        XFreePixmap(m_pDisplay, m_pixmap);
    m_pDraw = nullptr;
    m_pixmap = 0;
    m_size = CSize();
}

bool CXftCanvas::Resize(int cx, int cy)
{
    if (cx == m_size.cx && cy == m_size.cy && m_pixmap)
        return true;
    ReleasePixmap();
    if (!m_bReady || cx <= 0 || cy <= 0 || cx > 32767 || cy > 32767)
        return false;
    m_pixmap = XCreatePixmap(m_pDisplay, m_window, static_cast<unsigned>(cx), static_cast<unsigned>(cy),
                             static_cast<unsigned>(m_nDepth));
    m_pDraw = XftDrawCreate(m_pDisplay, m_pixmap, m_pVisual, m_colormap);
    if (!m_pDraw) {
        ReleasePixmap();
        return false;
    }
    m_size = CSize(cx, cy);
    m_rcClip = CRect(0, 0, cx, cy);
    FillSolidRect(&m_rcClip, 0);
    return true;
}

bool CXftCanvas::SetFont(const LOGFONTA& lf)
{
    char face[LF_FACESIZE + 1] = {};
    std::memcpy(face, lf.lfFaceName, LF_FACESIZE);
    const bool system = face[0] == '\0' || std::strcmp(face, "System") == 0;
    double px = lf.lfHeight == 0 ? 16.0 : std::fabs(static_cast<double>(lf.lfHeight));
    px = std::clamp(px, 1.0, kMaxPixelSize);
    const int weight = lf.lfWeight >= 600 ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR;
    const int slant = lf.lfItalic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN;
    const char* family = system ? "sans-serif" : face;
    XftFont* font = XftFontOpen(m_pDisplay, m_nScreen, XFT_FAMILY, XftTypeString, family, XFT_PIXEL_SIZE,
                                XftTypeDouble, px, XFT_WEIGHT, XftTypeInteger, weight, XFT_SLANT, XftTypeInteger,
                                slant, XFT_ANTIALIAS, XftTypeBool, True, nullptr);
    if (!font)
        return false;
    // GDI turns TrueType text by the escapement, in tenths of a degree.
    const int tenths = static_cast<int>(lf.lfEscapement % 3600);
    XftFont* turned = nullptr;
    double turn = 0;
    if (tenths != 0) {
        turn = tenths * std::numbers::pi / 1800.0;
        FcMatrix matrix{std::cos(turn), -std::sin(turn), std::sin(turn), std::cos(turn)};
        turned = XftFontOpen(m_pDisplay, m_nScreen, XFT_FAMILY, XftTypeString, family, XFT_PIXEL_SIZE, XftTypeDouble,
                             px, XFT_WEIGHT, XftTypeInteger, weight, XFT_SLANT, XftTypeInteger, slant, XFT_ANTIALIAS,
                             XftTypeBool, True, XFT_MATRIX, FcTypeMatrix, &matrix, nullptr);
        if (!turned) {
            XftFontClose(m_pDisplay, font);
            return false;
        }
    }
    if (m_pTurned)
        XftFontClose(m_pDisplay, m_pTurned);
    if (m_pFont)
        XftFontClose(m_pDisplay, m_pFont);
    m_pFont = font;
    m_pTurned = turned;
    m_dTurn = turn;
    return true;
}

unsigned long CXftCanvas::PixelOf(COLORREF cr) const
{
    XColor colour{};
    colour.red = Channel(GetRValue(cr));
    colour.green = Channel(GetGValue(cr));
    colour.blue = Channel(GetBValue(cr));
    colour.flags = DoRed | DoGreen | DoBlue;
    if (!XAllocColor(m_pDisplay, m_colormap, &colour))
        return BlackPixel(m_pDisplay, m_nScreen);
    return colour.pixel;
}

void CXftCanvas::Begin(const RECT& rcArea)
{
    OnSurface(rcArea, &m_rcClip);
    if (m_pDraw) {
        XRectangle r{static_cast<short>(m_rcClip.left), static_cast<short>(m_rcClip.top),
                     static_cast<unsigned short>(m_rcClip.Width()), static_cast<unsigned short>(m_rcClip.Height())};
        XftDrawSetClipRectangles(m_pDraw, 0, 0, &r, 1);
    }
    FillSolidRect(&m_rcClip, 0);
}

void CXftCanvas::Present(const RECT& rcArea)
{
    CRect r;
    if (!m_pixmap || !OnSurface(rcArea, &r))
        return;
    XCopyArea(m_pDisplay, m_pixmap, m_window, m_gc, r.left, r.top, static_cast<unsigned>(r.Width()),
              static_cast<unsigned>(r.Height()), r.left, r.top);
}

void CXftCanvas::FillSolidRect(LPCRECT rc, COLORREF cr)
{
    CRect r;
    if (!m_pixmap || !OnSurface(*rc, &r))
        return;
    XSetForeground(m_pDisplay, m_gc, cr == 0 ? BlackPixel(m_pDisplay, m_nScreen) : PixelOf(cr));
    XFillRectangle(m_pDisplay, m_pixmap, m_gc, r.left, r.top, static_cast<unsigned>(r.Width()),
                   static_cast<unsigned>(r.Height()));
}

// The width is the advance, not the extent of the ink, and the height is the font's line height,
// the same for every text. Empty text therefore has width 0 but full height; without a font both
// are 0.
CSize CXftCanvas::MeasureText(const std::string& text, const std::wstring*, int* pLayout)
{
    *pLayout = 0;
    if (!m_pFont)
        return CSize();
    XGlyphInfo extents{};
    if (!text.empty())
        XftTextExtentsUtf8(m_pDisplay, m_pFont, reinterpret_cast<const FcChar8*>(text.data()),
                           static_cast<int>(std::min<size_t>(text.size(), 1 << 20)), &extents);
    *pLayout = extents.xOff;
    return CSize(extents.xOff, m_pFont->ascent + m_pFont->descent);
}

void CXftCanvas::DrawMeasuredText(const std::string& text, const std::wstring*, const RECT& rc, int nLayout)
{
    if (!m_pFont || !m_pDraw || text.empty())
        return;
    int64_t x = (int64_t{rc.left} + rc.right - nLayout) / 2;
    int64_t y = int64_t{rc.top} + m_pFont->ascent;
    if (m_pTurned) {
        // The baseline's start, turned with the text about its top-left corner.
        x = (int64_t{rc.left} + rc.right - nLayout) / 2 + std::lround(m_pFont->ascent * std::sin(m_dTurn));
        y = int64_t{rc.top} + std::lround(m_pFont->ascent * std::cos(m_dTurn));
    }
    if (x < -kMaxCoordinate || x > kMaxCoordinate || y < -kMaxCoordinate || y > kMaxCoordinate)
        return;
    if (!m_bColour || m_colour.color.red != Channel(GetRValue(m_crText)) ||
        m_colour.color.green != Channel(GetGValue(m_crText)) || m_colour.color.blue != Channel(GetBValue(m_crText))) {
        if (m_bColour)
            XftColorFree(m_pDisplay, m_pVisual, m_colormap, &m_colour);
        XRenderColor value{Channel(GetRValue(m_crText)), Channel(GetGValue(m_crText)), Channel(GetBValue(m_crText)),
                           0xFFFF};
        m_bColour = XftColorAllocValue(m_pDisplay, m_pVisual, m_colormap, &value, &m_colour);
        if (!m_bColour)
            return;
    }
    if (m_pTurned && IsHuge(rc)) {
        const XRectangle clip{static_cast<short>(m_rcClip.left), static_cast<short>(m_rcClip.top),
                              static_cast<unsigned short>(m_rcClip.Width()),
                              static_cast<unsigned short>(m_rcClip.Height())};
        FillOutlineText(m_pDisplay, XftDrawPicture(m_pDraw), m_pFont, text, static_cast<double>(x),
                        static_cast<double>(y), m_dTurn, m_colour.color, clip);
        return;
    }
    XftDrawStringUtf8(m_pDraw, &m_colour, m_pTurned ? m_pTurned : m_pFont, static_cast<int>(x), static_cast<int>(y),
                      reinterpret_cast<const FcChar8*>(text.data()), static_cast<int>(text.size()));
}

CInkMargins CXftCanvas::GetInkMargins() const
{
    if (!m_pFont)
        return CInkMargins{};
    // Overhangs of anti-aliased outlines stay within a quarter of the
    // height, italics within the ascent; two pixels for the centring.
    const int height = m_pFont->ascent + m_pFont->descent;
    const int slack = 2 + height / 4;
    CInkMargins margins{slack + m_pFont->descent, slack, slack + m_pFont->ascent, slack};
    margins.turned = m_pTurned != nullptr;
    return margins;
}
