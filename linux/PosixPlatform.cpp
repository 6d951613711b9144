// The framework's platform functions the clock model uses, on a POSIX system.
#include <time.h>

#include <cstdlib>

#include "framework/Dpi.h"
#include "framework/Platform.h"
#include "framework/Strings.h"
#include "framework/Unicode.h"
#include "res/resource.h"

namespace {

DWORD TickCount()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<DWORD>(static_cast<unsigned long long>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000);
}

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
int Rand() { return std::rand(); }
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

std::string AfxLoadString(UINT nID)
{
    for (const StringRow& row : kStrings)
        if (row.id == nID)
            return row.text;
    return std::string();
}

UINT GetSystemDpi() { return kDefaultDpi; }

int ScaleToDpi(int nValue, UINT nDpi)
{
    return nDpi == kDefaultDpi ? nValue : ::MulDiv(nValue, static_cast<int>(nDpi), kDefaultDpi);
}

bool IsUnicodePlatform() { return true; }

int GetDateFormatW(LCID, DWORD, const SYSTEMTIME*, const wchar_t*, wchar_t*, int) { return 0; }

// Here a wide string holds code points; ill-formed UTF-8 becomes U+FFFD.
std::wstring WideFromUtf8(std::string_view text)
{
    std::wstring out;
    size_t i = 0;
    while (i < text.size()) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const int extra = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
        char32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
        bool ok = extra >= 0;
        size_t n = 1;
        for (int k = 1; ok && k <= extra; ++k) {
            if (i + k >= text.size() || (static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
            ++n;
        }
        static constexpr char32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
        if (ok && (cp < kLeast[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)))
            ok = false;
        out.push_back(ok ? static_cast<wchar_t>(cp) : L'\xFFFD');
        i += ok ? n : 1;
    }
    return out;
}

std::string Utf8FromWide(std::wstring_view text)
{
    std::string out;
    for (wchar_t w : text) {
        char32_t cp = static_cast<char32_t>(w);
        if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            cp = 0xFFFD;
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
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
