#pragma once
#include <windows.h>

// The test side of the fake password library. A test that loads the library
// itself keeps it (and this state) alive across the saver's own loads.
using FakePasswordProbe = void (*)(HWND hWnd);
using FakePasswordSetAnswerFn = void(__cdecl*)(BOOL bAnswer);
using FakePasswordSetProbeFn = void(__cdecl*)(FakePasswordProbe pProbe);
using FakePasswordCallsFn = int(__cdecl*)();
using FakePasswordLastWindowFn = HWND(__cdecl*)();
