/*
 * Turns X resources and command-line switches into clock settings and a choice of window. One
 * table, kOptions, drives the resource pass, the switch pass and the usage text, so an option
 * added there appears in all three. Both passes hand a text value to Apply, which picks a parser
 * by the option's kind and writes to the settings record or to the place. Resources are applied
 * first, so a switch given on the command line overrides them.
 */
#include "linux/HackOptions.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fontconfig/fontconfig.h>
#include <string_view>

#include "settings/ClockSettings.h"
#include "settings/SettingsTable.h"

// After the settings table: Xlib defines Bool as a macro.
#include <X11/Xlib.h>

namespace {

using K = HackOptionKind;

// A setting must match the name of a SettingsTable() row exactly, since Apply writes through the
// row it finds. The root and window options have none because they go to CHackPlace.
const HackOption kOptions[] = {
    {"-root", "root", K::Root, nullptr},
    {"-window-id", "windowID", K::Window, nullptr},
    {"-face", "face", K::Face, "Face"},
    {"-color", "color", K::Colour, "Color"},
    {"-date-color", "dateColor", K::Colour, "DateColor"},
    {"-second-hand-color", "secondHandColor", K::Colour, "SecondHandColor"},
    {"-font", "font", K::Font, "Font"},
    {"-custom-text", "customText", K::Text, "CustomText"},
    {"-left-to-right", "leftToRight", K::Flag, "ForceLeftToRight", "true"},
    {"-no-left-to-right", "leftToRight", K::Flag, "ForceLeftToRight", "false"},
    {"-tracking-speed", "trackingSpeed", K::Real, "TrackingSpeed"},
    {"-rotation-speed", "rotationSpeed", K::Real, "RotationSpeed"},
};

// Null for a null name, which is how the options without a setting pass through Apply.
const SettingRow* RowNamed(const char* name)
{
    if (!name)
        return nullptr;
    for (const SettingRow& row : SettingsTable())
        if (std::strcmp(row.name, name) == 0)
            return &row;
    return nullptr;
}

// Matching is exact and case-sensitive; any other text leaves *out untouched.
bool ParseBool(std::string_view v, bool* out)
{
    for (const char* yes : {"true", "on", "yes", "1"})
        if (v == yes)
            return *out = true, true;
    for (const char* no : {"false", "off", "no", "0"})
        if (v == no)
            return *out = false, true;
    return false;
}

bool ParseReal(const char* v, double* out)
{
    char* end = nullptr;
    const double d = std::strtod(v, &end);
    // The first test rejects text without a number, the second trailing characters as in "1.5x",
    // the third "inf", "nan" and values too large for a double.
    if (end == v || *end != '\0' || !std::isfinite(d))
        return false;
    *out = d;
    return true;
}

bool ParseWindow(const char* v, unsigned long* out)
{
    char* end = nullptr;
    // Base 0 takes decimal and 0x-prefixed hexadecimal ids alike. Zero is refused because
    // CHackPlace holds it when no window was named.
    const unsigned long id = std::strtoul(v, &end, 0);
    if (end == v || *end != '\0' || id == 0)
        return false;
    *out = id;
    return true;
}

bool ParseColour(Display* pDisplay, const char* v, COLORREF* out)
{
    // X colour channels have 16 bits; the shift keeps the upper eight, so 0xFFFF becomes 255.
    XColor colour{};
    if (!XParseColor(pDisplay, DefaultColormap(pDisplay, DefaultScreen(pDisplay)), v, &colour))
        return false;
    *out = RGB(colour.red >> 8, colour.green >> 8, colour.blue >> 8);
    return true;
}

// A fontconfig name ("DejaVu Serif-24:bold") as the record's font: the
// family, the size as a character height in pixels (points at 96 DPI), the
// weight and slant.
bool ParseFont(const char* v, LOGFONTA* out)
{
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(v));
    if (!pattern)
        return false;
    LOGFONTA lf{};
    // The family string belongs to the pattern, so it is copied before FcPatternDestroy. The copy
    // stops one short of LF_FACESIZE, and the zeroed record supplies the terminator.
    FcChar8* family = nullptr;
    if (FcPatternGetString(pattern, FC_FAMILY, 0, &family) == FcResultMatch && family)
        std::strncpy(lf.lfFaceName, reinterpret_cast<const char*>(family), LF_FACESIZE - 1);
    // A pixel size wins over a point size; 24 points become 24 * 96 / 72 = 32 pixels. With
    // neither, px stays 0 and the height falls back to 16.
    double px = 0;
    double pt = 0;
    if (FcPatternGetDouble(pattern, FC_PIXEL_SIZE, 0, &px) != FcResultMatch &&
        FcPatternGetDouble(pattern, FC_SIZE, 0, &pt) == FcResultMatch)
        px = pt * 96.0 / 72.0;
    int weight = FC_WEIGHT_REGULAR;
    FcPatternGetInteger(pattern, FC_WEIGHT, 0, &weight);
    int slant = FC_SLANT_ROMAN;
    FcPatternGetInteger(pattern, FC_SLANT, 0, &slant);
    FcPatternDestroy(pattern);
    if (!std::isfinite(px) || px < 0 || px > 2048)
        return false;
    // A negative lfHeight means character height rather than cell height, so 32 pixels are stored
    // as -32.
    lf.lfHeight = -static_cast<LONG>(px == 0 ? 16 : std::lround(px));
    // Weights are reduced to two: demibold and heavier become 700, lighter ones 400.
    lf.lfWeight = weight >= FC_WEIGHT_DEMIBOLD ? 700 : 400;
    lf.lfItalic = slant != FC_SLANT_ROMAN;
    *out = lf;
    return true;
}

// Sets what one option names; false when the value does not parse.
bool Apply(Display* pDisplay, const HackOption& option, const char* value, CClockSettings& s, CHackPlace& place)
{
    const SettingRow* row = RowNamed(option.setting);
    switch (option.kind) {
        case K::Root: {
            bool on = false;
            return ParseBool(value, &on) && ((place.root = on), true);
        }
        // The parsers write their output only on success, so a bad value leaves the earlier
        // window, colour or number in place.
        case K::Window: return ParseWindow(value, &place.window);
        case K::Face: {
            std::string_view v = value;
            if (v != "arabic" && v != "roman")
                return false;
            SettingField<int>(s, *row) = v == "roman" ? 1 : 0;
            return true;
        }
        case K::Colour: return ParseColour(pDisplay, value, &SettingField<COLORREF>(s, *row));
        case K::Font: {
            LOGFONTA lf{};
            if (!ParseFont(value, &lf))
                return false;
            // The old font is released only after the new name has parsed, so a bad name keeps it.
            s.m_pFont->DeleteObject();
            return s.m_pFont->CreateFontIndirect(&lf);
        }
        // Any text is accepted, and giving one also switches the custom text on.
        case K::Text:
            SettingField<std::string>(s, *row) = value;
            s.m_bUseCustomText = TRUE;
            return true;
        case K::Flag: {
            bool on = false;
            return ParseBool(value, &on) && ((SettingField<int>(s, *row) = on ? TRUE : FALSE), true);
        }
        case K::Real: return ParseReal(value, &SettingField<double>(s, *row));
    }
    return false;
}

}  // namespace

std::span<const HackOption> HackOptionTable() { return kOptions; }

bool ParseHackOptions(Display* pDisplay, int argc, char** argv, CClockSettings& settings, CHackPlace& place,
                      std::string* pError)
{
    for (const HackOption& option : kOptions) {
        // The row fixed to "true" reads the resource for both switches, and the resource's own
        // text decides: "off" clears the flag.
        if (option.fixed && std::strcmp(option.fixed, "true") != 0)
            continue;  // one resource serves the pair of switches
        if (const char* value = XGetDefault(pDisplay, "zanthic", option.resource))
            Apply(pDisplay, option, value, settings, place);
    }
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "-display") {
            ++i;  // taken when the display was opened
            continue;
        }
        const HackOption* found = nullptr;
        // A switch may also be written with two dashes: "--face" is compared as "-face". The
        // length test keeps a bare "--" from matching.
        for (const HackOption& option : kOptions)
            if (arg == option.switchName ||
                (arg.size() > 2 && arg.substr(0, 2) == "--" && arg.substr(1) == option.switchName))
                found = &option;
        if (!found) {
            *pError = std::string(arg);
            return false;
        }
        // A switch with a fixed value, and the root switch, take no argument from the command
        // line.
        const char* value = found->fixed;
        if (found->kind == K::Root)
            value = "true";
        if (!value) {
            if (i + 1 >= argc) {
                *pError = std::string(arg);
                return false;
            }
            // The next argument is taken as it stands, even if it starts with a dash:
            // "-custom-text -root" sets the text "-root".
            value = argv[++i];
        }
        Apply(pDisplay, *found, value, settings, place);
    }
    return true;
}

std::string HackUsage()
{
    std::string text = "usage: zanthic [-display host:dpy] [-root] [-window-id id]";
    for (const HackOption& option : kOptions) {
        // The fixed text above already lists these two.
        if (option.kind == K::Root || option.kind == K::Window)
            continue;
        text += " [";
        text += option.switchName;
        if (!option.fixed)
            text += " value";
        text += "]";
    }
    return text + "\n";
}
