// The palette's layout alone: what the window cannot show with its fixed
// table of 40 colours and an edge of 2 pixels. The edges of every box under
// the pointer, a last row left short, a wide margin, and the window's place
// beside a mirrored picker and at the work area's edges.
#include <gtest/gtest.h>

#include "controls/PaletteLayout.h"

namespace {

// Both text boxes, texts 13 high: default box (2,2)-(146,27), grid
// (2,29)-(146,119) of 18-pixel cells, custom box (2,123)-(146,148).
CPaletteLayout Arranged(int count, int margin = 2, bool def = true, bool custom = true)
{
    CPaletteLayout layout(count, margin, def, custom);
    layout.Arrange(CSize(60, 13));
    return layout;
}

TEST(PaletteLayout, HitTestOnTheEdgesOfEachBox)
{
    struct Case {
        int x, y, box;
    } cases[] = {
        {2, 2, DEFAULT_BOX},     {145, 26, DEFAULT_BOX}, {146, 10, NO_BOX}, {10, 27, NO_BOX},  // the gap below
        {1, 50, NO_BOX},         {2, 29, 0},             {19, 46, 0},       {20, 29, 1},
        {2, 47, 8},              {145, 29, 7},           {146, 29, NO_BOX}, {145, 118, 39},
        {145, 119, NO_BOX},      {10, 122, NO_BOX},      {10, 123, CUSTOM_BOX}, {145, 147, CUSTOM_BOX},
        {10, 148, NO_BOX},       {-5, -5, NO_BOX},
    };
    const CPaletteLayout layout = Arranged(40);
    for (const Case& c : cases)
        EXPECT_EQ(c.box, layout.HitTest(CPoint(c.x, c.y))) << c.x << "," << c.y;

    // A short last row: past its last cell the grid's rectangle holds no box.
    const CPaletteLayout shorter = Arranged(37);
    EXPECT_EQ(36, shorter.HitTest(CPoint(80, 118)));
    EXPECT_EQ(NO_BOX, shorter.HitTest(CPoint(100, 118)));
    EXPECT_EQ(NO_BOX, shorter.HitTest(CPoint(145, 118)));
}

TEST(PaletteLayout, AShortLastRowWrapsPastItsGaps)
{
    // 37 cells: the last row holds 32..36, column 5 onwards ends a row early.
    struct Case {
        int from;
        UINT key;
        int both, neither;
    } cases[] = {
        {29, VK_DOWN, CUSTOM_BOX, 0},  // below is past the end
        {28, VK_DOWN, 36, 36},
        {36, VK_RIGHT, CUSTOM_BOX, 0},
        {CUSTOM_BOX, VK_LEFT, 36, 36},
        {NO_BOX, VK_UP, CUSTOM_BOX, 36},
        {CUSTOM_BOX, VK_UP, 36, 36},
        {37, VK_RIGHT, DEFAULT_BOX, 0},  // no such cell: as from no box
        {5, VK_RETURN, 5, 5},            // not an arrow: stays
    };
    const CPaletteLayout both = Arranged(37), neither = Arranged(37, 2, false, false);
    for (const Case& c : cases) {
        EXPECT_EQ(c.both, both.Step(c.from, c.key)) << c.from << " key " << c.key;
        if (c.from != CUSTOM_BOX) {
            EXPECT_EQ(c.neither, neither.Step(c.from, c.key)) << c.from << " key " << c.key << " without boxes";
        }
    }
}

TEST(PaletteLayout, AWideMarginGrowsTheCellsSoTheSwatchKeepsFivePixels)
{
    const CPaletteLayout layout = Arranged(40, 6, false, false);
    CRect cell;
    ASSERT_TRUE(layout.GetBoxRect(9, &cell));
    EXPECT_TRUE(CRect(6 + 19, 6 + 19, 6 + 38, 6 + 38) == cell) << "cells of 2 x 6 + 7";
    EXPECT_TRUE(CRect(6, 6, 6 + 8 * 19, 6 + 5 * 19) == layout.Grid());
    EXPECT_FALSE(layout.GetBoxRect(40, &cell));
    EXPECT_FALSE(layout.GetBoxRect(NO_BOX, &cell));
}

TEST(PaletteLayout, PlacementBesideAMirroredPickerAndAtTheWorkAreasEdges)
{
    const CPaletteLayout layout = Arranged(40, 2, false, false);  // 148 x 94
    const RECT picker{300, 100, 360, 122};
    const RECT work{0, 0, 800, 600};
    struct Case {
        CPoint at;
        bool mirrored;
        const RECT* work;
        CRect placed;
    } cases[] = {
        {{300, 122}, false, &work, {300, 122, 448, 216}},
        {{300, 122}, true, &work, {212, 122, 360, 216}},          // its right edge under the picker's
        {{300, 122}, true, nullptr, {212, 122, 360, 216}},        // no monitor: mirrored all the same
        {{700, 122}, false, &work, {552, 122, 700, 216}},         // left by its width
        {{-40, 122}, false, &work, {0, 122, 148, 216}},           // in from the left
        {{100, 550}, false, &work, {100, 434, 248, 528}},         // above the picker
        {{100, 550}, false, nullptr, {100, 550, 248, 644}},       // no work area: where asked
        {{700, 550}, false, &work, {552, 434, 700, 528}},         // both
    };
    for (const Case& c : cases)
        EXPECT_TRUE(c.placed == layout.Place(c.at, picker, c.mirrored, c.work))
            << c.at.x << "," << c.at.y << (c.mirrored ? " mirrored" : "");

    // Mirrored leftwards past the work area's left edge: back inside it.
    const RECT narrow{250, 0, 800, 600};
    EXPECT_TRUE(CRect(250, 122, 398, 216) == layout.Place(CPoint(200, 122), RECT{200, 100, 300, 122}, true, &narrow));
}

}  // namespace
