/*
 * Runs a message loop for a limited time on the calling thread, with or without the dialog steps,
 * through one shared Pump.
 */
#include "support/Messages.h"

#include "framework/Wnd.h"

namespace {
void Pump(DWORD ms, const DialogLoop* loop, const std::function<bool()>& done)
{
    DWORD start = ::GetTickCount();
    // The unsigned difference survives the tick count's wrap: from 0xFFFFFFF0 to 0x10 is 32 ms.
    // With ms 0 nothing is dispatched.
    while (::GetTickCount() - start < ms) {
        MSG msg;
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            // A message taken here must not be dispatched again, but done() is still asked after
            // it.
            bool handled = loop && (CWnd::WalkPreTranslateTree(loop->hDialog, &msg) ||
                                    (loop->hDialog && ::IsDialogMessageA(loop->hDialog, &msg)));
            if (!handled) {
                ::TranslateMessage(&msg);
                ::DispatchMessageA(&msg);
            }
            if (done && done())
                return;
        }
        if (done && done())
            return;
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
}
}  // namespace

void PumpMessages(DWORD ms, const std::function<bool()>& done) { Pump(ms, nullptr, done); }

void PumpMessages(DWORD ms, DialogLoop loop, const std::function<bool()>& done) { Pump(ms, &loop, done); }
