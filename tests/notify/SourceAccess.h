#pragma once
// What the tests reach of the notification sources beyond their public surfaces.
#include "notify/MapiLibrary.h"
#include "notify/MapiNotifier.h"
#include "notify/OutlookEventSink.h"
#include "notify/OutlookNotifier.h"

// The library's session, module and entry points, by reference.
struct CMapiLibrary::TestAccess {
    explicit TestAccess(CMapiLibrary& lib)
        : m_hSession(lib.m_hSession),
          m_nLastResult(lib.m_nLastResult),
          m_hModule(lib.m_hModule),
          MAPILogon(lib.MAPILogon),
          MAPILogoff(lib.MAPILogoff),
          MAPISendMail(lib.MAPISendMail),
          MAPIResolveName(lib.MAPIResolveName),
          MAPIFreeBuffer(lib.MAPIFreeBuffer),
          MAPIReadMail(lib.MAPIReadMail),
          MAPIFindNext(lib.MAPIFindNext),
          MAPIDeleteMail(lib.MAPIDeleteMail)
    {
    }
    LHANDLE& m_hSession;
    ULONG& m_nLastResult;
    HMODULE& m_hModule;
    LogonFn& MAPILogon;
    LogoffFn& MAPILogoff;
    FARPROC& MAPISendMail;
    FARPROC& MAPIResolveName;
    FARPROC& MAPIFreeBuffer;
    FARPROC& MAPIReadMail;
    FindNextFn& MAPIFindNext;
    FARPROC& MAPIDeleteMail;
};

struct CMapiNotifier::TestAccess {
    // Dereferences m_pMapi, so the notifier must hold a library. The returned struct's references
    // are valid for as long as that library object lives.
    static CMapiLibrary::TestAccess Library(CMapiNotifier& n) { return CMapiLibrary::TestAccess(*n.m_pMapi); }
    static LONG BaseUnread(const CMapiNotifier& n) { return n.m_nBaseUnread; }
    static UINT_PTR PollTimer(const CMapiNotifier& n) { return n.m_nPollTimer; }
};
