/*
 * Reads into a zeroed local and assigns it only on success, so a failed read leaves the caller's
 * value unchanged.
 */
#include "framework/Registry.h"

bool QueryRegistryDword(HKEY hKey, const char* pName, DWORD& value)
{
    DWORD read = 0;
    DWORD size = sizeof read;
    if (::RegQueryValueExA(hKey, pName, nullptr, nullptr, reinterpret_cast<BYTE*>(&read), &size) != ERROR_SUCCESS)
        return false;
    value = read;
    return true;
}
