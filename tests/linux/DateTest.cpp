// "Date in my language": the date ring in the words and order of LC_TIME,
// from locales compiled here, as the system's own are.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <string>

#include "base/OleDateTime.h"
#include "clock/DateRing.h"

namespace {

// The locales the test needs, compiled once into a folder of its own.
class LocaleFolder {
public:
    LocaleFolder()
    {
        char name[] = "/tmp/zanthic-locales.XXXXXX";
        if (!mkdtemp(name))
            return;
        m_path = name;
        for (const char* locale : {"de_DE", "ja_JP"}) {
            const std::string command =
                "localedef -i " + std::string(locale) + " -f UTF-8 " + m_path + "/" + locale + ".UTF-8 2>/dev/null";
            std::system(command.c_str());
        }
        setenv("LOCPATH", m_path.c_str(), 1);
    }
    ~LocaleFolder()
    {
        unsetenv("LOCPATH");
        std::setlocale(LC_ALL, "C");
        std::system(("rm -rf " + m_path).c_str());
    }
    bool Use(const char* locale) { return std::setlocale(LC_ALL, locale) != nullptr; }

private:
    std::string m_path;
};

std::string RingText(const CDateRing& ring)
{
    std::string text;
    for (const auto& glyph : ring.GetGlyphs())
        text += glyph->GetText();
    return text;
}

}  // namespace

TEST(Date, InMyLanguageTheRingWritesTheLocalesWordsInItsOrder)
{
    LocaleFolder locales;
    struct Case {
        const char* locale;
        const char* longDate;
    };
    const Case cases[] = {
        {"C.UTF-8", "Monday, January 4, 2027"},
        {"de_DE.UTF-8", "Montag, 4 Januar 2027"},
        // Words of its own between the numbers: kept, as its long date keeps them.
        {"ja_JP.UTF-8", "2027\xE5\xB9\xB4" "1\xE6\x9C\x88" "4\xE6\x97\xA5"},
    };
    const COleDateTime day(2027, 1, 4, 12, 0, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        ASSERT_TRUE(locales.Use(c.locale)) << "localedef could not make " << c.locale;
        EXPECT_EQ(CDateRing::LongDateText(day, LOCALE_USER_DEFAULT), c.longDate);
        const CDateRing mine(RGB(255, 0, 0), day, 50, 50, true);
        EXPECT_EQ(RingText(mine), std::string(c.longDate) + " ");
    }
    // Without the option the ring keeps its English date in any locale.
    ASSERT_TRUE(locales.Use("de_DE.UTF-8"));
    const CDateRing english(RGB(255, 0, 0), day, 50, 50, false);
    EXPECT_EQ(RingText(english).find("Montag"), std::string::npos);
    EXPECT_NE(RingText(english).find("2027"), std::string::npos);
    // What the function cannot do it refuses, as the Win32 one does.
    SYSTEMTIME st{2027, 13, 1, 4, 0, 0, 0, 0};
    wchar_t out[8];
    EXPECT_EQ(GetDateFormatW(LOCALE_USER_DEFAULT, DATE_LONGDATE, &st, nullptr, out, 8), 0);
    st.wMonth = 1;
    EXPECT_EQ(GetDateFormatW(LOCALE_USER_DEFAULT, DATE_LONGDATE, &st, nullptr, out, 8), 0);  // too small
    EXPECT_EQ(GetDateFormatW(LOCALE_USER_DEFAULT, DATE_LONGDATE, &st, nullptr, out, 0), 22);
}
