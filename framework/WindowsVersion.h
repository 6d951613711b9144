#pragma once
#include <windows.h>

// What the running system is, asked each time (a per-program version setting
// can make one program see another line than the rest).

// The NT line: the system checks the saver's password itself, and text
// travels as UTF-16. The 9x line is the other.
bool IsNtPlatform();
// Windows XP (NT 5.1) or later: flat menus, menu highlight colour, drop shadows.
bool IsXPOrLater();
// The system draws its menus flat (a setting of XP and later).
BOOL FlatMenusEnabled();
