#pragma once
#include <windows.h>

// The system's Simple MAPI library, loaded at run time: its entry points,
// one session and the count of unread messages. Either the library and all
// eight entry points are there, or none of them is.
class CMapiLibrary {
public:
    // Simple MAPI's session handle (pointer-sized on 64-bit Windows).
    using LHANDLE = ULONG_PTR;
    using LogonFn = ULONG(WINAPI*)(ULONG_PTR ulUIParam, LPSTR lpszProfileName, LPSTR lpszPassword, ULONG flFlags,
                                   ULONG ulReserved, LHANDLE* lplhSession);
    using LogoffFn = ULONG(WINAPI*)(LHANDLE lhSession, ULONG_PTR ulUIParam, ULONG flFlags, ULONG ulReserved);
    using FindNextFn = ULONG(WINAPI*)(LHANDLE lhSession, ULONG_PTR ulUIParam, LPSTR lpszMessageType,
                                      LPSTR lpszSeedMessageID, ULONG flFlags, ULONG ulReserved, LPSTR lpszMessageID);

    static constexpr ULONG kUnreadOnly = 0x00000020;  // MAPI_UNREAD_ONLY
    static constexpr ULONG kLongMsgId = 0x00004000;   // MAPI_LONG_MSGID
    static constexpr DWORD kMessageIdSize = 512;      // what a long message id may take
    static constexpr LONG kMaxCounted = 10000;        // unread messages counted at most

    CMapiLibrary() = default;
    CMapiLibrary(const CMapiLibrary&) = delete;
    CMapiLibrary& operator=(const CMapiLibrary&) = delete;
    // Logs off and unloads.
    virtual ~CMapiLibrary();

    // Finds and loads "MAPI32.DLL"; success shows in IsLoaded.
    void Load();
    bool IsLoaded() const { return m_hModule != nullptr; }
    // Whether a complete library can be loaded now.
    static bool IsAvailable();
    // Closes any open session and opens one without user interface; false
    // (with the library's result kept) when none could be opened.
    bool Logon();
    // Unread messages in the open session (at most kMaxCounted).
    LONG CountUnread();
    // Closes the session if one is open, keeping the result.
    void Logoff();

    // The tests' one way in (defined by them): the session, the module and
    // the entry points.
    struct TestAccess;

private:
    void Unload();

    LHANDLE m_hSession = 0;
    ULONG m_nLastResult = 0;
    HMODULE m_hModule = nullptr;
    LogonFn MAPILogon = nullptr;
    LogoffFn MAPILogoff = nullptr;
    FARPROC MAPISendMail = nullptr;
    FARPROC MAPIResolveName = nullptr;
    FARPROC MAPIFreeBuffer = nullptr;
    FARPROC MAPIReadMail = nullptr;
    FindNextFn MAPIFindNext = nullptr;
    FARPROC MAPIDeleteMail = nullptr;
};
