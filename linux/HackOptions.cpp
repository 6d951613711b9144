#include "linux/HackOptions.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fontconfig/fontconfig.h>
#include <numbers>
#include <string_view>

#include "settings/ClockSettings.h"

// After the settings table: Xlib defines Bool as a macro.
#include <X11/Xlib.h>
#include <X11/Xresource.h>

namespace {

using K = HackOptionKind;
using S = CClockSettings;

// A delay beyond this is a stopped clock, not a frame rate.
constexpr long kMaxDelayUs = 10'000'000;

const HackOption kOptions[] = {
    {"-root", "root", K::Root, std::nullopt, "true", "draw on the root window (XScreenSaver's virtual root)"},
    {"-window", "window", K::OwnWindow, std::nullopt, "true", "draw in a window of its own"},
    {"-window-id", "windowID", K::WindowId, std::nullopt, nullptr, "draw in the window of this id"},
    {"-mono", "mono", K::Mono, std::nullopt, "true", "draw in white only"},
    {"-install", "installColormap", K::Install, std::nullopt, "true", "install a private colormap (own window)"},
    {"-noinstall", "installColormap", K::Install, std::nullopt, "false", "use the screen's colormap"},
    {"-visual", "visualID", K::Visual, std::nullopt, nullptr,
     "visual of an own window: default, best, a class name or an id"},
    {"-fps", "doFPS", K::Fps, std::nullopt, "true", "show the frame rate"},
    {"-no-fps", "doFPS", K::Fps, std::nullopt, "false", "hide the frame rate"},
    {"-delay", "delay", K::Delay, std::nullopt, nullptr, "microseconds per frame"},
    {"-face", "face", K::Face, &S::m_nFace, nullptr, "numerals: arabic or roman"},
    {"-color", "color", K::Colour, &S::m_crFace, nullptr, "colour of the numerals and the hour and minute hands"},
    {"-date-color", "dateColor", K::Colour, &S::m_crDate, nullptr, "colour of the turning ring"},
    {"-second-hand-color", "secondHandColor", K::Colour, &S::m_crSecondHand, nullptr, "colour of the second hand"},
    {"-font", "font", K::Font, &S::m_pFont, nullptr, "fontconfig name, e.g. \"DejaVu Serif-24:bold\""},
    {"-custom-text", "customText", K::Text, &S::m_strCustomText, nullptr, "the turning ring shows this, not the date"},
    {"-left-to-right", "leftToRight", K::Flag, &S::m_bForceLeftToRight, "true", "the turning ring reads left to right"},
    {"-no-left-to-right", "leftToRight", K::Flag, &S::m_bForceLeftToRight, "false", "the turning ring just turns"},
    {"-date-in-my-language", "dateInMyLanguage", K::Flag, &S::m_bDateInMyLanguage, "true",
     "the date in the words and order of LC_TIME"},
    {"-no-date-in-my-language", "dateInMyLanguage", K::Flag, &S::m_bDateInMyLanguage, "false", "the date in English"},
    {"-tracking-speed", "trackingSpeed", K::Real, &S::m_dTrackingSpeed, nullptr,
     "part of the way each glyph goes per frame"},
    {"-rotation-speed", "rotationSpeed", K::Real, &S::m_dRotationSpeed, nullptr,
     "turn of the ring in radians per ms, negative counter-clockwise"},
};

// The first of a pair of switches names the resource they share.
bool IsResourceOwner(const HackOption& option)
{
    return !option.fixed || std::strcmp(option.fixed, "true") == 0;
}

bool ParseBool(std::string_view v, bool* out)
{
    for (const char* yes : {"true", "on", "yes", "1", "True", "On", "Yes"})
        if (v == yes)
            return *out = true, true;
    for (const char* no : {"false", "off", "no", "0", "False", "Off", "No"})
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

bool ParseDelay(const char* v, long* out)
{
    char* end = nullptr;
    errno = 0;
    const long d = std::strtol(v, &end, 10);
    if (end == v || *end != '\0' || errno == ERANGE || d < 0 || d > kMaxDelayUs)
        return false;
    *out = d;
    return true;
}

bool ParseVisual(const char* v)
{
    static const char* const kNames[] = {"default",   "best",        "StaticGray",  "GrayScale", "StaticColor",
                                         "PseudoColor", "TrueColor", "DirectColor", "mono",      "gray",
                                         "color"};
    for (const char* name : kNames)
        if (strcasecmp(v, name) == 0)
            return true;
    unsigned long id = 0;
    return ParseWindowId(v, &id);
}

bool ParseColour(Display* pDisplay, const char* v, COLORREF* out)
{
    XColor colour{};
    if (!*v || !XParseColor(pDisplay, DefaultColormap(pDisplay, DefaultScreen(pDisplay)), v, &colour))
        return false;
    *out = RGB(colour.red >> 8, colour.green >> 8, colour.blue >> 8);
    return true;
}

// A fontconfig name ("DejaVu Serif-24:bold") as the record's font: the
// family, the size as a character height in pixels (points at 96 DPI), the
// weight and slant, and a turn from its matrix as the record's escapement.
bool ParseFont(const char* v, LOGFONTA* out)
{
    if (!*v)
        return false;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(v));
    if (!pattern)
        return false;
    LOGFONTA lf{};
    FcChar8* family = nullptr;
    if (FcPatternGetString(pattern, FC_FAMILY, 0, &family) == FcResultMatch && family)
        std::strncpy(lf.lfFaceName, reinterpret_cast<const char*>(family), LF_FACESIZE - 1);
    double px = 0;
    double pt = 0;
    if (FcPatternGetDouble(pattern, FC_PIXEL_SIZE, 0, &px) != FcResultMatch &&
        FcPatternGetDouble(pattern, FC_SIZE, 0, &pt) == FcResultMatch)
        px = pt * 96.0 / 72.0;
    int weight = FC_WEIGHT_REGULAR;
    FcPatternGetInteger(pattern, FC_WEIGHT, 0, &weight);
    int slant = FC_SLANT_ROMAN;
    FcPatternGetInteger(pattern, FC_SLANT, 0, &slant);
    FcMatrix* matrix = nullptr;
    double turn = 0;
    if (FcPatternGetMatrix(pattern, FC_MATRIX, 0, &matrix) == FcResultMatch && matrix)
        turn = std::atan2(matrix->yx, matrix->xx) * 1800.0 / std::numbers::pi;
    FcPatternDestroy(pattern);
    if (!std::isfinite(px) || px < 0 || px > 2048 || !std::isfinite(turn))
        return false;
    lf.lfHeight = -static_cast<LONG>(px == 0 ? 16 : std::lround(px));
    lf.lfWeight = weight >= FC_WEIGHT_DEMIBOLD ? 700 : 400;
    lf.lfItalic = slant != FC_SLANT_ROMAN;
    lf.lfEscapement = lf.lfOrientation = static_cast<LONG>(std::lround(turn));
    *out = lf;
    return true;
}

// Sets what one option names; false when the value does not parse.
bool Apply(Display* pDisplay, const HackOption& option, const char* value, S& s, CHackPlace& place)
{
    const SettingRow* row = RowOf(option);
    bool on = false;
    switch (option.kind) {
        case K::Root: return ParseBool(value, &on) && ((place.root = on), true);
        case K::OwnWindow: return ParseBool(value, &on) && ((place.ownWindow = on), true);
        case K::Mono: return ParseBool(value, &on) && ((place.mono = on), true);
        case K::Install: return ParseBool(value, &on) && ((place.install = on), true);
        case K::Fps: return ParseBool(value, &on) && ((place.fps = on), true);
        case K::Delay: return ParseDelay(value, &place.delayUs);
        case K::Visual: return ParseVisual(value) && ((place.visual = value), true);
        case K::WindowId: return ParseWindowId(value, &place.window);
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
            std::unique_ptr<CFont>& font = s.*std::get<std::unique_ptr<CFont> S::*>(row->member);
            font->DeleteObject();
            return font->CreateFontIndirect(&lf);
        }
        case K::Text:
            SettingField<std::string>(s, *row) = value;
            s.m_bUseCustomText = TRUE;
            return true;
        case K::Flag: return ParseBool(value, &on) && ((SettingField<int>(s, *row) = on ? TRUE : FALSE), true);
        case K::Real: return ParseReal(value, &SettingField<double>(s, *row));
    }
    return false;
}

std::string ColourText(COLORREF cr)
{
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", GetRValue(cr), GetGValue(cr), GetBValue(cr));
    return text;
}

// What an option holds in a new record, or in a new place.
std::string DefaultText(const HackOption& option)
{
    const CHackPlace place;
    const SettingRow* row = RowOf(option);
    switch (option.kind) {
        case K::Root: return place.root ? "on" : "off";
        case K::OwnWindow: return "off";
        case K::WindowId: return "XSCREENSAVER_WINDOW, else a window of its own";
        case K::Mono: return place.mono ? "on" : "off";
        case K::Install: return place.install ? "on" : "off";
        case K::Fps: return place.fps ? "on" : "off";
        case K::Visual: return place.visual;
        case K::Delay: return std::to_string(place.delayUs);
        case K::Face: return std::get<int>(row->fallback) ? "roman" : "arabic";
        case K::Colour: return ColourText(std::get<COLORREF>(row->fallback));
        case K::Font: return "the system font, bold sans-serif 16 px";
        case K::Text: return "none: the date";
        case K::Flag: return std::get<int>(row->fallback) ? "on" : "off";
        case K::Real: {
            char text[32];
            std::snprintf(text, sizeof text, "%g", std::get<double>(row->fallback));
            return text;
        }
    }
    return {};
}

// The default again, after a value that did not parse.
void Reset(Display* pDisplay, const HackOption& option, S& s, CHackPlace& place)
{
    const CHackPlace fresh;
    const S clean;
    const SettingRow* row = RowOf(option);
    switch (option.kind) {
        case K::Delay: place.delayUs = fresh.delayUs; return;
        case K::Visual: place.visual = fresh.visual; return;
        case K::WindowId: place.window = fresh.window; return;
        case K::Root: place.root = fresh.root; return;
        case K::OwnWindow: place.ownWindow = fresh.ownWindow; return;
        case K::Mono: place.mono = fresh.mono; return;
        case K::Install: place.install = fresh.install; return;
        case K::Fps: place.fps = fresh.fps; return;
        case K::Face:
        case K::Flag: SettingField<int>(s, *row) = std::get<int>(row->fallback); return;
        case K::Colour: SettingField<COLORREF>(s, *row) = std::get<COLORREF>(row->fallback); return;
        case K::Real: SettingField<double>(s, *row) = std::get<double>(row->fallback); return;
        case K::Font: {
            LOGFONTA lf{};
            if (clean.GetStoredLogFont(&lf) == sizeof lf) {
                s.m_pFont->DeleteObject();
                s.m_pFont->CreateFontIndirect(&lf);
            }
            return;
        }
        case K::Text: return;  // any text parses
    }
}

std::string CapitalFirst(const char* name)
{
    std::string s = name;
    if (!s.empty() && s[0] >= 'a' && s[0] <= 'z')
        s[0] = static_cast<char>(s[0] - 'a' + 'A');
    return s;
}

// The resources XGetDefault would see, looked up under the hack's class as well.
class CResources {
public:
    explicit CResources(Display* pDisplay)
    {
        if (const char* server = XResourceManagerString(pDisplay)) {
            m_db = XrmGetStringDatabase(server);
        } else if (const char* home = std::getenv("HOME")) {
            m_db = XrmGetFileDatabase((std::string(home) + "/.Xdefaults").c_str());
        }
        if (const char* file = std::getenv("XENVIRONMENT"); file && *file)
            if (XrmDatabase env = XrmGetFileDatabase(file))
                XrmMergeDatabases(env, &m_db);  // the environment's win
    }
    CResources(const CResources&) = delete;
    CResources& operator=(const CResources&) = delete;
    ~CResources()
    {
        if (m_db)
            XrmDestroyDatabase(m_db);
    }
    const char* Get(const char* resource) const
    {
        if (!m_db)
            return nullptr;
        const std::string name = std::string("zanthic.") + resource;
        const std::string cls = "Zanthic." + CapitalFirst(resource);
        char* type = nullptr;
        XrmValue value{};
        if (!XrmGetResource(m_db, name.c_str(), cls.c_str(), &type, &value) || !value.addr)
            return nullptr;
        return value.addr;
    }

private:
    XrmDatabase m_db = nullptr;
};

bool IsSwitch(std::string_view arg, const char* name)
{
    return arg == name || (arg.size() > 2 && arg.substr(0, 2) == "--" && arg.substr(1) == name);
}

std::string Quoted(std::string_view text)
{
    std::string out = "\"";
    for (char c : text.substr(0, 200))
        out += static_cast<unsigned char>(c) < 0x20 ? '?' : c;
    return out + (text.size() > 200 ? "...\"" : "\"");
}

}  // namespace

std::span<const HackOption> HackOptionTable() { return kOptions; }

const SettingRow* RowOf(const HackOption& option)
{
    if (!option.member)
        return nullptr;
    for (const SettingRow& row : SettingsTable())
        if (row.member == *option.member)
            return &row;
    return nullptr;
}

bool ParseWindowId(const char* text, unsigned long* pId)
{
    if (!text || !*text || *text == '-' || *text == '+' || *text == ' ')
        return false;
    char* end = nullptr;
    errno = 0;
    const unsigned long long id = std::strtoull(text, &end, 0);
    if (end == text || *end != '\0' || errno == ERANGE || id == 0 || id > 0xFFFFFFFFull)
        return false;
    *pId = static_cast<unsigned long>(id);
    return true;
}

bool WantsHelp(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "-help" || arg == "--help" || arg == "-h")
            return true;
        if (arg == "-display" || arg == "--display")
            ++i;
    }
    return false;
}

bool ParseHackOptions(Display* pDisplay, int argc, char** argv, CClockSettings& settings, CHackPlace& place,
                      std::string* pError, std::vector<std::string>* pWarnings)
{
    auto warn = [&](const std::string& where, const char* value, const HackOption& option) {
        if (pWarnings)
            pWarnings->push_back("bad value " + Quoted(value) + " for " + where + ": using the default, " +
                                 DefaultText(option));
        Reset(pDisplay, option, settings, place);
    };
    {
        const CResources resources(pDisplay);
        for (const HackOption& option : kOptions) {
            if (!IsResourceOwner(option))
                continue;
            const char* value = resources.Get(option.resource);
            if (!value)
                continue;
            if (option.kind == K::WindowId) {
                if (!ParseWindowId(value, &place.window)) {
                    *pError = "the windowID resource " + Quoted(value) + " is no window id";
                    return false;
                }
                continue;
            }
            if (!Apply(pDisplay, option, value, settings, place))
                warn(std::string("the resource ") + option.resource, value, option);
        }
    }
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "-display" || arg == "--display") {
            ++i;  // taken when the display was opened
            continue;
        }
        if (arg == "-sync" || arg == "--sync")
            continue;  // taken when the display was opened
        const HackOption* found = nullptr;
        for (const HackOption& option : kOptions)
            if (IsSwitch(arg, option.switchName))
                found = &option;
        if (!found) {
            *pError = "unknown option " + Quoted(arg);
            return false;
        }
        const char* value = found->fixed;
        if (!value) {
            if (i + 1 >= argc) {
                *pError = "the option " + Quoted(arg) + " needs a value";
                return false;
            }
            value = argv[++i];
        }
        if (found->kind == K::WindowId) {
            if (!ParseWindowId(value, &place.window)) {
                *pError = Quoted(value) + " given to " + found->switchName + " is no window id";
                return false;
            }
            continue;
        }
        if (!Apply(pDisplay, *found, value, settings, place))
            warn(found->switchName, value, *found);
    }
    return true;
}

std::string HackUsage()
{
    std::string text =
        "zanthic: an animated clock made of text that trails behind the pointer.\n"
        "usage: zanthic [option]...  (each also as --option)\n"
        "  -display host:dpy          the X display (default $DISPLAY)\n"
        "  -help                      this text\n";
    for (const HackOption& option : kOptions) {
        std::string line = std::string("  ") + option.switchName;
        if (!option.fixed)
            line += " value";
        line.resize(std::max<size_t>(line.size() + 1, 29), ' ');
        line += option.help;
        // A pair's default is said once, by the switch that names the resource.
        if (IsResourceOwner(option))
            line += " (resource " + std::string(option.resource) + ", default " + DefaultText(option) + ")";
        text += line + "\n";
    }
    return text;
}
