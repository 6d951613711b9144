#pragma once
#include <windows.h>

// Our window classes: one registered per set of attributes, all run by our
// window procedure. Returns the class's generated name ("" when the system
// refuses it).
const char* AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor = nullptr, HBRUSH hbrBackground = nullptr,
                                HICON hIcon = nullptr);
