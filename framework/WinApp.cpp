#include "framework/WinApp.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <cwchar>

#include "base/Numeric.h"
#include "framework/CommandLineInfo.h"
#include "framework/Registry.h"
#include "framework/ScopedHandle.h"
#include "framework/Unicode.h"
#include "framework/Wnd.h"
#include "framework/WndProc.h"
#include "framework/WndTimers.h"

namespace {
CWinApp* s_pApp = nullptr;
constexpr UINT kAppTitleId = 57344;
}  // namespace

CWinApp* AfxGetApp() { return s_pApp; }

std::string AfxLoadString(UINT nID)
{
    // LoadStringA cuts the text to the buffer without saying so: grow the
    // buffer until the text ends inside it. A string resource holds at most
    // 65535 characters, two bytes each at most in ANSI.
    std::vector<char> buffer(256);
    for (;;) {
        // A buffer of 256 bytes that comes back with 255 is full and may have cut the text, so the
        // loop retries with 512.
        int n = ::LoadStringA(AfxGetResourceHandle(), nID, buffer.data(), static_cast<int>(buffer.size()));
        if (n <= 0)
            return std::string();
        if (static_cast<size_t>(n) + 1 < buffer.size() || buffer.size() > 2 * 65536)
            return std::string(buffer.data(), static_cast<size_t>(n));
        buffer.resize(buffer.size() * 2);
    }
}

CWinApp::CWinApp(const char* lpszAppName) : m_hInstance(AfxGetInstanceHandle())
{
    UseDoublePrecision();
    s_pApp = this;
    m_strAppName = lpszAppName ? lpszAppName : AfxLoadString(kAppTitleId);
    m_strProfileName = m_strAppName;
}

CWinApp::~CWinApp()
{
    // An older object that dies after a newer one registered must leave the newer one in place.
    if (s_pApp == this)
        s_pApp = nullptr;
}

void AfxWndEnded(CWnd* pWnd)
{
    CWinApp* app = AfxGetApp();
    if (app && app->m_pMainWnd == pWnd) {
        app->m_pMainWnd = nullptr;
        ::PostQuitMessage(0);
    }
}

// The message number decides alone, except for timers: with lParam zero the message goes to the
// window procedure and passes, while one that names a procedure passes only for a window and id
// that ProcTimers holds.
bool AfxIsForgedWhenPosted(const MSG& msg)
{
    switch (msg.message) {
        // Creation, destruction, activation, position, text, owner-draw and
        // notification messages are the system's to send; their parameters
        // are pointers or states that no posted copy can vouch for.
        case WM_CREATE:
        case WM_NCCREATE:
        case WM_DESTROY:
        case WM_NCDESTROY:
        case WM_ACTIVATE:
        case WM_ACTIVATEAPP:
        case WM_NCACTIVATE:
        case WM_WINDOWPOSCHANGING:
        case WM_WINDOWPOSCHANGED:
        case WM_GETMINMAXINFO:
        case WM_NCCALCSIZE:
        case WM_STYLECHANGING:
        case WM_STYLECHANGED:
        case WM_SIZING:
        case WM_MOVING:
        case WM_SETTEXT:
        case WM_GETTEXT:
        case WM_COPYDATA:
        case WM_NOTIFY:
        case WM_DRAWITEM:
        case WM_MEASUREITEM:
        case WM_DELETEITEM:
        case WM_COMPAREITEM:
        case WM_HELP:
        case WM_GETDLGCODE:
        case WM_NEXTMENU:
        case WM_MDICREATE:
        case WM_PRINT:
        case WM_PRINTCLIENT:
        case WM_ERASEBKGND:
        case WM_CTLCOLORMSGBOX:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORLISTBOX:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLORDLG:
        case WM_CTLCOLORSCROLLBAR:
        case WM_CTLCOLORSTATIC:
        // A program switches its own window's drawing off and on; a posted
        // one would hide the window from the system (its visible style goes).
        case WM_SETREDRAW: return true;
        // The dispatcher calls a timer message's procedure; only ours may be called.
        case WM_TIMER: return msg.lParam != 0 && !AfxIsProcTimer(msg.hwnd, msg.wParam);
        default: return false;
    }
}

int CWinApp::Run()
{
    MSG msg{};
    BOOL got;
    for (;;) {
        // Zero means a quit message and -1 a failed call; a plain truth test would take -1 for a
        // message.
        got = ::GetMessageA(&msg, nullptr, 0, 0);
        if (got == -1)
            break;
        // OnNcDestroyed clears m_pMainWnd before it posts the quit message, so the check below
        // lets that one through.
        if (got == 0) {
            // Anyone may post a quit message; while the main window lives,
            // only its own end (which also posts one) ends the loop.
            if (m_pMainWnd && m_pMainWnd->IsWindow())
                continue;
            break;
        }
        // Only posted messages come out of the queue; sent ones were
        // delivered inside GetMessage.
        if (AfxIsForgedWhenPosted(msg))
            continue;
        // Window objects from the target up to the main window may take the message first, and one
        // that does keeps it from being translated and dispatched. With no main window the walk
        // runs to the top.
        if (CWnd::WalkPreTranslateTree(m_pMainWnd ? m_pMainWnd->m_hWnd : nullptr, &msg))
            continue;
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
    // Stored before ExitInstance, whose default returns it. A failed GetMessage gives 0.
    m_nExitCode = got == 0 ? static_cast<int>(msg.wParam) : 0;
    return ExitInstance();
}

void CWinApp::SetRegistryKey(const char* lpszRegistryKey)
{
    m_strRegistryKey = lpszRegistryKey ? lpszRegistryKey : "";
    // The profile name falls back to the application name, so a different name must be set after
    // this call.
    m_strProfileName = m_strAppName;
}

void CWinApp::SetRegistryKey(UINT nIDRegistryKey) { SetRegistryKey(AfxLoadString(nIDRegistryKey).c_str()); }

std::vector<std::string> CWinApp::GetCommandLineArgs() const
{
    std::vector<std::string> args;
    // The first entry is the program name. __argv can be null in a program started through a wide
    // entry point, which gives an empty list.
    for (int i = 1; __argv && i < __argc; ++i)
        args.emplace_back(__argv[i] ? __argv[i] : "");
    return args;
}

void CWinApp::ParseCommandLine(CCommandLineInfo& rCmdInfo) { ParseCommandLine(rCmdInfo, GetCommandLineArgs()); }

void CWinApp::ParseCommandLine(CCommandLineInfo& rCmdInfo, const std::vector<std::string>& args)
{
    for (size_t i = 0; i < args.size(); ++i) {
        const char* param = args[i].c_str();
        bool flag = param[0] == '-' || param[0] == '/';
        // One prefix character is dropped: "-s" and "/s" arrive as "s" with flag true, "--s" as
        // "-s". An empty argument arrives as it is, without the flag.
        if (flag)
            ++param;
        rCmdInfo.ParseParam(param, flag, i + 1 == args.size());
    }
}

std::string CWinApp::GetSectionKeyPath(const char* lpszSection) const
{
    if (m_strRegistryKey.empty())
        return std::string();
    // Key K, profile name A and section S give Software\K\A\S; a null section leaves the path
    // ending in a backslash.
    return "Software\\" + m_strRegistryKey + "\\" + m_strProfileName + "\\" + (lpszSection ? lpszSection : "");
}

CRegKeyHandle CWinApp::GetSectionKey(const char* lpszSection, bool bCreate) const
{
    const std::string path = GetSectionKeyPath(lpszSection);
    if (path.empty())
        return CRegKeyHandle{};
    HKEY hKey = nullptr;
    // Creating also opens a key that exists already, so writers need not check first. Reading
    // opens without creating, so a lookup leaves no empty key behind.
    LONG rc = bCreate ? ::RegCreateKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                          KEY_READ | KEY_WRITE, nullptr, &hKey, nullptr)
                      : ::RegOpenKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &hKey);
    return CRegKeyHandle{rc == ERROR_SUCCESS ? hKey : nullptr};
}

UINT CWinApp::GetProfileInt(const char* lpszSection, const char* lpszEntry, int nDefault)
{
    CRegKeyHandle key = GetSectionKey(lpszSection, false);
    // A negative default survives the trip through UINT: -1 comes back as 4294967295 and turns
    // into -1 again when cast to int.
    if (!key.h)
        return static_cast<UINT>(nDefault);
    DWORD value = 0;
    if (!QueryRegistryDword(key.h, lpszEntry, value))
        return static_cast<UINT>(nDefault);
    return value;
}

BOOL CWinApp::WriteProfileInt(const char* lpszSection, const char* lpszEntry, int nValue)
{
    CRegKeyHandle key = GetSectionKey(lpszSection, true);
    if (!key.h)
        return FALSE;
    DWORD value = static_cast<DWORD>(nValue);
    return ::RegSetValueExA(key.h, lpszEntry, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value) ==
           ERROR_SUCCESS;
}

std::string CWinApp::GetProfileString(const char* lpszSection, const char* lpszEntry, const char* lpszDefault)
{
    std::string fallback = lpszDefault ? lpszDefault : "";
    CRegKeyHandle key = GetSectionKey(lpszSection, false);
    if (!key.h)
        return fallback;
    DWORD type = 0;
    DWORD size = 0;
    if (::RegQueryValueExA(key.h, lpszEntry, nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
        return fallback;
    // One spare zero byte: a stored text need not carry its terminator.
    std::vector<char> buffer(static_cast<size_t>(size) + 1, '\0');
    // size leaves out the spare byte, so the last zero stays in place. A value that grew since the
    // first call does not fit, and the default is returned.
    if (::RegQueryValueExA(key.h, lpszEntry, nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()), &size) !=
        ERROR_SUCCESS)
        return fallback;
    // The text ends at its first zero byte: a stored "abc" of 4 bytes gives 3 characters, and a
    // list of strings gives just its first.
    size_t n = ::strnlen(buffer.data(), std::min<size_t>(size, buffer.size() - 1));
    return std::string(buffer.data(), n);
}

BOOL CWinApp::WriteProfileString(const char* lpszSection, const char* lpszEntry, const char* lpszValue)
{
    CRegKeyHandle key = GetSectionKey(lpszSection, true);
    if (!key.h)
        return FALSE;
    // Null deletes the entry, and the result is FALSE when there was none.
    if (!lpszValue)
        return ::RegDeleteValueA(key.h, lpszEntry) == ERROR_SUCCESS;
    return ::RegSetValueExA(key.h, lpszEntry, 0, REG_SZ, reinterpret_cast<const BYTE*>(lpszValue),
                            static_cast<DWORD>(std::strlen(lpszValue) + 1)) == ERROR_SUCCESS;
}

std::string CWinApp::GetProfileStringUtf8(const char* lpszSection, const char* lpszEntry, const char* lpszDefault)
{
    std::string fallback = lpszDefault ? lpszDefault : "";
    CRegKeyHandle key = GetSectionKey(lpszSection, false);
    if (!key.h)
        return fallback;
    // The entry name is taken as UTF-8 too, so it must be converted before the lookup.
    const std::wstring name = WideFromUtf8(lpszEntry ? lpszEntry : "");
    DWORD type = 0;
    DWORD size = 0;
    if (::RegQueryValueExW(key.h, name.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
        return fallback;
    // A value of another kind is read as the narrow form reads it: its bytes
    // as text in the code page.
    if (type != REG_SZ && type != REG_EXPAND_SZ && type != REG_MULTI_SZ)
        return Utf8FromWide(WideFromAnsi(GetProfileString(lpszSection, lpszEntry, lpszDefault)));
    // One spare zero: a stored text need not carry its terminator, nor
    // have an even number of bytes.
    std::vector<wchar_t> buffer(static_cast<size_t>(size) / sizeof(wchar_t) + 2, L'\0');
    // The last unit is kept out of the capacity and stays zero. For 5 stored bytes the buffer has
    // 5 / 2 + 2 = 4 units and the call may fill 3 of them, 6 bytes.
    DWORD capacity = static_cast<DWORD>((buffer.size() - 1) * sizeof(wchar_t));
    if (::RegQueryValueExW(key.h, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()), &capacity) !=
        ERROR_SUCCESS)
        return fallback;
    // An odd last byte falls away in the division: 5 bytes count as 2 units.
    size_t units = std::min<size_t>(capacity / sizeof(wchar_t), buffer.size() - 1);
    return Utf8FromWide(std::wstring_view(buffer.data(), ::wcsnlen(buffer.data(), units)));
}

BOOL CWinApp::WriteProfileStringUtf8(const char* lpszSection, const char* lpszEntry, const char* lpszValue)
{
    CRegKeyHandle key = GetSectionKey(lpszSection, true);
    if (!key.h)
        return FALSE;
    const std::wstring name = WideFromUtf8(lpszEntry ? lpszEntry : "");
    if (!lpszValue)
        return ::RegDeleteValueW(key.h, name.c_str()) == ERROR_SUCCESS;
    const std::wstring text = WideFromUtf8(lpszValue);
    // The registry counts bytes, not characters: 3 units and the terminator make 8.
    return ::RegSetValueExW(key.h, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                            static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
}

bool CWinApp::GetProfileBinary(const char* lpszSection, const char* lpszEntry, std::vector<BYTE>& data, DWORD* pType)
{
    // Cleared first, so a failed read leaves no old bytes with the caller.
    data.clear();
    CRegKeyHandle key = GetSectionKey(lpszSection, false);
    if (!key.h)
        return false;
    DWORD type = 0;
    DWORD size = 0;
    if (::RegQueryValueExA(key.h, lpszEntry, nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
        return false;
    data.resize(size);
    if (::RegQueryValueExA(key.h, lpszEntry, nullptr, &type, data.data(), &size) != ERROR_SUCCESS) {
        data.clear();
        return false;
    }
    // The second call reports the bytes it copied, which are fewer if the value shrank in between.
    data.resize(size);
    if (pType)
        *pType = type;
    return true;
}

BOOL CWinApp::WriteProfileBinary(const char* lpszSection, const char* lpszEntry, const void* pData, UINT nBytes)
{
    CRegKeyHandle key = GetSectionKey(lpszSection, true);
    if (!key.h)
        return FALSE;
    return ::RegSetValueExA(key.h, lpszEntry, 0, REG_BINARY, static_cast<const BYTE*>(pData), nBytes) == ERROR_SUCCESS;
}

int AfxWinMain()
{
    CWinApp* app = AfxGetApp();
    if (!app)
        return -1;
    // ExitInstance runs on both paths: here after a refused start, otherwise at the end of Run.
    if (!app->InitInstance())
        return app->ExitInstance();
    return app->Run();
}
