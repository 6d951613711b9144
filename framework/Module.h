#pragma once
#include <windows.h>

// The program's own module: the instance its windows and classes belong to,
// and the one its resources come from.
HINSTANCE AfxGetInstanceHandle();
HINSTANCE AfxGetResourceHandle();
