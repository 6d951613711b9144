#include "FakePassword.h"

namespace {
BOOL s_bAnswer = TRUE;
FakePasswordProbe s_pProbe = nullptr;
int s_nCalls = 0;
HWND s_hLastWindow = nullptr;
}  // namespace

// The system's check shows a modal dialog on the saver window; the probe
// stands in for what happens while it is up.
extern "C" BOOL WINAPI VerifyScreenSavePwd(HWND hWnd)
{
    ++s_nCalls;
    s_hLastWindow = hWnd;
    if (s_pProbe)
        s_pProbe(hWnd);
    return s_bAnswer;
}

extern "C" void __cdecl FakePasswordSetAnswer(BOOL bAnswer) { s_bAnswer = bAnswer; }
extern "C" void __cdecl FakePasswordSetProbe(FakePasswordProbe pProbe) { s_pProbe = pProbe; }
extern "C" int __cdecl FakePasswordCalls() { return s_nCalls; }
extern "C" HWND __cdecl FakePasswordLastWindow() { return s_hLastWindow; }
