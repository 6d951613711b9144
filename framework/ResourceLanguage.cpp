/*
 * Walks a string table block by hand to read one exact language, and finds the user's language.
 */
#include "framework/ResourceLanguage.h"

std::wstring LoadStringInLanguage(HINSTANCE hInstance, UINT nID, LANGID wLanguage)
{
    // Strings are kept sixteen to a block, each counted, in UTF-16.
    HRSRC res = ::FindResourceExA(hInstance, RT_STRING, MAKEINTRESOURCEA((nID >> 4) + 1), wLanguage);
    HGLOBAL block = res ? ::LoadResource(hInstance, res) : nullptr;
    const auto* p = block ? static_cast<const WCHAR*>(::LockResource(block)) : nullptr;
    if (!p)
        return {};
    const DWORD size = ::SizeofResource(hInstance, res) / sizeof(WCHAR);
    const WCHAR* end = p + size;
    // Id 35 lies in block 3 at index 3, so three entries are skipped. An unused id still takes one
    // word, its zero count.
    for (UINT i = 0; i < (nID & 15); ++i) {
        if (p >= end)
            return {};
        p += 1 + *p;
    }
    // The count must lie inside the resource before it is read, and its text must end there too.
    if (p >= end || p + 1 + *p > end)
        return {};
    return std::wstring(p + 1, *p);
}

LANGID UserInterfaceLanguage()
{
    using Fn = LANGID(WINAPI*)();
    static const Fn ui = reinterpret_cast<Fn>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleA("kernel32.dll"), "GetUserDefaultUILanguage")));
    return ui ? ui() : LANGIDFROMLCID(::GetUserDefaultLCID());
}
