#pragma once
#include <windows.h>

// The integer read every profile and system value goes through: four bytes
// of the value, whatever its type; false when it is missing or longer. A
// shorter value leaves the upper bytes zero.
bool QueryRegistryDword(HKEY hKey, const char* pName, DWORD& value);
