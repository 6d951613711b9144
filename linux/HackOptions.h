#pragma once
#include <span>
#include <string>

class CClockSettings;
// Xlib's own names (Bool among them) stay out of the settings table's way.
typedef struct _XDisplay Display;

// What a switch or resource holds.
enum class HackOptionKind { Face, Colour, Font, Text, Flag, Real, Window, Root };

// One option of the hack, declared once: its command-line switch, its X
// resource, and the settings record's value it sets (the row's name in the
// settings table). A flag switch carries its value in fixed.
struct HackOption {
    const char* switchName;
    const char* resource;
    HackOptionKind kind;
    const char* setting;
    const char* fixed = nullptr;
};

std::span<const HackOption> HackOptionTable();

// Where the clock is drawn: the window XScreenSaver names, the root, or a
// window of the hack's own.
struct CHackPlace {
    bool root = false;
    unsigned long window = 0;  // an X window id
};

// Fills the record from the X resources of the program "zanthic", then from
// the command line, and chooses the window. Values that do not parse leave
// the record as it was. False (with the offending argument in *pError) for
// an unknown switch or one without its value.
bool ParseHackOptions(Display* pDisplay, int argc, char** argv, CClockSettings& settings, CHackPlace& place,
                      std::string* pError);

// The usage text, one line per switch.
std::string HackUsage();
