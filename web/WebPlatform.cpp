// The browser's long date, in its own language, for the date ring; the rest
// of the platform is the POSIX one (its own stand-in for this is renamed away
// when it is built here).
#include <string>

#include "base/PlainTypes.h"
#include "framework/Unicode.h"

extern "C" {
int js_long_date(int year, int month, int day, char* out, int size);
}

int GetDateFormatW(LCID, DWORD, const SYSTEMTIME* date, const wchar_t*, wchar_t* out, int size)
{
    char text[512] = "";
    if (!date || !out || size <= 0 || !js_long_date(date->wYear, date->wMonth, date->wDay, text, sizeof text))
        return 0;
    const std::wstring wide = WideFromUtf8(text);
    if (wide.empty() || wide.size() + 1 > static_cast<size_t>(size))
        return 0;
    wide.copy(out, wide.size());
    out[wide.size()] = L'\0';
    return static_cast<int>(wide.size() + 1);
}
