/*
 * Turns the saver's arguments into mode flags and a parent window number. ParseParam matches an
 * argument's first letter and reads the number after a colon, or takes a bare number as the
 * window, so p:123 and p followed by 123 both give 123. State builds up over the arguments: a
 * later p, c or a without a number sets the window back to 0.
 */
#include "app/SaverCommandLineInfo.h"

#include <cstring>

namespace {
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// The number after the first colon, or 0 when there is no colon.
std::int32_t ColonNumber(const char* psz)
{
    const char* colon = std::strchr(psz, ':');
    return colon ? ParseWindowNumber(colon + 1) : 0;
}
}  // namespace

std::int32_t ParseWindowNumber(const char* psz)
{
    if (!psz)
        return 0;
    while (IsBlank(*psz))
        ++psz;
    bool negative = false;
    if (*psz == '-' || *psz == '+')
        negative = *psz++ == '-';
    // Unsigned arithmetic: overflow wraps instead of being undefined.
    std::uint32_t value = 0;
    for (; *psz >= '0' && *psz <= '9'; ++psz)
        value = value * 10u + static_cast<std::uint32_t>(*psz - '0');
    if (negative)
        value = 0u - value;
    // 4294967295 comes out as -1, the same 32 bits.
    return static_cast<std::int32_t>(value);
}

void CSaverCommandLineInfo::ParseParam(const char* pszParam, bool /*bFlag*/, bool /*bLast*/)
{
    if (!pszParam)
        return;
    const char first = pszParam[0];
    // Only s must stand alone; p, c and a accept any tail.
    if ((first == 's' || first == 'S') && pszParam[1] == '\0') {
        m_bRunSaver = true;
    } else if (first == 'p' || first == 'P') {
        m_bPreview = true;
        m_hParentWnd = ColonNumber(pszParam);
    } else if (first == 'c' || first == 'C') {
        m_bConfigure = true;
        m_hParentWnd = ColonNumber(pszParam);
    } else if (first == 'a' || first == 'A') {
        m_bChangePassword = true;
        m_hParentWnd = ColonNumber(pszParam);
    } else if (std::int32_t n = ParseWindowNumber(pszParam); n != 0) {
        m_hParentWnd = n;
    }
}
