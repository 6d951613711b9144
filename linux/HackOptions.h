#pragma once
#include <optional>
#include <span>
#include <string>
#include <vector>

// Xlib's Bool macro kept out of the settings table's way, in any include order.
#pragma push_macro("Bool")
#undef Bool
#include "settings/SettingsTable.h"
#pragma pop_macro("Bool")

typedef struct _XDisplay Display;

// What a switch or resource holds.
enum class HackOptionKind {
    // Values of the settings record.
    Face,
    Colour,
    Font,
    Text,
    Flag,
    Real,
    // XScreenSaver's options of every hack.
    Root,
    OwnWindow,
    WindowId,
    Mono,
    Install,
    Visual,
    Fps,
    Delay,
};

// One option of the hack, declared once: its command-line switch (the "--"
// form is taken as well), its X resource, and for a value of the settings
// record the row that stores it. A switch without a value carries it in fixed.
struct HackOption {
    const char* switchName;
    const char* resource;
    HackOptionKind kind;
    std::optional<SettingMember> member;
    const char* fixed;
    const char* help;
};

std::span<const HackOption> HackOptionTable();
// The settings row an option sets; none for XScreenSaver's own options.
const SettingRow* RowOf(const HackOption& option);

// Where and how the clock is drawn, beside the settings record.
struct CHackPlace {
    bool root = false;          // the virtual root
    bool ownWindow = false;     // a window of the hack's own, whatever XScreenSaver names
    unsigned long window = 0;   // an X window id
    bool mono = false;
    bool install = false;       // a private colormap installed for an own window
    std::string visual = "default";
    bool fps = false;
    long delayUs = 50000;       // per frame
};

// Fills the record from the X resources of the class "Zanthic" (the
// server's, else ~/.Xdefaults, then the file XENVIRONMENT names), then from
// the command line. A value that does not parse gives a warning naming the
// option and leaves the default. False, with the reason in *pError, for an
// unknown switch, one without its value, or a window id that is none.
bool ParseHackOptions(Display* pDisplay, int argc, char** argv, CClockSettings& settings, CHackPlace& place,
                      std::string* pError, std::vector<std::string>* pWarnings = nullptr);

// True when the command line asks for the usage text.
bool WantsHelp(int argc, char** argv);
// The usage text: every option with its value and its default.
std::string HackUsage();
// A window id as the command line, a resource or XSCREENSAVER_WINDOW give
// it (decimal, 0x hex or octal, at most 32 bits, not 0).
bool ParseWindowId(const char* text, unsigned long* pId);
