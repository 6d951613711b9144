#pragma once
#include <windows.h>

#include <memory>

#include "app/ProcessWatchdog.h"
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
    // A window the preview may live in: a live window of another process
    // that has a parent, so never the desktop (under any spelling of its
    // handle) and never a window of the saver's own.
    virtual bool CanHostPreview(HWND hWnd) const;

private:
    bool m_bComStarted = false;
    std::unique_ptr<CProcessWatchdog> m_pWatchdog;
};
