#include "windows/ScreenSaverWnd.h"

#include <cstdint>
#include <string>

#include "base/Platform.h"
#include "framework/Registry.h"
#include "framework/ScopedHandle.h"
#include "framework/WindowsVersion.h"
#include "windows/DisplayMonitor.h"

namespace {

const char kScreenSaversKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Screen Savers";
const char kPasswordLibrary[] = "PASSWORD.CPL";
constexpr int kDefaultMouseThreshold = 3;

using VerifyScreenSavePwdFn = BOOL(WINAPI*)(HWND);

std::string DirectoryOf(const char* pPath)
{
    std::string s(pPath);
    size_t slash = s.find_last_of("\\/");
    return slash == std::string::npos ? std::string() : s.substr(0, slash + 1);
}

// The password library from the program's own folder or the system folder,
// never from the current directory or the search path, where anyone could
// leave a library that answers "correct". The full paths work on every
// version, the 9x line included, which is the only one that asks.
HMODULE LoadPasswordLibrary()
{
    std::string candidates[2];
    char path[MAX_PATH];
    DWORD n = ::GetModuleFileNameA(nullptr, path, sizeof path);
    if (n > 0 && n < sizeof path)
        candidates[0] = DirectoryOf(path);
    UINT m = ::GetSystemDirectoryA(path, sizeof path);
    if (m > 0 && m < sizeof path)
        candidates[1] = std::string(path) + "\\";
    for (const std::string& dir : candidates) {
        if (dir.empty())
            continue;
        std::string file = dir + kPasswordLibrary;
        if (::GetFileAttributesA(file.c_str()) == INVALID_FILE_ATTRIBUTES)
            continue;
        if (HMODULE h = ::LoadLibraryA(file.c_str()))
            return h;
    }
    return nullptr;
}

}  // namespace

CScreenSaverWnd::CScreenSaverWnd() = default;

void CScreenSaverWnd::RequestClose()
{
    m_bCloseRequested = TRUE;
    PostMessage(WM_CLOSE, 0, 0);
}

void CScreenSaverWnd::ReadScreenSaverSettings()
{
    m_nPasswordDelay = 0;
    m_nMouseThreshold = kDefaultMouseThreshold;
    CRegKeyHandle key;
    if (::RegOpenKeyExA(HKEY_CURRENT_USER, kScreenSaversKey, 0, KEY_QUERY_VALUE, &key.h) != ERROR_SUCCESS)
        return;
    DWORD value = 0;
    if (QueryRegistryDword(key.h, "Password Delay", value))
        m_nPasswordDelay = static_cast<int>(value);
    if (QueryRegistryDword(key.h, "Mouse Threshold", value))
        m_nMouseThreshold = static_cast<int>(value);
    // A negative threshold would let the saver end at the first mouse
    // message without any movement: treat it as not set.
    if (m_nMouseThreshold < 0)
        m_nMouseThreshold = kDefaultMouseThreshold;
}

BOOL CScreenSaverWnd::HasMouseMoved()
{
    POINT pt{};
    if (!Platform().GetCursorPos(&pt))
        return FALSE;
    int64_t dx = static_cast<int64_t>(pt.x) - m_ptStart.x;
    int64_t dy = static_cast<int64_t>(pt.y) - m_ptStart.y;
    return (dx < 0 ? -dx : dx) > m_nMouseThreshold || (dy < 0 ? -dy : dy) > m_nMouseThreshold;
}

BOOL CScreenSaverWnd::VerifyPassword()
{
    // The NT line checks the password itself, after the saver has ended.
    if (IsNtPlatform())
        return TRUE;
    CLibraryHandle library{LoadPasswordLibrary()};
    if (!library.h)
        return TRUE;
    auto verify = reinterpret_cast<VerifyScreenSavePwdFn>(::GetProcAddress(library.h, "VerifyScreenSavePwd"));
    if (!verify)
        return TRUE;
    return verify(m_hWnd) ? TRUE : FALSE;
}

int CScreenSaverWnd::OnCreate(LPCREATESTRUCTA lpCreateStruct)
{
    m_bCloseRequested = FALSE;
    if (CClockWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    BOOL scratch = FALSE;
    ::SystemParametersInfoA(SPI_SETSCREENSAVERRUNNING, TRUE, &scratch, 0);
    Platform().GetCursorPos(&m_ptStart);
    m_dwStartTick = Platform().GetTickCount();
    ReadScreenSaverSettings();
    return 0;
}

void CScreenSaverWnd::OnDestroy()
{
    m_bReleased = true;
    BOOL scratch = FALSE;
    ::SystemParametersInfoA(SPI_SETSCREENSAVERRUNNING, FALSE, &scratch, 0);
    // The end of the saver window is the end of the process.
    ::PostQuitMessage(0);
    CClockWnd::OnDestroy();
}

void CScreenSaverWnd::OnSysCommand(UINT nID, LPARAM lParam)
{
    // The low four bits are the system's own. Neither another saver nor the
    // system menu's close may end this one, and no command may move, size,
    // minimise, restore or switch away from it (anyone may post one): the
    // saver keeps the whole screen until the user's input ends it. What is
    // left (turning the monitors off) the system still does.
    switch (nID & 0xFFF0) {
        case SC_SCREENSAVE:
        case SC_CLOSE:
        case SC_SIZE:
        case SC_MOVE:
        case SC_MINIMIZE:
        case SC_MAXIMIZE:
        case SC_RESTORE:
        case SC_NEXTWINDOW:
        case SC_PREVWINDOW:
        case SC_VSCROLL:
        case SC_HSCROLL:
        case SC_MOUSEMENU:
        case SC_KEYMENU:
        case SC_ARRANGE:
        case SC_TASKLIST:
        case SC_HOTKEY:
        case SC_DEFAULT: return;
        default: Default(); return;
    }
}

void CScreenSaverWnd::KeepCover(WINDOWPOS* pPos) const
{
    CRect rc;
    GetVirtualScreenRect(&rc);
    pPos->flags &= ~SWP_HIDEWINDOW;
    if (!(pPos->flags & SWP_NOMOVE)) {
        pPos->x = rc.left;
        pPos->y = rc.top;
    }
    if (!(pPos->flags & SWP_NOSIZE)) {
        pPos->cx = rc.Width();
        pPos->cy = rc.Height();
    }
    // The system's password dialog goes over the saver.
    if (!(pPos->flags & SWP_NOZORDER) && !m_bCheckingPassword)
        pPos->hwndInsertAfter = HWND_TOPMOST;
}

bool CScreenSaverWnd::RestoreCover()
{
    // Not before the launcher has shown it.
    if (!m_bHoldCover || m_bReleased || !m_hWnd || !m_bCoverShown)
        return false;
    // Minimised: restored in place (SW_SHOWNOACTIVATE brings a minimised
    // window back to its size); another window it activated meanwhile has
    // already made the saver ask to close, as any loss of activation does.
    bool restored = false;
    if (::IsIconic(m_hWnd)) {
        ::ShowWindow(m_hWnd, SW_SHOWNOACTIVATE);
        restored = true;
    }
    CRect rc, now;
    GetVirtualScreenRect(&rc);
    GetWindowRect(&now);
    const bool topmost = (::GetWindowLongA(m_hWnd, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
    // A window above it in the top-most band (not one of its own).
    HWND above = ::GetWindow(m_hWnd, GW_HWNDPREV);
    while (above && (!::IsWindowVisible(above) || ::GetWindow(above, GW_OWNER) == m_hWnd))
        above = ::GetWindow(above, GW_HWNDPREV);
    const bool covered = above && !m_bCheckingPassword;
    if (!IsWindowVisible() || !(now == rc) || !topmost || covered) {
        const UINT order = m_bCheckingPassword && topmost ? SWP_NOZORDER : 0;
        ::SetWindowPos(m_hWnd, HWND_TOPMOST, rc.left, rc.top, rc.Width(), rc.Height(),
                       SWP_NOACTIVATE | SWP_SHOWWINDOW | order);
        restored = true;
    }
    return restored;
}

void CScreenSaverWnd::CloseNow()
{
    m_bReleased = true;
    if (m_onClosing)
        m_onClosing();
    Default();
}

LRESULT CScreenSaverWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_bHoldCover && !m_bReleased) {
        switch (message) {
            // Another program's SetWindowPos or ShowWindow runs here, on the
            // saver's thread: what it would change is bent back first...
            case WM_WINDOWPOSCHANGING:
                if (lParam)
                    KeepCover(reinterpret_cast<WINDOWPOS*>(lParam));
                break;
            // ...and whatever still got through (a minimise) is put back.
            case WM_WINDOWPOSCHANGED: {
                LRESULT r = CClockWnd::WindowProc(message, wParam, lParam);
                m_bCoverShown = m_bCoverShown || IsWindowVisible();
                RestoreCover();
                return r;
            }
            // Drawing off would take the visible style away without any
            // change of place: only the window's own code may ask that.
            case WM_SETREDRAW:
                if (!wParam)
                    return 0;
                break;
            // Checked once a frame as well: anything missed is put back within one.
            case WM_TIMER:
                if (wParam == kAnimationTimer)
                    RestoreCover();
                break;
            default: break;
        }
    }
    // The window has no frame: every point of it is client area, and a
    // non-client click (only ever a posted one) starts no move or size loop.
    switch (message) {
        case WM_NCHITTEST: return HTCLIENT;
        case WM_NCLBUTTONDOWN:
        case WM_NCLBUTTONDBLCLK:
        case WM_NCRBUTTONDOWN:
        case WM_NCRBUTTONDBLCLK:
        case WM_NCMBUTTONDOWN:
        case WM_NCMBUTTONDBLCLK:
        case WM_NCXBUTTONDOWN:
        case WM_NCXBUTTONDBLCLK: return 0;
        default: return CClockWnd::WindowProc(message, wParam, lParam);
    }
}

BOOL CScreenSaverWnd::OnSetCursor(CWnd*, UINT, UINT)
{
    ::SetCursor(m_bCheckingPassword ? ::LoadCursor(nullptr, IDC_ARROW) : nullptr);
    return TRUE;
}

BOOL CScreenSaverWnd::OnNcActivate(BOOL bActive)
{
    // Outside a password check the window never shows itself inactive.
    if (!m_bCheckingPassword && !bActive)
        return FALSE;
    return static_cast<BOOL>(Default());
}

void CScreenSaverWnd::OnActivate(UINT nState, CWnd*, BOOL)
{
    if (!m_bCheckingPassword && nState == WA_INACTIVE)
        RequestClose();
    Default();
}

void CScreenSaverWnd::OnActivateApp(BOOL bActive, DWORD)
{
    if (!m_bCheckingPassword && !bActive)
        RequestClose();
    Default();
}

void CScreenSaverWnd::OnMouseMove(UINT nFlags, CPoint point)
{
    if (MouseMoveCloses() && !m_bCheckingPassword && HasMouseMoved())
        RequestClose();
    CClockWnd::OnMouseMove(nFlags, point);
}

BOOL CScreenSaverWnd::OnMouseWheel(UINT, short, CPoint)
{
    if (!m_bCheckingPassword)
        RequestClose();
    return static_cast<BOOL>(Default());
}

void CScreenSaverWnd::OnUserInput()
{
    if (!m_bCheckingPassword)
        RequestClose();
    Default();
}

void CScreenSaverWnd::OnLButtonDown(UINT, CPoint) { OnUserInput(); }
void CScreenSaverWnd::OnMButtonDown(UINT, CPoint) { OnUserInput(); }
void CScreenSaverWnd::OnRButtonDown(UINT, CPoint) { OnUserInput(); }
void CScreenSaverWnd::OnKeyDown(UINT, UINT, UINT) { OnUserInput(); }
void CScreenSaverWnd::OnSysKeyDown(UINT, UINT, UINT) { OnUserInput(); }

void CScreenSaverWnd::OnClose()
{
    // Only the window's own request closes it, and a running check decides alone.
    if (!m_bCloseRequested || m_bCheckingPassword)
        return;
    // Unsigned, so the counter's wrap is harmless; the product in 64 bits,
    // so no stored delay wraps into a short or negative grace period.
    DWORD elapsed = Platform().GetTickCount() - m_dwStartTick;
    if (static_cast<int64_t>(elapsed) <= static_cast<int64_t>(m_nPasswordDelay) * 1000) {
        CloseNow();
        return;
    }
    m_bCheckingPassword = TRUE;
    BOOL ok = VerifyPassword();
    m_bCheckingPassword = FALSE;
    // The mouse has to move past the threshold anew before it asks again.
    Platform().GetCursorPos(&m_ptStart);
    if (ok)
        CloseNow();
}
