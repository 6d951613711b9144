#include "app/SaverApp.h"
#include "config/SettingsDlg.h"
#include "framework/WinApp.h"
#include "framework/WindowsVersion.h"
#include "framework/Wnd.h"
#include "res/resource.h"
#include "windows/ClockWnd.h"
#include "windows/MainSaverWnd.h"

// The window modes. Each launcher that shows a window leaves it in
// m_pMainWnd; leaving it null ends the process after start-up.

void CSaverApp::RunSaver()
{
    auto* pWnd = new CMainSaverWnd;  // deletes itself when its window is gone
    // A failed creation has already deleted the object; without a main
    // window the process ends.
    if (!pWnd->CreateFullScreen())
        return;
    pWnd->ShowWindow(SW_SHOWNORMAL);
    m_pMainWnd = pWnd;
    // Where the system checks the password after the saver (the NT line), a
    // saver that stopped answering gives the screen back to it; on the 9x
    // line that would let the screen go without the password.
    if (IsNtPlatform()) {
        m_pWatchdog = std::make_unique<CProcessWatchdog>();
        m_pWatchdog->WatchSaver(pWnd->m_hWnd);
        pWnd->SetOnClosing([watchdog = m_pWatchdog.get()] { watchdog->NoteClosing(); });
    }
}

void CSaverApp::RunPreview(HWND hParent)
{
    // No host to draw into: create nothing, so the process ends at once.
    if (!CanHostPreview(hParent))
        return;
    CWnd* pParent = CWnd::FromHandle(hParent);
    auto* pWnd = new CClockWnd;  // deletes itself when its window is gone
    RECT rc{};
    ::GetClientRect(hParent, &rc);
    // A failed creation has already deleted the object.
    if (!pWnd->Create(0, AfxLoadString(IDS_PREVIEW).c_str(), WS_CHILD | WS_VISIBLE, rc, pParent, 0))
        return;
    pWnd->SetParent(pParent);
    // The host's destruction takes the child with it, and the main window's
    // destruction ends the message loop; should the clock's thread be busy
    // then, the watchdog ends the process.
    m_pMainWnd = pWnd;
    m_pWatchdog = std::make_unique<CProcessWatchdog>();
    m_pWatchdog->WatchPreview(hParent, pWnd->m_hWnd);
}

bool CSaverApp::CanHostPreview(HWND hWnd) const
{
    if (!hWnd || !::IsWindow(hWnd))
        return false;
    // Only the roots (the desktop, the message-only root) have no parent.
    if (!::GetAncestor(hWnd, GA_PARENT))
        return false;
    DWORD pid = 0;
    ::GetWindowThreadProcessId(hWnd, &pid);
    return pid != ::GetCurrentProcessId();
}

void CSaverApp::RunConfigure(HWND hParent)
{
    // The handle comes from the command line: one that names no window
    // would keep the dialog from opening at all.
    if (!hParent || !::IsWindow(hParent))
        hParent = ::GetDesktopWindow();
    CSettingsDlg dlg(CWnd::FromHandle(hParent));
    if (dlg.DoModal() == IDOK)
        dlg.SaveSettings();
    // m_pMainWnd stays null: the process ends when start-up returns.
}
