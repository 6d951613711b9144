#pragma once
#include <windows.h>

#include "app/SaverApp.h"

// The application object whose preview may also be hosted in a window of the
// test itself, where Wine shows its drawing; every other host is judged as
// the product judges it. (Header only: the tests that use it link the app.)
class InProcessHostApp : public CSaverApp {
protected:
    bool CanHostPreview(HWND h) const override
    {
        DWORD pid = 0;
        return CSaverApp::CanHostPreview(h) || (h && ::IsWindow(h) && h != ::GetDesktopWindow() &&
                                                ::GetWindowThreadProcessId(h, &pid) && pid == ::GetCurrentProcessId());
    }
};
