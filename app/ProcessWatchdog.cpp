#include "app/ProcessWatchdog.h"

#include "app/InputSignal.h"

namespace {
constexpr DWORD kPreviewPoll = 100;  // ms
// The saver is asked no more often than this while input comes, and as
// often while it does not answer; where no input wakes the watchdog, the
// input is looked for as often.
constexpr DWORD kSaverPoll = 200;  // ms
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

bool CProcessWatchdog::SleepOrInput(DWORD ms)
{
    // QS_ALLINPUT holds raw input, which only systems with raw input know.
    DWORD r = ::MsgWaitForMultipleObjects(1, &m_stop.h, FALSE, ms, QS_ALLINPUT);
    if (r == WAIT_FAILED)
        return Sleep(ms);
    CInputSignal::Drain();
    return r != WAIT_OBJECT_0;
}

void CProcessWatchdog::WatchSaverLoop()
{
    // Input wakes the thread where the system can tell it; else it looks.
    CInputSignal signal;
    const bool signalled = signal.Start();
    DWORD lastAnswer = ::GetTickCount();
    DWORD lastAsk = lastAnswer;
    // Since the first ask the saver did not answer (while silent).
    DWORD silentSince = 0;
    bool silent = false;
    bool inputWaits = false;
    for (;;) {
        DWORD since = ::GetTickCount() - lastAsk;
        // Only a quiet wait ends on input: an ask already due comes anyway,
        // and a moving mouse would wake the thread at every report.
        const bool quiet = signalled && !silent && !inputWaits;
        const DWORD period = quiet ? kQuietAsk : kSaverPoll;
        const DWORD wait = since < period ? period - since : 0;
        if (!(quiet ? SleepOrInput(wait) : Sleep(wait)))
            return;
        DWORD input = 0;
        const bool inputSince = LastInputTick(input) && static_cast<LONG>(input - lastAnswer) > 0;
        DWORD now = ::GetTickCount();
        if (!inputSince && !silent && now - lastAsk < kQuietAsk)
            continue;
        // Input that comes faster is asked about once a period.
        inputWaits = inputSince && now - lastAsk < kSaverPoll;
        if (inputWaits)
            continue;
        lastAsk = now;
        DWORD_PTR result = 0;
        if (::SendMessageTimeoutA(m_hWatched, WM_NULL, 0, 0, SMTO_NORMAL, kSaverPoll, &result)) {
            lastAnswer = ::GetTickCount();
            silent = false;
            continue;
        }
        if (!::IsWindow(m_hWatched))
            return;
        if (!silent) {
            silent = true;
            silentSince = now;
        }
        // Read after the ask: the saver may have begun to close while it was
        // asked, and then it keeps its window busy without hanging.
        const bool hurried = inputSince && !m_bClosing;
        now = ::GetTickCount();
        if ((hurried && now - silentSince >= kInputGrace) || now - lastAnswer >= kSilenceLimit) {
            // The screen goes back to the system, which locks it if the user
            // asked for a password (the NT line checks it after the saver).
            BOOL scratch = FALSE;
            ::SystemParametersInfoA(SPI_SETSCREENSAVERRUNNING, FALSE, &scratch, 0);
            ::TerminateProcess(::GetCurrentProcess(), kSaverExitCode);
        }
    }
}
