#pragma once
#include <windows.h>

#include <string>

// The string of the given id in exactly the given language of the module's
// resources; empty when the module has none there.
std::wstring LoadStringInLanguage(HINSTANCE hInstance, UINT nID, LANGID wLanguage);

// The language the user reads the system in: the interface language where the
// system knows one (looked up at run time), otherwise the user's locale's.
LANGID UserInterfaceLanguage();
