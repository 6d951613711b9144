#pragma once
// Where there is no Windows: equivalents of our own of the plain types and
// rectangle helpers the clock model uses, under their Win32 names.
#include <cstdint>

using BYTE = unsigned char;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = unsigned int;
using INT = int;
using LONG = std::int32_t;
using BOOL = int;
using CHAR = char;
using COLORREF = DWORD;
using LPCSTR = const char*;
using HGDIOBJ = void*;
using HWND = void*;
using HINSTANCE = void*;
using HMONITOR = void*;

#ifndef TRUE
#define TRUE 1
#define FALSE 0
#endif
#define CLR_INVALID 0xFFFFFFFF
#define SYSTEM_FONT 13
#define LF_FACESIZE 32

struct POINT {
    LONG x;
    LONG y;
};
struct SIZE {
    LONG cx;
    LONG cy;
};
struct RECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};
using LPRECT = RECT*;
using LPCRECT = const RECT*;

struct SYSTEMTIME {
    WORD wYear, wMonth, wDayOfWeek, wDay, wHour, wMinute, wSecond, wMilliseconds;
};

// The stored font record: its layout is that of the Windows one, byte for byte.
struct LOGFONTA {
    LONG lfHeight;
    LONG lfWidth;
    LONG lfEscapement;
    LONG lfOrientation;
    LONG lfWeight;
    BYTE lfItalic;
    BYTE lfUnderline;
    BYTE lfStrikeOut;
    BYTE lfCharSet;
    BYTE lfOutPrecision;
    BYTE lfClipPrecision;
    BYTE lfQuality;
    BYTE lfPitchAndFamily;
    CHAR lfFaceName[LF_FACESIZE];
};

constexpr COLORREF RGB(int r, int g, int b)
{
    return static_cast<COLORREF>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr BYTE GetRValue(COLORREF cr) { return static_cast<BYTE>(cr); }
constexpr BYTE GetGValue(COLORREF cr) { return static_cast<BYTE>(cr >> 8); }
constexpr BYTE GetBValue(COLORREF cr) { return static_cast<BYTE>(cr >> 16); }

inline BOOL IsRectEmpty(const RECT* rc) { return rc->left >= rc->right || rc->top >= rc->bottom; }
inline BOOL SetRectEmpty(RECT* rc)
{
    *rc = RECT{0, 0, 0, 0};
    return TRUE;
}
inline BOOL EqualRect(const RECT* a, const RECT* b)
{
    return a->left == b->left && a->top == b->top && a->right == b->right && a->bottom == b->bottom;
}
// As the Win32 functions: empty inputs are ignored, an empty result is all zeros.
inline BOOL UnionRect(RECT* out, const RECT* a, const RECT* b)
{
    if (IsRectEmpty(a) && IsRectEmpty(b))
        return SetRectEmpty(out), FALSE;
    if (IsRectEmpty(a))
        return *out = *b, TRUE;
    if (IsRectEmpty(b))
        return *out = *a, TRUE;
    *out = RECT{a->left < b->left ? a->left : b->left, a->top < b->top ? a->top : b->top,
                a->right > b->right ? a->right : b->right, a->bottom > b->bottom ? a->bottom : b->bottom};
    return TRUE;
}
inline BOOL IntersectRect(RECT* out, const RECT* a, const RECT* b)
{
    RECT r{a->left > b->left ? a->left : b->left, a->top > b->top ? a->top : b->top,
           a->right < b->right ? a->right : b->right, a->bottom < b->bottom ? a->bottom : b->bottom};
    if (IsRectEmpty(&r))
        return SetRectEmpty(out), FALSE;
    *out = r;
    return TRUE;
}
// a * b / c rounded half away from zero; -1 when c is 0 or the result overflows.
inline int MulDiv(int a, int b, int c)
{
    if (c == 0)
        return -1;
    std::int64_t n = static_cast<std::int64_t>(a) * b;
    std::int64_t q = ((n < 0) != (c < 0) ? n - c / 2 : n + c / 2) / c;
    return q > INT32_MAX || q < INT32_MIN ? -1 : static_cast<int>(q);
}

using LCID = DWORD;
#define LOCALE_USER_DEFAULT 0x0400
#define DATE_LONGDATE 0x00000002
// The long date of LC_TIME (DATE_LONGDATE without a format only); 0, as
// the Win32 function fails, for anything else.
int GetDateFormatW(LCID locale, DWORD flags, const SYSTEMTIME* date, const wchar_t* format, wchar_t* out, int size);

// Only the stock font a new settings record starts with.
inline HGDIOBJ GetStockObject(int nIndex)
{
    static int system;
    return nIndex == SYSTEM_FONT ? &system : nullptr;
}
