#pragma once
#include <windows.h>

#include <cstdint>

#include "framework/CommandLineInfo.h"

// The screen-saver switches: /s runs full screen, /p previews, /c configures,
// /a changes the password; the window follows after a colon or as the next
// argument.
class CSaverCommandLineInfo : public CCommandLineInfo {
public:
    void ParseParam(const char* pszParam, bool bFlag, bool bLast) override;

    // The window as the system hands it over: a 32-bit value, sign-extended.
    HWND GetParentWnd() const { return reinterpret_cast<HWND>(static_cast<INT_PTR>(m_hParentWnd)); }

    std::int32_t m_hParentWnd = 0;
    bool m_bConfigure = false;
    bool m_bPreview = false;
    bool m_bRunSaver = false;
    bool m_bChangePassword = false;
};

// Decimal text to a number as atoi reads it (leading blanks, a sign, digits up
// to the first non-digit, 0 without digits). Out-of-range values wrap modulo
// 2^32, so an unsigned rendering of a 32-bit handle gives the same handle.
std::int32_t ParseWindowNumber(const char* psz);
