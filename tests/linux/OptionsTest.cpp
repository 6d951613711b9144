// The hack's options: what each fills in the settings record, from the
// command line and from X resources, and the description XScreenSaver's
// settings dialog reads.
#include <X11/Xatom.h>
#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <set>
#include <sstream>

#include "TestArgs.h"
#include "XTestWindow.h"
#include "linux/HackOptions.h"
#include "settings/ClockSettings.h"

TEST(Options, EachSwitchSetsTheValueOfTheSettingsRecordItMirrors)
{
    CXTestWindow win(10, 10);
    CClockSettings s;
    CHackPlace place;
    std::string error;
    Argv a({"-face", "roman", "-color", "#102030", "-date-color", "white", "-second-hand-color", "#00ff00", "-font",
            "DejaVu Serif-18:bold:italic", "-custom-text", "Hello", "-left-to-right", "-tracking-speed", "0.2",
            "-rotation-speed", "-0.0025", "-window-id", "0x2a"});
    ASSERT_TRUE(ParseHackOptions(win.m_pDisplay, a.argc(), a.argv(), s, place, &error)) << error;
    EXPECT_EQ(s.m_nFace, 1);
    EXPECT_EQ(s.m_crFace, RGB(0x10, 0x20, 0x30));
    EXPECT_EQ(s.m_crDate, RGB(255, 255, 255));
    EXPECT_EQ(s.m_crSecondHand, RGB(0, 255, 0));
    EXPECT_TRUE(s.m_bUseCustomText);
    EXPECT_EQ(s.m_strCustomText, "Hello");
    EXPECT_TRUE(s.m_bForceLeftToRight);
    EXPECT_DOUBLE_EQ(s.m_dTrackingSpeed, 0.2);
    EXPECT_DOUBLE_EQ(s.m_dRotationSpeed, -0.0025);
    EXPECT_EQ(place.window, 0x2aUL);
    EXPECT_FALSE(place.root);
    const LOGFONTA lf = FontOf(s);
    EXPECT_STREQ(lf.lfFaceName, "DejaVu Serif");
    EXPECT_EQ(lf.lfHeight, -24);  // 18 points at 96 DPI
    EXPECT_EQ(lf.lfWeight, 700);
    EXPECT_TRUE(lf.lfItalic);

    // Without switches the record keeps its defaults: the date ring, red, the system font.
    CClockSettings d;
    Argv none({"-root"});
    ASSERT_TRUE(ParseHackOptions(win.m_pDisplay, none.argc(), none.argv(), d, place, &error));
    EXPECT_TRUE(place.root);
    EXPECT_FALSE(d.m_bUseCustomText);
    EXPECT_EQ(d.m_crFace, RGB(255, 0, 0));
    EXPECT_EQ(FontOf(d).lfHeight, 16);
}

TEST(Options, ResourcesSetTheRecordAndSwitchesOverrideThem)
{
    CXTestWindow probe(10, 10);
    Display* d = probe.m_pDisplay;
    const char* db =
        "zanthic.color: blue\nzanthic.dateColor: #00ff00\nzanthic.face: roman\nzanthic.leftToRight: true\n";
    XChangeProperty(d, DefaultRootWindow(d), XA_RESOURCE_MANAGER, XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(db), static_cast<int>(std::strlen(db)));
    XSync(d, False);
    // The resources are read when a connection opens; this one draws nothing.
    Display* fresh = XOpenDisplay(nullptr);
    ASSERT_NE(fresh, nullptr);
    CClockSettings s;
    CHackPlace place;
    std::string error;
    Argv a({"-date-color", "yellow"});
    const bool ok = ParseHackOptions(fresh, a.argc(), a.argv(), s, place, &error);
    XCloseDisplay(fresh);
    XDeleteProperty(d, DefaultRootWindow(d), XA_RESOURCE_MANAGER);
    XSync(d, False);
    ASSERT_TRUE(ok);
    EXPECT_EQ(s.m_crFace, RGB(0, 0, 255));
    EXPECT_EQ(s.m_crDate, RGB(255, 255, 0));
    EXPECT_EQ(s.m_nFace, 1);
    EXPECT_TRUE(s.m_bForceLeftToRight);
}

TEST(Options, TheDescriptionOffersEverySettingThroughTheSwitchesTheHackKnows)
{
    std::ifstream in(ZANTHIC_XML);
    ASSERT_TRUE(in);
    std::stringstream text;
    text << in.rdbuf();
    const std::string xml = text.str();
    std::set<std::string> known;
    for (const HackOption& option : HackOptionTable())
        known.insert(option.switchName);
    std::set<std::string> offered;
    const std::regex arg(R"re(arg(?:-set)?="(-[a-z-]+))re");
    for (auto it = std::sregex_iterator(xml.begin(), xml.end(), arg); it != std::sregex_iterator(); ++it)
        offered.insert((*it)[1]);
    for (const std::string& s : offered)
        EXPECT_TRUE(known.count(s)) << s;
    for (const HackOption& option : HackOptionTable()) {
        const std::string s = option.switchName;
        // The window comes from XScreenSaver; the negated flag is the default.
        if (s != "-root" && s != "-window-id" && s != "-no-left-to-right") {
            EXPECT_TRUE(offered.count(s)) << s;
        }
    }
}
