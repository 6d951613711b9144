#include "app/ProcessWatchdog.h"

namespace {
constexpr DWORD kPreviewPoll = 100;  // ms
constexpr DWORD kSaverPoll = 200;    // ms
// A saver with no input to answer is asked this seldom if it still runs:
// asking wakes its thread, which otherwise rests while nothing changes.
constexpr DWORD kQuietAsk = 5000;  // ms

using GetLastInputInfoFn = BOOL(WINAPI*)(PLASTINPUTINFO);

// The tick of the user's last input anywhere on the desktop, or false where
// the platform does not tell (the 9x line).
bool LastInputTick(DWORD& tick)
{
    static auto fn =
        reinterpret_cast<GetLastInputInfoFn>(::GetProcAddress(::GetModuleHandleA("user32.dll"), "GetLastInputInfo"));
    LASTINPUTINFO info{};
    info.cbSize = sizeof info;
    if (!fn || !fn(&info))
        return false;
    tick = info.dwTime;
    return true;
}
}  // namespace

CProcessWatchdog::~CProcessWatchdog()
{
    if (m_thread.h) {
        ::SetEvent(m_stop.h);
        ::WaitForSingleObject(m_thread.h, INFINITE);
    }
}

void CProcessWatchdog::WatchPreview(HWND hHost, HWND hPreview) { Start(Kind::Preview, hPreview, hHost); }

void CProcessWatchdog::WatchSaver(HWND hSaver) { Start(Kind::Saver, hSaver, nullptr); }

void CProcessWatchdog::Start(Kind kind, HWND hWatched, HWND hHost)
{
    if (m_thread.h || !hWatched)
        return;
    m_kind = kind;
    m_hWatched = hWatched;
    m_hHost = hHost;
    m_stop.h = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
    if (!m_stop.h)
        return;
    m_thread.h = ::CreateThread(nullptr, 0, &CProcessWatchdog::ThreadProc, this, 0, nullptr);
}

DWORD WINAPI CProcessWatchdog::ThreadProc(LPVOID pParam)
{
    auto* self = static_cast<CProcessWatchdog*>(pParam);
    if (self->m_kind == Kind::Preview)
        self->WatchPreviewLoop();
    else
        self->WatchSaverLoop();
    return 0;
}

bool CProcessWatchdog::Sleep(DWORD ms) { return ::WaitForSingleObject(m_stop.h, ms) == WAIT_TIMEOUT; }

void CProcessWatchdog::WatchPreviewLoop()
{
    DWORD goneSince = 0;
    bool gone = false;
    while (Sleep(kPreviewPoll)) {
        // The preview's own end came: nothing left to watch.
        if (!::IsWindow(m_hWatched))
            return;
        if (::IsWindow(m_hHost)) {
            gone = false;
            continue;
        }
        DWORD now = ::GetTickCount();
        if (!gone) {
            gone = true;
            goneSince = now;
        } else if (now - goneSince >= kHostGrace && ::IsWindow(m_hWatched)) {
            // Nothing to save or release that the system does not take back.
            ::TerminateProcess(::GetCurrentProcess(), kPreviewExitCode);
        }
    }
}

void CProcessWatchdog::WatchSaverLoop()
{
    DWORD lastAnswer = ::GetTickCount();
    while (Sleep(kSaverPoll)) {
        DWORD input = 0;
        // A saver that is closing may take its time: input no longer hurries it.
        bool inputSince = !m_bClosing && LastInputTick(input) && static_cast<LONG>(input - lastAnswer) > 0;
        if (!inputSince && ::GetTickCount() - lastAnswer < kQuietAsk)
            continue;
        DWORD_PTR result = 0;
        if (::SendMessageTimeoutA(m_hWatched, WM_NULL, 0, 0, SMTO_NORMAL, kSaverPoll, &result)) {
            lastAnswer = ::GetTickCount();
            continue;
        }
        if (!::IsWindow(m_hWatched))
            return;
        DWORD now = ::GetTickCount();
        DWORD silence = now - lastAnswer;
        if ((inputSince && silence >= kInputGrace) || silence >= kSilenceLimit) {
            // The screen goes back to the system, which locks it if the user
            // asked for a password (the NT line checks it after the saver).
            BOOL scratch = FALSE;
            ::SystemParametersInfoA(SPI_SETSCREENSAVERRUNNING, FALSE, &scratch, 0);
            ::TerminateProcess(::GetCurrentProcess(), kSaverExitCode);
        }
    }
}
