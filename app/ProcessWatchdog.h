#pragma once
#include <windows.h>

#include <atomic>

#include "framework/ScopedHandle.h"

// A thread of its own that ends the process when the user-interface thread
// cannot: a preview whose host has gone while the clock's thread is busy, a
// full-screen saver that has stopped answering while the user wants the
// screen back. The thread ends by itself once the watched window is gone.
class CProcessWatchdog {
public:
    CProcessWatchdog() = default;
    CProcessWatchdog(const CProcessWatchdog&) = delete;
    CProcessWatchdog& operator=(const CProcessWatchdog&) = delete;
    // Stops the thread and waits for it.
    ~CProcessWatchdog();

    // Ends the process when the host has been gone for kHostGrace while the
    // preview window is still there (its own end did not come).
    void WatchPreview(HWND hHost, HWND hPreview);
    // Ends the process when the saver's window has not answered for
    // kInputGrace while input waits for it, or for kSilenceLimit at all.
    void WatchSaver(HWND hSaver);
    // The saver is going down on its own wish: hiding and destroying its
    // window may wait on the display, which is no hang, so only
    // kSilenceLimit ends the process from now on. Any thread may call it.
    void NoteClosing() { m_bClosing = true; }

    static constexpr DWORD kHostGrace = 300;       // ms
    static constexpr DWORD kInputGrace = 1000;     // ms
    static constexpr DWORD kSilenceLimit = 30000;  // ms
    static constexpr UINT kPreviewExitCode = 0;    // as when the host's destruction ends it
    static constexpr UINT kSaverExitCode = 1;

private:
    enum class Kind { Preview, Saver };
    void Start(Kind kind, HWND hWatched, HWND hHost);
    static DWORD WINAPI ThreadProc(LPVOID pParam);
    void WatchPreviewLoop();
    void WatchSaverLoop();
    // false when the watchdog is being stopped.
    bool Sleep(DWORD ms);
    // Sleep that also ends when input reaches the thread's queue.
    bool SleepOrInput(DWORD ms);

    Kind m_kind = Kind::Preview;
    HWND m_hWatched = nullptr;
    HWND m_hHost = nullptr;
    std::atomic<bool> m_bClosing{false};
    CKernelHandle m_stop;
    CKernelHandle m_thread;
};
