// The font choice's sums without the chooser: what opens it and what is
// stored for its answer, at screens of other DPIs.

#include <windows.h>

#include <cstring>
#include <gtest/gtest.h>

#include "config/FontChoice.h"

namespace {
LOGFONTA Font(const char* face, int height, int weight = FW_NORMAL, BYTE italic = 0, BYTE charSet = DEFAULT_CHARSET)
{
    LOGFONTA lf{};
    lf.lfHeight = height;
    lf.lfWeight = weight;
    lf.lfItalic = italic;
    lf.lfCharSet = charSet;
    std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    return lf;
}

bool SameBytes(const LOGFONTA& a, const LOGFONTA& b) { return std::memcmp(&a, &b, sizeof a) == 0; }
}  // namespace

TEST(FontChoice, OnlyWhatTheChooserChangesMakesAnotherChoice)
{
    struct Row {
        const char* what;
        LOGFONTA stored, chosen;
        bool same;
    } rows[] = {
        {"the face in other case", Font("Arial", -16), Font("ARIAL", -20), true},
        {"another face", Font("Arial", -16), Font("Arial Black", -16), false},
        {"bold", Font("Arial", -16), Font("Arial", -16, FW_BOLD), false},
        {"italic as any non-zero byte", Font("Arial", -16, FW_NORMAL, 1), Font("Arial", -16, FW_NORMAL, 255), true},
        {"italic lost", Font("Arial", -16, FW_NORMAL, 1), Font("Arial", -16), false},
        {"a stored default script", Font("Arial", -16), Font("Arial", -16, FW_NORMAL, 0, ANSI_CHARSET), true},
        {"another script", Font("Arial", -16, FW_NORMAL, 0, ANSI_CHARSET),
         Font("Arial", -16, FW_NORMAL, 0, GREEK_CHARSET), false},
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.same, CFontChoice::SameChoice(row.stored, row.chosen)) << row.what;
}

TEST(FontChoice, TheChooserOpensOnTheStoredPointsAndItsAnswerIsStoredAt96Dpi)
{
    const LOGFONTA stored = Font("Arial", -16);  // 12 points at 96 DPI
    LOGFONTA chooser = Font("arial", -20);       // what the chooser answers at 120 DPI
    chooser.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
    chooser.lfOutPrecision = OUT_STROKE_PRECIS;

    const CFontChoice at120(120), at144(144);
    LOGFONTA wide = stored;
    wide.lfWidth = 8;
    EXPECT_EQ(-20, at120.Opening(stored).lfHeight);
    EXPECT_EQ(-24, at144.Opening(wide).lfHeight);
    EXPECT_EQ(12, at144.Opening(wide).lfWidth);
    EXPECT_EQ(0, at120.Opening(Font("Arial", 0)).lfHeight) << "the font's own size stays";

    EXPECT_TRUE(SameBytes(stored, at120.ToStore(stored, chooser, 120))) << "accepted as it opened";
    EXPECT_EQ(-15, at120.ToStore(stored, chooser, 110).lfHeight);
    EXPECT_STREQ("arial", at120.ToStore(stored, chooser, 110).lfFaceName);
    EXPECT_EQ(-24, at120.ToStore(stored, Font("Arial", -30), 0).lfHeight) << "no size: the pixels scaled back";
    LOGFONTA bold = chooser;
    bold.lfWeight = FW_BOLD;
    EXPECT_EQ(FW_BOLD, at120.ToStore(stored, bold, 120).lfWeight);
    EXPECT_EQ(-16, at120.ToStore(stored, bold, 120).lfHeight);
    LOGFONTA wider = chooser;
    wider.lfWidth = 10;
    EXPECT_EQ(8, at120.ToStore(stored, wider, 110).lfWidth);
}
