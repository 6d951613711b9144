#include "web/WebSettings.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "framework/Unicode.h"
#include "settings/ClockSettings.h"
#include "settings/SettingsTable.h"

// The browser reads CSS: a colour as the page's canvas takes it, a font as
// an element's style does.
extern "C" {
int js_css_colour(const char* text);
int js_css_font(const char* text, char* family, int size, int* px, int* weight, int* italic);
}

namespace {

const SettingRow* RowNamed(std::string_view name)
{
    for (const SettingRow& row : SettingsTable())
        if (name == row.name)
            return &row;
    return nullptr;
}

bool ParseInt(const std::string& v, int* out)
{
    if (v == "true" || v == "on" || v == "yes")
        return *out = 1, true;
    if (v == "false" || v == "off" || v == "no")
        return *out = 0, true;
    char* end = nullptr;
    errno = 0;
    const long n = std::strtol(v.c_str(), &end, 10);
    if (v.empty() || *end != '\0' || errno || n < INT32_MIN || n > INT32_MAX)
        return false;
    *out = static_cast<int>(n);
    return true;
}

bool ParseReal(const std::string& v, double* out)
{
    char* end = nullptr;
    const double d = std::strtod(v.c_str(), &end);
    if (v.empty() || *end != '\0' || !std::isfinite(d))
        return false;
    *out = d;
    return true;
}

// At most as many characters as the settings dialog takes.
std::string ClippedText(const std::string& text)
{
    std::wstring wide = WideFromUtf8(text);
    if (wide.size() > static_cast<size_t>(kCustomTextChars))
        wide.resize(kCustomTextChars);
    return Utf8FromWide(wide);
}

bool ParseFont(const std::string& v, CClockSettings& s)
{
    char family[LF_FACESIZE] = {};
    int px = 0, weight = 0, italic = 0;
    if (!js_css_font(v.c_str(), family, sizeof family, &px, &weight, &italic))
        return false;
    LOGFONTA lf{};
    std::strncpy(lf.lfFaceName, family, LF_FACESIZE - 1);
    lf.lfHeight = -px;
    lf.lfWeight = weight;
    lf.lfItalic = italic ? 1 : 0;
    s.SetFont(lf);
    return true;
}

// Family names that are not plain words go in quotes.
std::string CssFamily(const char* face)
{
    std::string name = face;
    bool plain = !name.empty();
    bool wordStart = true;
    for (char c : name) {
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-' || c == '_';
        const bool digit = c >= '0' && c <= '9';
        if (c == ' ')
            wordStart = true;
        else if ((wordStart && !letter) || (!letter && !digit))
            plain = false;
        else
            wordStart = false;
    }
    if (plain)
        return name;
    std::string quoted = "\"";
    for (char c : name)
        if (c != '"' && c != '\\')
            quoted += c;
    return quoted + "\"";
}

}  // namespace

bool SetWebSetting(CClockSettings& s, std::string_view name, const std::string& value)
{
    const SettingRow* row = RowNamed(name);
    if (!row)
        return false;
    switch (row->kind) {
        case SettingKind::Int:
        case SettingKind::Bool: return ParseInt(value, &SettingField<int>(s, *row));
        case SettingKind::Text: SettingField<std::string>(s, *row) = ClippedText(value); return true;
        case SettingKind::Real: return ParseReal(value, &SettingField<double>(s, *row));
        case SettingKind::Colour: {
            const int cr = js_css_colour(value.c_str());
            if (cr < 0)
                return false;
            COLORREF& field = SettingField<COLORREF>(s, *row);
            if (row->seedsAllColours) {
                // The followers keep following.
                if (s.m_crDate == field)
                    s.m_crDate = static_cast<COLORREF>(cr);
                if (s.m_crSecondHand == field)
                    s.m_crSecondHand = static_cast<COLORREF>(cr);
            }
            field = static_cast<COLORREF>(cr);
            return true;
        }
        case SettingKind::Font: return ParseFont(value, s);
    }
    return false;
}

std::string GetWebSetting(const CClockSettings& s, const SettingRow& row)
{
    char text[64] = "";
    switch (row.kind) {
        case SettingKind::Int:
        case SettingKind::Bool: return std::to_string(SettingField<int>(s, row));
        case SettingKind::Text: return SettingField<std::string>(s, row);
        case SettingKind::Real: {
            // The shortest text that reads back as the same number.
            const double d = SettingField<double>(s, row);
            for (int digits = 1; digits <= 17; ++digits) {
                std::snprintf(text, sizeof text, "%.*g", digits, d);
                if (std::strtod(text, nullptr) == d)
                    break;
            }
            return text;
        }
        case SettingKind::Colour: {
            const COLORREF cr = SettingField<COLORREF>(s, row);
            std::snprintf(text, sizeof text, "#%02x%02x%02x", GetRValue(cr), GetGValue(cr), GetBValue(cr));
            return text;
        }
        case SettingKind::Font: {
            LOGFONTA lf{};
            if (s.GetStoredLogFont(&lf) != sizeof lf)
                return std::string();
            char face[LF_FACESIZE + 1] = {};
            std::memcpy(face, lf.lfFaceName, LF_FACESIZE);
            const bool system = face[0] == '\0' || std::strcmp(face, "System") == 0;
            std::string css = lf.lfItalic ? "italic " : "";
            if (lf.lfWeight >= 600)
                css += "bold ";
            css += std::to_string(lf.lfHeight == 0 ? 16 : std::abs(static_cast<int>(lf.lfHeight))) + "px ";
            return css + (system ? std::string("sans-serif") : CssFamily(face));
        }
    }
    return std::string();
}
