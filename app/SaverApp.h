#pragma once
#include <windows.h>

#include "framework/WinApp.h"

// The screen saver's application object: prepares the process and starts the
// one mode the command line asks for.
class CSaverApp : public CWinApp {
public:
    CSaverApp();

    BOOL InitInstance() override;
    int ExitInstance() override;

    // The mode launchers, called only from InitInstance. Virtual so that a
    // test can watch the dispatch.
    virtual void RunSaver();
    virtual void RunPreview(HWND hParent);
    virtual void RunConfigure(HWND hParent);
    virtual void RunChangePassword(HWND hParent);

private:
    bool m_bComStarted = false;
};
