#pragma once
// The plain types and rectangle helpers the clock model uses, under their
// Win32 names: the Win32 ones on Windows, our own elsewhere (Win32Types.h).
#ifdef _WIN32
#include <windows.h>
#else
#include "base/Win32Types.h"
#endif
