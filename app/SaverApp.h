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

protected:
    // A window a preview may attach to: a live window of another program,
    // never the desktop window (the preview would cover the screen and nothing
    // would end it) nor one of this process (hidden ones of its own never
    // go). Virtual so that a test can host the preview in a window of its
    // own, whose drawing Wine shows.
    virtual bool CanHostPreview(HWND hParent) const;

private:
    bool m_bComStarted = false;
};
