/*
 * Converts text between UTF-16 and narrow code pages in two passes: the first call only measures,
 * the second fills a string of exactly that size. Empty or oversized text gives an empty string.
 */
#include "framework/Unicode.h"

#include <climits>

#include "framework/WindowsVersion.h"

namespace {

std::wstring WideFrom(UINT codePage, std::string_view text)
{
    // The system call takes the length as an int and fails on a length of zero.
    if (text.empty() || text.size() > INT_MAX)
        return std::wstring();
    int n = static_cast<int>(text.size());
    int count = ::MultiByteToWideChar(codePage, 0, text.data(), n, nullptr, 0);
    if (count <= 0)
        return std::wstring();
    std::wstring wide(static_cast<size_t>(count), L'\0');
    ::MultiByteToWideChar(codePage, 0, text.data(), n, wide.data(), count);
    return wide;
}

}  // namespace

std::wstring WideFromUtf8(std::string_view text) { return WideFrom(CP_UTF8, text); }

std::wstring WideFromAnsi(std::string_view text) { return WideFrom(CP_ACP, text); }

std::string Utf8FromWide(std::wstring_view text)
{
    // A UTF-16 unit needs at most three bytes in UTF-8, so this bound keeps the byte count within
    // an int.
    if (text.empty() || text.size() > INT_MAX / 4)
        return std::string();
    int n = static_cast<int>(text.size());
    int count = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), n, nullptr, 0, nullptr, nullptr);
    if (count <= 0)
        return std::string();
    std::string narrow(static_cast<size_t>(count), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.data(), n, narrow.data(), count, nullptr, nullptr);
    return narrow;
}

bool IsUnicodePlatform() { return IsNtPlatform(); }
