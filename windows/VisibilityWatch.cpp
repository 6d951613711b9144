#include "windows/VisibilityWatch.h"

#include <cstring>
#include <string>

#include "base/Platform.h"

const GUID CVisibilityWatch::kConsoleDisplayState = {
    0x6fe69556, 0x704a, 0x47a0, {0x8f, 0x24, 0xc2, 0x8d, 0x93, 0x6f, 0xda, 0x47}};
const GUID CVisibilityWatch::kMonitorPowerOn = {
    0x02731015, 0x4510, 0x4526, {0x99, 0xe6, 0xe5, 0xa1, 0x7e, 0xbd, 0x1a, 0xea}};

namespace {

using RegisterPowerFn = void*(WINAPI*)(HANDLE, const GUID*, DWORD);
using UnregisterPowerFn = BOOL(WINAPI*)(void*);
using RegisterSessionFn = BOOL(WINAPI*)(HWND, DWORD);
using UnregisterSessionFn = BOOL(WINAPI*)(HWND);

constexpr DWORD kNotifyWindowHandle = 0;  // DEVICE_NOTIFY_WINDOW_HANDLE
constexpr DWORD kNotifyThisSession = 0;   // NOTIFY_FOR_THIS_SESSION

// The notice a power setting change points to: the setting, the size of
// its value, and the value (a DWORD for the display states).
struct PowerSetting {
    GUID setting;
    DWORD cbData;
    DWORD value;
};

template <typename F>
F Entry(HMODULE h, const char* name)
{
    return h ? reinterpret_cast<F>(reinterpret_cast<void*>(::GetProcAddress(h, name))) : nullptr;
}

HMODULE User32() { return ::GetModuleHandleA("user32.dll"); }

}  // namespace

void CVisibilityWatch::Start(HWND hWnd)
{
    Stop();
    m_hWnd = hWnd;
    // Windows 8 and later tell the console's display state; Windows 7 only
    // the monitors' power. Both answer the same question.
    Register(kConsoleDisplayState, 0);
    Register(kMonitorPowerOn, 1);

    // From the system folder only: the search path is anyone's.
    char dir[MAX_PATH];
    UINT n = ::GetSystemDirectoryA(dir, sizeof dir);
    if (n == 0 || n >= sizeof dir)
        return;
    std::string path = std::string(dir) + "\\wtsapi32.dll";
    m_wts.h = ::LoadLibraryA(path.c_str());
    auto registerSession = Entry<RegisterSessionFn>(m_wts.h, "WTSRegisterSessionNotification");
    m_bSessionRegistered = registerSession && registerSession(hWnd, kNotifyThisSession);
}

void CVisibilityWatch::Register(const GUID& setting, int nSlot)
{
    if (auto registerPower = Entry<RegisterPowerFn>(User32(), "RegisterPowerSettingNotification"))
        m_hPower[nSlot] = registerPower(m_hWnd, &setting, kNotifyWindowHandle);
}

void CVisibilityWatch::Stop()
{
    if (m_bLooking && m_hWnd)
        ::KillTimer(m_hWnd, kSessionLookTimer);
    m_bLooking = false;
    m_bSessionShown = true;
    auto unregisterPower = Entry<UnregisterPowerFn>(User32(), "UnregisterPowerSettingNotification");
    for (void*& h : m_hPower) {
        if (h && unregisterPower)
            unregisterPower(h);
        h = nullptr;
    }
    if (m_bSessionRegistered) {
        if (auto unregisterSession = Entry<UnregisterSessionFn>(m_wts.h, "WTSUnRegisterSessionNotification"))
            unregisterSession(m_hWnd);
        m_bSessionRegistered = false;
    }
    if (m_wts.h) {
        ::FreeLibrary(m_wts.h);
        m_wts.h = nullptr;
    }
    m_hWnd = nullptr;
}

void CVisibilityWatch::AskSession()
{
    BOOL shown = TRUE;
    // Where the system cannot tell, no notice can be trusted either.
    m_bSessionShown = !Platform().SessionShown(&shown) || shown;
    if (!m_hWnd || m_bLooking == !m_bSessionShown)
        return;
    m_bLooking = !m_bSessionShown;
    if (m_bLooking)
        m_bLooking = ::SetTimer(m_hWnd, kSessionLookTimer, kSessionLookPeriod, nullptr) != 0;
    else
        ::KillTimer(m_hWnd, kSessionLookTimer);
}

bool CVisibilityWatch::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Whatever the notice says (lock, unlock, connect, disconnect), the
    // system's answer decides.
    if (message == kSessionChange || (message == WM_TIMER && wParam == kSessionLookTimer && m_bLooking)) {
        AskSession();
        return true;
    }
    if (message != WM_POWERBROADCAST || wParam != kPowerSettingChange)
        return false;
    // The notice is read without trusting its address: any program may send
    // this message, with any number in place of the pointer.
    PowerSetting notice{};
    SIZE_T got = 0;
    if (!lParam ||
        !::ReadProcessMemory(::GetCurrentProcess(), reinterpret_cast<const void*>(lParam), &notice, sizeof notice,
                             &got) ||
        got != sizeof notice)
        return true;
    const bool known = std::memcmp(&notice.setting, &kConsoleDisplayState, sizeof(GUID)) == 0 ||
                       std::memcmp(&notice.setting, &kMonitorPowerOn, sizeof(GUID)) == 0;
    if (known && notice.cbData >= sizeof(DWORD))
        m_bDisplayOn = notice.value != 0;  // dimmed still shows
    return true;
}
