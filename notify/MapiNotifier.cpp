/*
 * Compares the unread count with the one taken at connection, on a timer, and signals the first
 * rise. The timer procedure gets no object pointer, so it reaches the notifier through the global.
 */
#include "notify/MapiNotifier.h"

#include "notify/NotificationSink.h"

CMapiNotifier* g_pMapiNotifier = nullptr;

CMapiNotifier::CMapiNotifier(INotificationSink* pWnd) : CNotifier(pWnd), m_pMapi(std::make_unique<CMapiLibrary>())
{
    m_pMapi->Load();
    g_pMapiNotifier = this;
}

CMapiNotifier::~CMapiNotifier()
{
    m_pWnd->KillTimer(m_nPollTimer);
    m_pMapi->Logoff();
    if (g_pMapiNotifier == this)
        g_pMapiNotifier = nullptr;
}

bool CMapiNotifier::Connect()
{
    if (!m_pMapi->IsLoaded() || !m_pMapi->Logon())
        return false;
    m_nBaseUnread = m_pMapi->CountUnread();
    m_nPollTimer = m_pWnd->SetTimer(kPollTimer, kPollPeriod, &CMapiNotifier::MapiPollProc);
    return true;
}

void CALLBACK CMapiNotifier::MapiPollProc(HWND, UINT, UINT_PTR, DWORD)
{
    if (g_pMapiNotifier)
        g_pMapiNotifier->Poll();
}

void CMapiNotifier::Poll()
{
    // The starting count is never lowered: from 5, three read and three new make 5 again, and
    // nothing is signalled.
    if (m_pMapi->CountUnread() <= m_nBaseUnread)
        return;
    m_pWnd->StartMailBlink();
    m_pWnd->KillTimer(m_nPollTimer);
}
