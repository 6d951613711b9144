#pragma once
// The plain types and rectangle helpers the clock model uses, under their
// Win32 names: the Win32 ones on Windows, the X11 hack's own elsewhere.
#ifdef _WIN32
#include <windows.h>
#else
#include "linux/Win32Types.h"
#endif
