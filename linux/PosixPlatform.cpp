// The framework's platform functions the clock model uses, on a POSIX system.
#include <time.h>

#include <langinfo.h>

#include <cstdlib>
#include <cwchar>
#include <string>

#include "base/Platform.h"
#include "framework/Dpi.h"
#include "framework/Strings.h"
#include "framework/Unicode.h"
#include "res/resource.h"

namespace {

// Milliseconds from a clock that setting the system time does not move. The sum is made in 64 bits
// and then cut to a DWORD, so it wraps about every 49.7 days; unsigned subtraction still gives the
// right interval across one wrap.
DWORD TickCount()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<DWORD>(static_cast<unsigned long long>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000);
}

// tm counts years from 1900 and months from 0, SYSTEMTIME from year 0 and month 1: 124 and 0
// become 2024 and 1. Milliseconds are reported as 0.
void LocalTime(SYSTEMTIME* st)
{
    const time_t now = time(nullptr);
    tm parts{};
    localtime_r(&now, &parts);
    *st = SYSTEMTIME{static_cast<WORD>(parts.tm_year + 1900), static_cast<WORD>(parts.tm_mon + 1),
                     static_cast<WORD>(parts.tm_wday),        static_cast<WORD>(parts.tm_mday),
                     static_cast<WORD>(parts.tm_hour),        static_cast<WORD>(parts.tm_min),
                     static_cast<WORD>(parts.tm_sec),         0};
}

// The hack reads the pointer from the X server and never ends the session.
BOOL NoCursor(POINT*) { return FALSE; }
BOOL NoExit(UINT, DWORD) { return FALSE; }
void Srand(unsigned seed) { std::srand(seed); }
// The clock's random spans are made for rand()'s range on Windows, 0 to
// 32767; the C library here reaches far beyond it.
int Rand() { return std::rand() & 0x7FFF; }
time_t Time() { return time(nullptr); }
HINSTANCE NoShell(HWND, LPCSTR, LPCSTR, LPCSTR, LPCSTR, INT) { return nullptr; }
BOOL NoHighContrast() { return FALSE; }
// X gives the hack one DPI for its whole window.
UINT MonitorDpi(HMONITOR) { return kDefaultDpi; }
BOOL NoSession(BOOL*) { return FALSE; }

struct StringRow {
    UINT id;
    const char* text;
};

// The program's string table, taken from its resource script at build time.
constexpr StringRow kStrings[] = {
#include "zanthic_strings.inc"
};

}  // namespace

PlatformSeam& Platform()
{
    static PlatformSeam seam{TickCount, LocalTime, NoCursor, NoExit,         Srand,
                             Rand,      Time,      NoShell,  NoHighContrast, MonitorDpi, NoSession};
    return seam;
}

// Searches row by row; an id that is not in the table gives an empty string.
std::string AfxLoadString(UINT nID)
{
    for (const StringRow& row : kStrings)
        if (row.id == nID)
            return row.text;
    return std::string();
}

// X gives the hack one DPI: the clock's sizes are meant at it.
UINT GetSystemDpi() { return kDefaultDpi; }

bool IsUnicodePlatform() { return true; }

// The long date in the words and order of LC_TIME. POSIX keeps only a short
// numeric form: its order is kept and the month written out, after the day
// of the week; a form with words of its own between the numbers (the East
// Asian ones) stays as it is, as those locales' long dates do.
int GetDateFormatW(LCID, DWORD flags, const SYSTEMTIME* date, const wchar_t* format, wchar_t* out, int size)
{
    if (!date || format || flags != DATE_LONGDATE || size < 0 || (size > 0 && !out))
        return 0;
    const std::string numeric = nl_langinfo(D_FMT);
    bool words = false;
    for (unsigned char c : numeric)
        words = words || c >= 0x80;
    std::string pattern = words ? "" : "%A, ";
    for (size_t i = 0; i < numeric.size(); ++i) {
        const char c = numeric[i];
        if (c == '%' && i + 1 < numeric.size()) {
            const char k = numeric[++i];
            if (k == 'd' || k == 'e')
                pattern += "%-d";
            else if (k == 'm' || k == 'b' || k == 'B')
                pattern += words ? "%-m" : "%B";
            else if (k == 'y' || k == 'Y')
                pattern += "%Y";
            else if (k != 'a' && k != 'A')
                pattern += std::string("%") + k;
        } else if (!words && (c == '/' || c == '.' || c == '-' || c == ' ')) {
            if (!pattern.empty() && pattern.back() != ' ')
                pattern += ' ';
        } else {
            pattern += c;
        }
    }
    while (!pattern.empty() && pattern.back() == ' ')
        pattern.pop_back();
    // The month before the day: the year after a comma, as such long dates are written.
    if (const size_t at = pattern.find("%B %-d %Y"); at != std::string::npos)
        pattern.replace(at, 9, "%B %-d, %Y");
    tm parts{};
    parts.tm_year = date->wYear - 1900;
    parts.tm_mon = date->wMonth - 1;
    parts.tm_mday = date->wDay;
    parts.tm_wday = date->wDayOfWeek % 7;
    if (date->wMonth < 1 || date->wMonth > 12 || date->wDay < 1 || date->wDay > 31)
        return 0;
    std::wstring wide(pattern.begin(), pattern.end());
    if (words) {
        wide.clear();
        std::mbstate_t state{};
        const char* src = pattern.c_str();
        wchar_t buffer[128];
        const size_t n = std::mbsrtowcs(buffer, &src, 127, &state);
        if (n == static_cast<size_t>(-1))
            return 0;
        wide.assign(buffer, n);
    }
    wchar_t text[256];
    const size_t n = std::wcsftime(text, 256, wide.c_str(), &parts);
    if (n == 0)
        return 0;
    const int needed = static_cast<int>(n) + 1;
    if (size == 0)
        return needed;
    if (needed > size)
        return 0;
    std::wmemcpy(out, text, n + 1);
    return needed;
}

// Here a wide string holds code points; ill-formed UTF-8 becomes U+FFFD.
std::wstring WideFromUtf8(std::string_view text)
{
    std::wstring out;
    size_t i = 0;
    while (i < text.size()) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // The lead byte tells how many continuation bytes follow; -1 marks a byte that cannot
        // start a sequence.
        const int extra = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
        char32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
        bool ok = extra >= 0;
        size_t n = 1;
        // Each continuation byte adds six bits: E2 82 AC gives 0x2, then 0x82, then 0x20AC.
        for (int k = 1; ok && k <= extra; ++k) {
            if (i + k >= text.size() || (static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
            ++n;
        }
        // The least code point for each length, to reject overlong forms: C0 80 decodes to 0,
        // below 0x80. Testing ok first keeps an extra of -1 from being used as an index.
        static constexpr char32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
        if (ok && (cp < kLeast[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)))
            ok = false;
        out.push_back(ok ? static_cast<wchar_t>(cp) : L'\xFFFD');
        // After an error only one byte is skipped, so a valid character behind it survives: E2 82
        // 41 gives two U+FFFD and then "A".
        i += ok ? n : 1;
    }
    return out;
}

std::string Utf8FromWide(std::wstring_view text)
{
    std::string out;
    for (wchar_t w : text) {
        // Surrogates and values beyond U+10FFFF have no UTF-8 form and are written as U+FFFD.
        char32_t cp = static_cast<char32_t>(w);
        if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            cp = 0xFFFD;
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            // Four, six and six bits go into the three bytes: U+20AC becomes E2 82 AC.
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}
