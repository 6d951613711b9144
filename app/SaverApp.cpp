/*
 * Prepares the process for the one screen-saver mode its command line selects and undoes the COM
 * start at exit. Start-up readies the common controls, COM and the registry key before any
 * launcher runs, then hands control to at most one of them. The result tells whether a launcher
 * left a main window, so configuring returns FALSE even after a successful dialog.
 */
#include "app/SaverApp.h"

#include <commctrl.h>
#include <objbase.h>

#include <cmath>

#include "app/SaverCommandLineInfo.h"
#include "clock/Pi.h"
#include "framework/ScopedHandle.h"
#include "res/resource.h"

namespace {
using PwdChangePasswordFn = DWORD(WINAPI*)(LPCSTR, HWND, DWORD, DWORD);

}  // namespace

CSaverApp::CSaverApp() : CWinApp(nullptr) { g_dPi = 4.0 * std::atan(1.0); }

BOOL CSaverApp::InitInstance()
{
    ::InitCommonControls();
    // Only a successful start is balanced in ExitInstance.
    m_bComStarted = SUCCEEDED(::CoInitialize(nullptr));
    SetRegistryKey(IDS_REGISTRY_KEY);

    CSaverCommandLineInfo info;
    ParseCommandLine(info);

    // Fixed order: only the first mode asked for runs.
    if (info.m_bRunSaver)
        RunSaver();
    else if (info.m_bPreview)
        RunPreview(info.GetParentWnd());
    else if (info.m_bConfigure)
        RunConfigure(info.GetParentWnd());
    else if (info.m_bChangePassword)
        RunChangePassword(info.GetParentWnd());

    return m_pMainWnd != nullptr;
}

int CSaverApp::ExitInstance()
{
    // The watchdog's destructor stops its thread and waits for it, so it cannot end the process
    // during the rest of the teardown.
    m_pWatchdog.reset();
    if (m_bComStarted) {
        ::CoUninitialize();
        m_bComStarted = false;
    }
    return CWinApp::ExitInstance();
}

void CSaverApp::RunChangePassword(HWND hParent)
{
    CLibraryHandle library{::LoadLibraryA("MPR.DLL")};
    if (!library.h)
        return;
    auto change = reinterpret_cast<PwdChangePasswordFn>(::GetProcAddress(library.h, "PwdChangePasswordA"));
    if (change)
        change("SCRSAVE", hParent, 0, 0);
}
