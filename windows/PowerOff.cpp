#include "windows/PowerOff.h"

#include <reason.h>

#include "base/Platform.h"
#include "framework/ScopedHandle.h"
#include "framework/Wnd.h"

namespace {
constexpr int64_t kHour = 3600000;
}  // namespace

void CPowerOff::Start(int nHours)
{
    Stop();
    // Fewer than one hour cannot come from the dialog; powering off on such
    // a value would be an irreversible act on bad data, so none is planned.
    if (nHours < 1)
        return;
    m_nDue = static_cast<int64_t>(nHours) * kHour;
    m_nElapsed = 0;
    m_dwTick = Platform().GetTickCount();
    m_nTimer = m_owner.SetTimer(m_nTimerId, ClampTimerPeriod(m_nDue));
}

void CPowerOff::Stop()
{
    if (m_nTimer)
        m_owner.KillTimer(m_nTimer);
    m_nTimer = 0;
    m_nDue = 0;
}

void CPowerOff::OnTimer()
{
    if (!m_nTimer)
        return;
    // The deadline is kept on the tick count: anyone may post a timer
    // message, and a delay longer than one timer period runs in stretches,
    // but only the time that really passed counts. Each look adds the time
    // since the last one (unsigned, so the counter's wrap is harmless; the
    // timer looks at least every 24.8 days, well within one wrap).
    DWORD now = Platform().GetTickCount();
    m_nElapsed += static_cast<DWORD>(now - m_dwTick);
    m_dwTick = now;
    if (m_nElapsed < m_nDue) {
        m_owner.KillTimer(m_nTimer);
        m_nTimer = m_owner.SetTimer(m_nTimerId, ClampTimerPeriod(m_nDue - m_nElapsed));
        return;
    }
    PowerOffComputer();
    Stop();
}

void CPowerOff::PowerOffComputer()
{
    CKernelHandle token;
    if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &token.h)) {
        token.h = nullptr;
        return;
    }
    TOKEN_PRIVILEGES privileges{};
    privileges.PrivilegeCount = 1;
    if (!::LookupPrivilegeValueA(nullptr, "SeShutdownPrivilege", &privileges.Privileges[0].Luid))
        return;
    privileges.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
    // Success may still leave the privilege unassigned, which only the last error tells.
    if (!::AdjustTokenPrivileges(token.h, FALSE, &privileges, 0, nullptr, nullptr) || ::GetLastError() != ERROR_SUCCESS)
        return;
    Platform().ExitWindowsEx(EWX_POWEROFF, SHTDN_REASON_FLAG_PLANNED);
}
