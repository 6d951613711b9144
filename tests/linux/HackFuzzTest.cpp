// The hack started as anyone may start it: every switch in both forms with
// values of any size and bytes, X resources and XScreenSaver's environment
// of any content, windows live, dead and made up. It must never crash or
// hang: it draws until told to stop and then ends with 0, or it ends at
// once with 1 and a message saying why. The dead windows that once crashed
// it lead the table.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

// The generator before Xlib, whose stacking mode Below is a macro.
#include "fuzz/FuzzRandom.h"

#include "HackProcess.h"
#include "ResourceFile.h"
#include "XTestWindow.h"
#include "linux/HackOptions.h"

#undef Below

namespace {

using namespace std::chrono_literals;

// A window id of a window that existed a moment ago.
std::string DeadId()
{
    CXTestWindow gone(10, 10);
    return IdOf(gone.m_window);
}

struct Case {
    std::vector<std::string> args;
    std::vector<std::string> env;
    std::string resources;
    bool draws;  // else it refuses: status 1 with a message
};

std::string Describe(const Case& c)
{
    std::string text = "args:";
    for (const std::string& a : c.args)
        text += " [" + a.substr(0, 60) + "]";
    text += " env:";
    for (const std::string& e : c.env)
        text += " [" + e + "]";
    return text + " resources: [" + c.resources.substr(0, 300) + "]";
}

void Check(const Case& c, const std::string& name)
{
    SCOPED_TRACE(name + " " + Describe(c));
    const CResourceFile file(c.resources);
    std::vector<std::string> env = c.env;
    env.push_back(file.Env());
    CHackProcess hack(c.args, env);
    if (c.draws) {
        // Started and drawing; a signal ends it well whatever it was given.
        EXPECT_EQ(hack.WaitExit(400ms), -1) << hack.ErrorText();
        EXPECT_EQ(hack.Terminate(), 0) << hack.ErrorText();
    } else {
        EXPECT_EQ(hack.WaitExit(3000ms), 1);
        EXPECT_EQ(hack.ErrorText().rfind("zanthic: ", 0), 0u) << hack.ErrorText();
    }
}

std::uint64_t EnvNumber(const char* name, std::uint64_t fallback)
{
    const char* v = std::getenv(name);
    return v && *v ? std::strtoull(v, nullptr, 0) : fallback;
}

std::string RandomValue(FuzzRandom& r)
{
    switch (r.Below(12)) {
        case 0: return "";
        case 1: return r.Pick({"nan", "inf", "-inf", "1e308", "-1e308", "1e-320", "0", "-0"});
        case 2: return std::to_string(static_cast<long long>(r.Next()));
        case 3: return r.Pick({"0x", "0x7fffffff", "0xffffffff", "0x100000000", "077", "-1", "+5", " 7"});
        case 4: return r.Pick({"red", "#00ff00", "#000", "rgb:ff/00/ff", "#ffffffffffff", "no-such", "#"});
        case 5:
            return r.Pick({"Sans-24", "serif-2048", "mono-0", "Sans-99999", "Sans-20:matrix=0 1 -1 0",
                           "Sans-30:matrix=1e300 0 0 1", "Sans:matrix=nan nan nan nan", ":bold:italic", "-12"});
        case 6: return r.Pick({"arabic", "roman", "Roman", "gothic"});
        case 7: return r.Pick({"true", "false", "on", "maybe", "1", "yes"});
        case 8: return r.Pick({"default", "best", "TrueColor", "PseudoColor", "0x21", "mono"});
        case 9: return std::string(r.Between(1, 3000), 'W');
        case 10: return r.Pick({"0", "1", "20000", "10000000", "99999999999", "-5"});
        default: return r.Text(r.Between(1, 40));
    }
}

}  // namespace

TEST(HackFuzz, NeverCrashesOrHangsOnAnyCommandLineResourceOrEnvironment)
{
    CXTestWindow live(320, 240);
    const std::string liveId = IdOf(live.m_window);
    const std::string dead = DeadId();

    const Case fixed[] = {
        {{"-window-id", "0xdeadbeef"}, {}, "", false},
        {{"-window-id", "-1"}, {}, "", false},
        {{"-window-id", "12345678901234567890"}, {}, "", false},
        {{"--window-id", dead}, {}, "", false},
        {{}, {"XSCREENSAVER_WINDOW=0x7fffff"}, "", false},
        {{"-root"}, {"XSCREENSAVER_WINDOW=0x7fffff"}, "", false},
        {{}, {"XSCREENSAVER_WINDOW=" + dead}, "", false},
        {{}, {"XSCREENSAVER_WINDOW=window"}, "", false},
        {{}, {}, "zanthic.windowID: 0xdeadbeef\n", false},
        {{}, {}, "*windowID: -1\n", false},
        // A switch overrides the resource; a window asked for overrides the environment.
        {{"-window-id", liveId}, {}, "zanthic.windowID: 0xdeadbeef\n", true},
        {{"-window-id", liveId}, {"XSCREENSAVER_WINDOW=0x7fffff"}, "", true},
        {{"-window"}, {"XSCREENSAVER_WINDOW=0x7fffff"}, "", true},
        {{"-window-id", liveId, "-delay", "10000000"}, {}, "", true},
        {{"-window-id", liveId, "-font", "Sans-2048:matrix=0.5 -0.87 0.87 0.5", "-custom-text", std::string(500, 'M')},
         {},
         "",
         true},
    };
    for (size_t i = 0; i < std::size(fixed); ++i)
        Check(fixed[i], "fixed case " + std::to_string(i));

    const std::uint64_t seed = EnvNumber("ZANTHIC_FUZZ_SEED", 0x5EED32);
    const std::uint64_t first = EnvNumber("ZANTHIC_FUZZ_CASE", 0);
    const std::uint64_t count = EnvNumber("ZANTHIC_FUZZ_CASES", 40);
    const auto options = HackOptionTable();
    for (std::uint64_t n = first; n < first + count; ++n) {
        FuzzRandom r(seed, n);
        Case c{{}, {}, "", true};
        // The window: the live one, a dead or made-up id, XScreenSaver's, or none.
        const int where = static_cast<int>(r.Below(6));
        bool refuses = false;
        if (where == 0)
            c.args = {r.Pick({"-window-id", "--window-id"}), liveId};
        else if (where == 1)
            c.env.push_back("XSCREENSAVER_WINDOW=" + liveId);
        else if (where == 2)
            c.env.push_back("XSCREENSAVER_WINDOW=" + r.Pick({dead, std::string("0x7fffff"), std::string("x")}));
        else if (where == 3)
            c.args = {"-window-id", r.Pick({dead, std::string("0xdeadbeef"), std::string("-1")})};
        refuses = where == 2 || where == 3;
        if (where >= 4)
            c.args = {r.Pick({"-root", "-window", "--root"})};
        // Settings and standard options, with any value; never another window.
        for (int k = static_cast<int>(r.Below(8)); k > 0; --k) {
            const HackOption& o = options[r.Below(options.size())];
            if (o.kind == HackOptionKind::WindowId || o.kind == HackOptionKind::OwnWindow ||
                o.kind == HackOptionKind::Root)
                continue;
            c.args.push_back(r.OneIn(2) ? o.switchName : std::string("-") + o.switchName);
            if (!o.fixed)
                c.args.push_back(RandomValue(r));
        }
        for (int k = static_cast<int>(r.Below(5)); k > 0; --k) {
            const HackOption& o = options[r.Below(options.size())];
            if (o.kind != HackOptionKind::WindowId && o.kind != HackOptionKind::OwnWindow &&
                o.kind != HackOptionKind::Root)
                c.resources += r.Pick({"zanthic.", "Zanthic.", "*"}) + std::string(o.resource) + ": " +
                               RandomValue(r) + "\n";
        }
        if (r.OneIn(8))
            c.resources += r.Text(r.Between(1, 200)) + "\n";
        // An unknown switch, or one without its value, is refused.
        if (r.OneIn(8)) {
            c.args.push_back(r.Pick({"-no-such", "--", "-", "-delay", "-color", "-rootx"}));
            refuses = true;
        }
        c.draws = !refuses;
        Check(c, "seed " + std::to_string(seed) + " case " + std::to_string(n));
    }
}
