// The changed rectangles of a frame: pieces close together are sent as one,
// pieces apart apart on their own, and never a pixel is lost.
#include <gtest/gtest.h>

#include "clock/Damage.h"

namespace {

// Every pixel of the rectangles given lies in one of the damage's.
bool Covers(const CDamage& d, std::initializer_list<RECT> rects)
{
    for (const RECT& r : rects)
        for (LONG y = r.top; y < r.bottom; ++y)
            for (LONG x = r.left; x < r.right; ++x) {
                bool in = false;
                for (size_t i = 0; i < d.GetCount() && !in; ++i)
                    in = x >= d[i].left && x < d[i].right && y >= d[i].top && y < d[i].bottom;
                if (!in)
                    return false;
            }
    return true;
}

}  // namespace

TEST(DamageTest, NearPiecesMergeFarOnesStayApartAndNothingIsLost)
{
    struct Case {
        const char* name;
        std::initializer_list<RECT> rects;
        size_t count;
    };
    const Case cases[] = {
        {"none", {}, 0},
        {"empty ones are nothing", {RECT{5, 5, 5, 9}, RECT{3, 3, 1, 1}}, 0},
        {"overlapping", {RECT{0, 0, 40, 40}, RECT{20, 20, 60, 60}}, 1},
        {"neighbours", {RECT{0, 0, 30, 30}, RECT{40, 0, 70, 30}}, 1},
        {"opposite sides of a large ring", {RECT{0, 0, 60, 60}, RECT{900, 700, 960, 760}}, 2},
        {"a chain that joins up", {RECT{0, 0, 50, 50}, RECT{500, 0, 550, 50}, RECT{40, 0, 510, 50}}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDamage d;
        for (const RECT& r : c.rects)
            d.Add(r);
        EXPECT_EQ(c.count, d.GetCount());
        EXPECT_TRUE(Covers(d, c.rects));
    }
}

TEST(DamageTest, MoreRectanglesThanItKeepsStillCoverEveryPixel)
{
    // A ring of 40 glyphs apart apart, more than the damage holds apart.
    CDamage d;
    std::vector<RECT> rects;
    for (int i = 0; i < 40; ++i) {
        const LONG x = (i % 8) * 400, y = (i / 8) * 400;
        rects.push_back(RECT{x, y, x + 20, y + 20});
        d.Add(rects.back());
    }
    EXPECT_LE(d.GetCount(), CDamage::kMaxRects);
    for (const RECT& r : rects)
        EXPECT_TRUE(Covers(d, {r}));
}

TEST(DamageTest, ClippedToTheAreaAndKeptApartWhereTheBoxWouldCostMore)
{
    CDamage d;
    d.Add(RECT{-50, -50, 10, 10});
    d.Add(RECT{2000, 2000, 2100, 2100});
    d.ClipTo(RECT{0, 0, 1920, 1080});
    ASSERT_EQ(1u, d.GetCount()) << "what lies outside the area goes";
    EXPECT_TRUE(CRect(0, 0, 10, 10) == d[0]);

    // Far apart, the box would be most of a monitor: they stay two.
    CDamage apart;
    apart.Add(RECT{0, 0, 100, 100});
    apart.Add(RECT{1000, 800, 1100, 900});
    apart.Simplify();
    EXPECT_EQ(2u, apart.GetCount());
    EXPECT_TRUE(CRect(0, 0, 1100, 900) == apart.GetBounds());
}
