// The hack's options: what each fills in the settings record, from the
// command line and from X resources, and the description XScreenSaver's
// settings dialog reads.
#include <X11/Xatom.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <set>
#include <sstream>

#include "ResourceFile.h"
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
        // Every setting, and the frame rate and delay as every hack's dialog
        // offers them; the window comes from XScreenSaver, and a negated
        // flag is the default.
        const bool offer = (RowOf(option) || s == "-fps" || s == "-delay") && s.rfind("-no-", 0) != 0;
        EXPECT_EQ(offered.count(s), offer ? 1u : 0u) << s;
    }
}

namespace {

struct Parsed {
    bool ok;
    CClockSettings settings;
    CHackPlace place;
    std::string error;
    std::vector<std::string> warnings;
};

void Parse(Parsed& p, std::vector<std::string> args)
{
    CXTestWindow win(10, 10);
    Argv a(std::move(args));
    p.ok = ParseHackOptions(win.m_pDisplay, a.argc(), a.argv(), p.settings, p.place, &p.error, &p.warnings);
}

}  // namespace

TEST(Options, TakesXScreenSaversStandardOptionsInBothForms)
{
    for (const char* dash : {"-", "--"}) {
        SCOPED_TRACE(dash);
        const std::string d = dash;
        Parsed p;
        Parse(p, {d + "root", d + "window", d + "mono", d + "install", d + "visual", "TrueColor", d + "fps", d + "delay",
                  "20000", d + "window-id", "123", d + "date-in-my-language"});
        ASSERT_TRUE(p.ok) << p.error;
        EXPECT_TRUE(p.warnings.empty());
        EXPECT_TRUE(p.place.root);
        EXPECT_TRUE(p.place.ownWindow);
        EXPECT_TRUE(p.place.mono);
        EXPECT_TRUE(p.place.install);
        EXPECT_EQ(p.place.visual, "TrueColor");
        EXPECT_TRUE(p.place.fps);
        EXPECT_EQ(p.place.delayUs, 20000);
        EXPECT_EQ(p.place.window, 123UL);
        EXPECT_TRUE(p.settings.m_bDateInMyLanguage);
        Parsed off;
        Parse(off, {d + "install", d + "noinstall", d + "fps", d + "no-fps", d + "date-in-my-language",
                    d + "no-date-in-my-language"});
        ASSERT_TRUE(off.ok) << off.error;
        EXPECT_FALSE(off.place.install);
        EXPECT_FALSE(off.place.fps);
        EXPECT_FALSE(off.settings.m_bDateInMyLanguage);
    }
}

TEST(Options, ABadValueIsNamedWithItsDefaultAndTheDefaultKept)
{
    struct Case {
        std::vector<std::string> args;
        std::string resources;
        std::string said;  // the option and the default the warning names
    };
    const Case cases[] = {
        {{"-face", "bogus"}, "", "-face: using the default, arabic"},
        {{"-tracking-speed", "abc"}, "", "-tracking-speed: using the default, 0.5"},
        {{"-rotation-speed", "inf"}, "", "-rotation-speed: using the default, -0.001"},
        {{"-color", "no-such-colour"}, "", "-color: using the default, #ff0000"},
        {{"-delay", "-5"}, "", "-delay: using the default, 50000"},
        {{"-delay", "99999999999999999999"}, "", "-delay: using the default, 50000"},
        {{"-visual", "Purple"}, "", "-visual: using the default, default"},
        {{"-font", ""}, "", "-font: using the default"},
        {{}, "Zanthic.face: gothic\n", "the resource face: using the default, arabic"},
        {{}, "*delay: soon\n", "the resource delay: using the default, 50000"},
        {{}, "zanthic.leftToRight: maybe\n", "the resource leftToRight: using the default, off"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.said);
        CResourceFile file(c.resources);
        file.Export();
        Parsed p;
        Parse(p, c.args);
        ASSERT_TRUE(p.ok) << p.error;
        ASSERT_EQ(p.warnings.size(), 1u);
        EXPECT_NE(p.warnings[0].find(c.said), std::string::npos) << p.warnings[0];
        const CClockSettings fresh;
        const CHackPlace clean;
        EXPECT_EQ(p.settings.m_nFace, fresh.m_nFace);
        EXPECT_EQ(p.settings.m_dTrackingSpeed, fresh.m_dTrackingSpeed);
        EXPECT_EQ(p.settings.m_dRotationSpeed, fresh.m_dRotationSpeed);
        EXPECT_EQ(p.settings.m_crFace, fresh.m_crFace);
        EXPECT_EQ(p.place.delayUs, clean.delayUs);
        EXPECT_EQ(p.place.visual, clean.visual);
        EXPECT_EQ(FontOf(p.settings).lfHeight, FontOf(fresh).lfHeight);
    }
    // A bad switch value after a good resource: the default, not the resource's.
    CResourceFile file("zanthic.color: blue\n");
    file.Export();
    Parsed p;
    Parse(p, {"-color", "nonsense"});
    EXPECT_EQ(p.settings.m_crFace, RGB(255, 0, 0));
}

TEST(Options, ResourcesAreFoundUnderTheHacksClassAndName)
{
    CResourceFile file(
        "Zanthic.color: blue\n*dateColor: #00ff00\nzanthic.delay: 30000\nZanthic.doFPS: True\n"
        "zanthic.dateInMyLanguage: on\n*mono: yes\n");
    file.Export();
    Parsed p;
    Parse(p, {});
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_TRUE(p.warnings.empty());
    EXPECT_EQ(p.settings.m_crFace, RGB(0, 0, 255));
    EXPECT_EQ(p.settings.m_crDate, RGB(0, 255, 0));
    EXPECT_EQ(p.place.delayUs, 30000);
    EXPECT_TRUE(p.place.fps);
    EXPECT_TRUE(p.place.mono);
    EXPECT_TRUE(p.settings.m_bDateInMyLanguage);
}

TEST(Options, EveryOptionPointsToItsRowAndIsListedByHelpAndTheManualPage)
{
    std::ifstream in(ZANTHIC_MAN);
    ASSERT_TRUE(in);
    std::stringstream text;
    text << in.rdbuf();
    std::string man = text.str();
    // roff's minus signs as plain ones.
    for (size_t i = man.find("\\-"); i != std::string::npos; i = man.find("\\-", i))
        man.erase(i, 1);
    const std::string usage = HackUsage();
    for (const HackOption& option : HackOptionTable()) {
        SCOPED_TRACE(option.switchName);
        EXPECT_EQ(option.member.has_value(), RowOf(option) != nullptr);
        const std::string name = option.switchName;
        const std::regex word("(^|[^a-z-])" + name + "($|[^a-z-])");
        EXPECT_TRUE(std::regex_search(usage, word));
        EXPECT_TRUE(std::regex_search(man, word));
        EXPECT_NE(man.find(option.resource), std::string::npos);
    }
    for (const char* standard : {"-display", "-help"})
        EXPECT_NE(usage.find(standard), std::string::npos);
    EXPECT_NE(usage.find("default 50000"), std::string::npos);
}
