#include <gtest/gtest.h>

#include "framework/GdiObject.h"
#include "framework/OffscreenDC.h"
#include "support/Canvas.h"

// What the tests reach of the canvas beyond its public surface.
namespace {
// What the memory context shows of the buffer: the bitmap selected into it,
// its size, and the logical corner of the area it covers.
HGDIOBJ BitmapOf(CDC& dc) { return ::GetCurrentObject(dc.GetSafeHdc(), OBJ_BITMAP); }
CSize BitmapSize(CDC& dc)
{
    BITMAP bm{};
    if (::GetObjectA(BitmapOf(dc), sizeof bm, &bm) != sizeof bm)
        return CSize(-1, -1);
    return CSize(bm.bmWidth, bm.bmHeight);
}
CPoint AreaCorner(CDC& dc)
{
    POINT pt{-1, -1};
    ::GetWindowOrgEx(dc.GetSafeHdc(), &pt);
    return pt;
}
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kGround = RGB(10, 20, 30);
constexpr COLORREF kBlue = RGB(0, 0, 255);
}  // namespace

TEST(OffscreenDC, CoversTheClipBoxAndCopiesItInOneBlockAtTheEnd)
{
    Canvas target(200, 120, kWhite);
    CDC* dc = target.dc();
    dc->SetBkColor(kGround);
    ::IntersectClipRect(*dc, 10, 20, 110, 70);
    const long created = CGdiObject::CreatedCount();
    HDC memory = nullptr;
    HGDIOBJ bitmap = nullptr;
    {
        COffscreenDC off(dc);
        memory = off.GetSafeHdc();
        bitmap = BitmapOf(off);
        EXPECT_NE(dc->GetSafeHdc(), memory);
        EXPECT_NE(BitmapOf(*dc), bitmap);
        EXPECT_EQ(CPoint(10, 20), AreaCorner(off));
        EXPECT_EQ(CSize(100, 50), BitmapSize(off));
        EXPECT_EQ(created + 2, CGdiObject::CreatedCount());  // the memory DC and its bitmap

        // Drawn in the target's coordinates; nothing reaches the target yet.
        off.FillSolidRect(50, 30, 10, 10, kBlue);
        off.SetTextColor(RGB(1, 2, 3));
        EXPECT_EQ(kBlue, off.GetPixel(55, 35));
        EXPECT_EQ(kGround, off.GetPixel(10, 20));
        EXPECT_EQ(kGround, off.GetPixel(109, 69));
        EXPECT_EQ(0, target.CountOther(CRect(0, 0, 200, 120), kWhite));
    }
    // The area in the background colour with the drawing, the rest untouched.
    EXPECT_EQ(100, target.Count(CRect(50, 30, 60, 40), kBlue));
    EXPECT_EQ(100 * 50 - 100, target.Count(CRect(10, 20, 110, 70), kGround));
    EXPECT_EQ(200 * 120 - 100 * 50, target.Count(CRect(0, 0, 200, 120), kWhite));
    EXPECT_NE(RGB(1, 2, 3), dc->GetTextColor());
    // Both objects are gone, the target's own bitmap is still selected.
    EXPECT_EQ(0u, ::GetObjectType(memory));
    EXPECT_EQ(0u, ::GetObjectType(bitmap));
    EXPECT_EQ(OBJ_MEMDC, ::GetObjectType(*dc));
}

// The area comes from the caller here instead of the clip box. The object is built and destroyed
// with no drawing between, yet all 40 * 30 pixels must take the background colour.
TEST(OffscreenDC, WithNothingDrawnTheGivenAreaIsCleared)
{
    Canvas target(100, 100, kWhite);
    target.dc()->SetBkColor(RGB(0, 0, 0));
    CRect area(5, 6, 45, 36);
    {
        COffscreenDC off(target.dc(), &area);
    }
    EXPECT_EQ(40 * 30, target.Count(area, RGB(0, 0, 0)));
    EXPECT_EQ(100 * 100 - 40 * 30, target.Count(CRect(0, 0, 100, 100), kWhite));
}

TEST(OffscreenDC, FollowsTheTargetsMappingOfLogicalCoordinates)
{
    // Window origin moved, then a scaled mapping: logical drawing must land
    // where it would have landed on the target itself.
    struct Case {
        int mode;
        CSize window, viewport;
        CPoint origin;
        CRect clip;        // logical
        CRect drawn;       // logical
        CRect deviceArea;  // where the clip lands on the target
        CRect deviceDrawn;
    } cases[] = {
        {MM_TEXT, {1, 1}, {1, 1}, {-20, -10}, {0, 0, 40, 30}, {5, 5, 10, 10}, {20, 10, 60, 40}, {25, 15, 30, 20}},
        {MM_ANISOTROPIC,
         {2, 2},
         {4, 4},
         {0, 0},
         {10, 20, 110, 70},
         {30, 30, 40, 40},
         {20, 40, 220, 140},
         {60, 60, 80, 80}},
    };
    for (const Case& c : cases) {
        Canvas target(240, 160, kWhite);
        CDC* dc = target.dc();
        dc->SetBkColor(kGround);
        dc->SetMapMode(c.mode);
        if (c.mode == MM_ANISOTROPIC) {
            dc->SetWindowExt(c.window);
            dc->SetViewportExt(c.viewport);
        }
        dc->SetWindowOrg(c.origin.x, c.origin.y);
        ::IntersectClipRect(*dc, c.clip.left, c.clip.top, c.clip.right, c.clip.bottom);
        {
            COffscreenDC off(dc);
            EXPECT_EQ(CPoint(c.clip.left, c.clip.top), AreaCorner(off)) << c.mode;
            EXPECT_EQ(CSize(c.deviceArea.Width(), c.deviceArea.Height()), BitmapSize(off)) << c.mode;
            off.FillSolidRect(&c.drawn, kBlue);
        }
        const int drawn = c.deviceDrawn.Width() * c.deviceDrawn.Height();
        const int area = c.deviceArea.Width() * c.deviceArea.Height();
        EXPECT_EQ(drawn, target.Count(c.deviceDrawn, kBlue)) << c.mode;
        EXPECT_EQ(area - drawn, target.Count(c.deviceArea, kGround)) << c.mode;
        EXPECT_EQ(240 * 160 - area, target.Count(CRect(0, 0, 240, 160), kWhite)) << c.mode;
    }
}

TEST(OffscreenDC, APrintingTargetIsDrawnIntoDirectly)
{
    Canvas target(100, 100, kWhite);
    CDC* dc = target.dc();
    dc->m_bPrinting = TRUE;
    dc->SetBkColor(kGround);
    CRect area(10, 10, 60, 60);
    const long created = CGdiObject::CreatedCount();
    {
        COffscreenDC off(dc, &area);
        EXPECT_EQ(dc->GetSafeHdc(), off.GetSafeHdc());
        EXPECT_EQ(created, CGdiObject::CreatedCount());
        EXPECT_EQ(50 * 50, target.Count(area, kGround));  // filled at once, on the target
        off.FillSolidRect(20, 20, 5, 5, kBlue);
        EXPECT_EQ(25, target.Count(CRect(20, 20, 25, 25), kBlue));
    }
    // The borrowed context is left alive and nothing more is copied.
    EXPECT_EQ(OBJ_MEMDC, ::GetObjectType(*dc));
    EXPECT_EQ(25, target.Count(CRect(20, 20, 25, 25), kBlue));
    EXPECT_EQ(50 * 50 - 25, target.Count(area, kGround));
    EXPECT_EQ(created, CGdiObject::CreatedCount());
    dc->m_bPrinting = FALSE;
}
