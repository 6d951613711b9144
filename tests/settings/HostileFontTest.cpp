// Stored fonts no rasteriser could draw are kept within drawable bounds when
#include <cstdlib>
#include <cstring>
// the record makes its font; every font the chooser and the dialog give
// comes back exactly as stored.
#include <climits>
#include <gtest/gtest.h>
#include <string>

#include "framework/WinApp.h"
#include "settings/ClockSettings.h"
#include "support/ProfileKey.h"

namespace {

// Each test sends a record through the real path: the profile write, then CClockSettings::Load,
// then the font object it built. What is compared is therefore what GDI holds, not a settings
// field.
class HostileFontTest : public ProfileKeyTest {
protected:
    HostileFontTest() : ProfileKeyTest("HostileFont"), m_app("HostileFontTest") {}
    void SetUp() override
    {
        // The base's SetUp runs before the app takes its registry key from Company(); no profile
        // value may be written until both are done.
        ProfileKeyTest::SetUp();
        m_app.SetRegistryKey(Company());
    }
    LOGFONTA LoadBack(const LOGFONTA& stored)
    {
        // The whole structure is stored as raw bytes, so even field values that no dialog could
        // produce reach Load unchanged.
        m_app.WriteProfileBinary("Settings2", "Font", &stored, sizeof stored);
        CClockSettings s;
        s.Load();
        LOGFONTA lf{};
        // GetLogFont returns the number of bytes it copied. EXPECT is used because ASSERT cannot
        // return from a function that has a result; if the call fails, the caller compares against
        // zeros.
        EXPECT_EQ(int(sizeof lf), s.m_pFont->GetLogFont(&lf));
        return lf;
    }
    static LOGFONTA Font(LONG h, LONG w, LONG esc, LONG ori, LONG weight)
    {
        // Zero-filling also clears the face name's tail, so equal arguments give byte-identical
        // records.
        LOGFONTA lf{};
        lf.lfHeight = h;
        lf.lfWidth = w;
        lf.lfEscapement = esc;
        lf.lfOrientation = ori;
        lf.lfWeight = weight;
        lf.lfItalic = 1;
        lf.lfCharSet = DEFAULT_CHARSET;
        std::strcpy(lf.lfFaceName, "Arial");
        return lf;
    }
    CWinApp m_app;
};

}  // namespace

TEST_F(HostileFontTest, FontsTheChooserGivesComeBackAsStored)
{
    // Heights of both signs up to the bound (1536 points at 96 dpi), the
    // weights, and the stock font's own description (width 7 at height 16).
    for (LONG h : {1L, -1L, 16L, -16L, -13L, -96L, 300L, -2048L, 2048L})
        for (LONG weight : {0L, 100L, 400L, 700L, 900L, 1000L}) {
            // Width 0 lets GDI choose the width from the height and must come back as 0, not as a
            // computed width.
            LOGFONTA lf = LoadBack(Font(h, h == 16 ? 7 : 0, 0, 0, weight));
            EXPECT_EQ(h, lf.lfHeight);
            EXPECT_EQ(h == 16 ? 7 : 0, lf.lfWidth);
            EXPECT_EQ(0, lf.lfEscapement);
            EXPECT_EQ(weight, lf.lfWeight);
            EXPECT_EQ(1, lf.lfItalic);
            EXPECT_STREQ("Arial", lf.lfFaceName);
        }
}

TEST_F(HostileFontTest, AbsurdSizesAnglesAndWeightsAreBounded)
{
    // Sizes keep their sign and stop at 2048 either way, so 32767 gives 2048 and INT_MIN gives
    // -2048. Weights are held to 0 through 1000. Angles are tenths of a degree, reduced by C++
    // remainder, which keeps the sign: 3601 gives 1 and -7199 gives -3599.
    struct Case {
        LOGFONTA stored;
        LONG height, width, escapement, orientation, weight;
    } cases[] = {
        {Font(32767, 0, 0, 0, 700), 2048, 0, 0, 0, 700},
        {Font(-32768, 0, 0, 0, 700), -2048, 0, 0, 0, 700},
        {Font(65536, 0, 0, 0, 700), 2048, 0, 0, 0, 700},
        {Font(1000000000, 0, 0, 0, 700), 2048, 0, 0, 0, 700},
        {Font(INT_MIN, INT_MAX, 0, 0, 400), -2048, 2048, 0, 0, 400},
        {Font(-16, INT_MIN, 0, 0, 400), -16, -2048, 0, 0, 400},
        {Font(-16, 0, 2062246950, -1396273793, 400), -16, 0, 2062246950 % 3600, -1396273793 % 3600, 400},
        {Font(-16, 0, 3601, -7199, INT_MAX), -16, 0, 1, -3599, 1000},
        {Font(-16, 0, 0, 0, INT_MIN), -16, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "height " << c.stored.lfHeight << " width " << c.stored.lfWidth);
        LOGFONTA lf = LoadBack(c.stored);
        EXPECT_EQ(c.height, lf.lfHeight);
        EXPECT_EQ(c.width, lf.lfWidth);
        EXPECT_EQ(c.escapement, lf.lfEscapement);
        EXPECT_EQ(c.orientation, lf.lfOrientation);
        EXPECT_EQ(c.weight, lf.lfWeight);
    }
}

TEST_F(HostileFontTest, TheFoundProfileLoadsADrawableFont)
{
    // Sixty bytes is exactly sizeof(LOGFONTA), so the memcpy below fills every field and reads
    // nothing past the array.
    const BYTE found[60] = {0x99, 0x7a, 0xcb, 0xe7, 0x3f, 0x5c, 0x5d, 0x7d, 0x26, 0x64, 0xeb, 0x7a, 0x7f, 0x8d, 0xc6,
                            0xac, 0xf1, 0xef, 0x96, 0x14, 0xc7, 0x88, 0x3f, 0xca, 0x97, 0x87, 0xcb, 0xbf, 0xab, 0xb5,
                            0xc3, 0xd9, 0xc5, 0xd6, 0xa7, 0x74, 0x38, 0x54, 0xc3, 0x06, 0x8b, 0x0d, 0x0c, 0xe9, 0x0c,
                            0x74, 0x20, 0xaa, 0xa2, 0x00, 0x10, 0x65, 0x6b, 0x16, 0xd1, 0xeb, 0x91, 0xcd, 0x25, 0xbc};
    LOGFONTA stored;
    std::memcpy(&stored, found, sizeof stored);
    LOGFONTA lf = LoadBack(stored);
    EXPECT_EQ(-2048, lf.lfHeight);
    EXPECT_EQ(2048, lf.lfWidth);
    // A remainder may have either sign, so only its magnitude is checked against a full turn of
    // 3600.
    EXPECT_GT(3600, std::abs(lf.lfEscapement));
    EXPECT_GT(3600, std::abs(lf.lfOrientation));
    EXPECT_EQ(1000, lf.lfWeight);
}

TEST_F(HostileFontTest, ACustomTextLongerThanAnyTheDialogStoresIsCut)
{
    // One length lies under the 256-character limit and must return whole; the other lies far over
    // it and must keep exactly its first 256 characters.
    std::string forty(40, 'x');
    std::string huge(100000, 'W');
    for (const std::string* text : {&forty, &huge}) {
        m_app.WriteProfileString("Settings2", "CustomText", text->c_str());
        CClockSettings s;
        s.Load();
        EXPECT_EQ(text->size() > 256 ? text->substr(0, 256) : *text, s.m_strCustomText);
    }
}
