#pragma once
#include <windows.h>

#include <memory>

#include "notify/MapiLibrary.h"
#include "notify/Notifier.h"

// The Simple MAPI source: tells the window once that the number of unread
// messages has grown since the saver started. No reminders, no calendar.
class CMapiNotifier : public CNotifier {
public:
    static constexpr UINT_PTR kPollTimer = 6;
    static constexpr UINT kPollPeriod = 30000;

    explicit CMapiNotifier(INotificationSink* pWnd);
    // Stops polling (again, harmlessly, if already stopped) and logs off.
    ~CMapiNotifier() override;

    // Logs on without user interface, takes the starting count and starts
    // the poll timer; false when no session could be opened.
    bool Connect() override;

    // The poll timer's procedure: one count, and the signal at the first rise.
    static void CALLBACK MapiPollProc(HWND hWnd, UINT uMsg, UINT_PTR idEvent, DWORD dwTime);

    // The tests' one way in (defined by them): the library, the count and the timer.
    struct TestAccess;

private:
    void Poll();

    std::unique_ptr<CMapiLibrary> m_pMapi;
    LONG m_nBaseUnread = 0;
    UINT_PTR m_nPollTimer = 0;
};

// The live Simple MAPI source, for its timer procedure; null when none.
extern CMapiNotifier* g_pMapiNotifier;
