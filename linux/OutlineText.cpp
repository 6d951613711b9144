#include "linux/OutlineText.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

namespace {

// The coverage of the part of a text within a box, y up from its bottom.
struct Coverage {
    int width = 0;
    int height = 0;
    int stride = 0;
    std::vector<unsigned char> alpha;  // rows top down, as X images are
};

void AddSpans(int y, int count, const FT_Span* spans, void* user)
{
    auto* m = static_cast<Coverage*>(user);
    if (y < 0 || y >= m->height)
        return;
    unsigned char* row = m->alpha.data() + static_cast<size_t>(m->height - 1 - y) * m->stride;
    for (int i = 0; i < count; ++i)
        for (int x = std::max(0, static_cast<int>(spans[i].x));
             x < std::min(m->width, static_cast<int>(spans[i].x) + spans[i].len); ++x)
            row[x] = static_cast<unsigned char>(std::min(255, row[x] + spans[i].coverage));
}

// Each glyph of the text in turn, loaded, turned and placed with its pen at
// (penX, penY) in 1/64 pixel, y up; false from the visitor stops.
template <typename Visit>
void ForEachGlyph(Display* d, XftFont* font, FT_Face face, const std::string& utf8, double turn, double penX,
                  double penY, Visit visit)
{
    const double c = std::cos(turn);
    const double s = std::sin(turn);
    FT_Matrix m{static_cast<FT_Fixed>(c * 65536), static_cast<FT_Fixed>(-s * 65536), static_cast<FT_Fixed>(s * 65536),
                static_cast<FT_Fixed>(c * 65536)};
    const auto* text = reinterpret_cast<const FcChar8*>(utf8.data());
    int left = static_cast<int>(utf8.size());
    while (left > 0) {
        FcChar32 ucs = 0;
        const int n = FcUtf8ToUcs4(text, &ucs, left);
        if (n <= 0)
            return;
        text += n;
        left -= n;
        if (FT_Load_Glyph(face, XftCharIndex(d, font, ucs), FT_LOAD_NO_BITMAP | FT_LOAD_NO_HINTING) != 0 ||
            face->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
            continue;
        FT_Outline* outline = &face->glyph->outline;
        FT_Outline_Transform(outline, &m);
        FT_Outline_Translate(outline, static_cast<FT_Pos>(penX * 64), static_cast<FT_Pos>(penY * 64));
        if (!visit(outline))
            return;
        const double advance = face->glyph->advance.x / 64.0;
        penX += advance * c;
        penY += advance * s;
    }
}

}  // namespace

void FillOutlineText(Display* pDisplay, Picture destination, XftFont* pUpright, const std::string& utf8, double x,
                     double y, double turn, const XRenderColor& colour, const XRectangle& clip)
{
    if (!pUpright || !destination || utf8.empty() || clip.width == 0 || clip.height == 0)
        return;
    FT_Face face = XftLockFace(pUpright);
    if (!face)
        return;
    // Outline space: x from the clip's left, y up from its bottom.
    const double penX = x - clip.x;
    const double penY = clip.y + clip.height - y;
    FT_BBox ink{LONG_MAX, LONG_MAX, LONG_MIN, LONG_MIN};
    ForEachGlyph(pDisplay, pUpright, face, utf8, turn, penX, penY, [&](FT_Outline* outline) {
        FT_BBox box{};
        FT_Outline_Get_CBox(outline, &box);
        ink.xMin = std::min(ink.xMin, box.xMin);
        ink.yMin = std::min(ink.yMin, box.yMin);
        ink.xMax = std::max(ink.xMax, box.xMax);
        ink.yMax = std::max(ink.yMax, box.yMax);
        return true;
    });
    // Only the part of the text within the clip is filled.
    const int x0 = static_cast<int>(std::clamp<FT_Pos>(ink.xMin >> 6, 0, clip.width));
    const int y0 = static_cast<int>(std::clamp<FT_Pos>(ink.yMin >> 6, 0, clip.height));
    const int x1 = static_cast<int>(std::clamp<FT_Pos>((ink.xMax + 63) >> 6, 0, clip.width));
    const int y1 = static_cast<int>(std::clamp<FT_Pos>((ink.yMax + 63) >> 6, 0, clip.height));
    if (x1 <= x0 || y1 <= y0) {
        XftUnlockFace(pUpright);
        return;
    }
    Coverage mask;
    mask.width = x1 - x0;
    mask.height = y1 - y0;
    mask.stride = (mask.width + 3) & ~3;
    mask.alpha.assign(static_cast<size_t>(mask.stride) * mask.height, 0);
    FT_Raster_Params params{};
    params.flags = FT_RASTER_FLAG_AA | FT_RASTER_FLAG_DIRECT | FT_RASTER_FLAG_CLIP;
    params.gray_spans = AddSpans;
    params.user = &mask;
    params.clip_box = FT_BBox{0, 0, mask.width, mask.height};
    ForEachGlyph(pDisplay, pUpright, face, utf8, turn, penX - x0, penY - y0, [&](FT_Outline* outline) {
        FT_Outline_Render(face->glyph->library, outline, &params);
        return true;
    });
    XftUnlockFace(pUpright);

    // The coverage as an alpha mask, the colour through it.
    const Window root = DefaultRootWindow(pDisplay);
    const Pixmap pixmap = XCreatePixmap(pDisplay, root, static_cast<unsigned>(mask.width),
                                        static_cast<unsigned>(mask.height), 8);
    const GC gc = XCreateGC(pDisplay, pixmap, 0, nullptr);
    XImage* image = XCreateImage(pDisplay, nullptr, 8, ZPixmap, 0, reinterpret_cast<char*>(mask.alpha.data()),
                                 static_cast<unsigned>(mask.width), static_cast<unsigned>(mask.height), 32,
                                 mask.stride);
    if (image) {
        XPutImage(pDisplay, pixmap, gc, image, 0, 0, 0, 0, static_cast<unsigned>(mask.width),
                  static_cast<unsigned>(mask.height));
        image->data = nullptr;  // the vector's
        XDestroyImage(image);
    }
    const Picture alpha =
        XRenderCreatePicture(pDisplay, pixmap, XRenderFindStandardFormat(pDisplay, PictStandardA8), 0, nullptr);
    const Picture fill = XRenderCreateSolidFill(pDisplay, &colour);
    XRenderComposite(pDisplay, PictOpOver, fill, alpha, destination, 0, 0, 0, 0, clip.x + x0,
                     clip.y + clip.height - y1, static_cast<unsigned>(mask.width), static_cast<unsigned>(mask.height));
    XRenderFreePicture(pDisplay, fill);
    XRenderFreePicture(pDisplay, alpha);
    XFreeGC(pDisplay, gc);
    XFreePixmap(pDisplay, pixmap);
}
