#include "notify/MapiLibrary.h"

#include <climits>
#include <cstring>
#include <vector>

namespace {
template <typename T>
T Entry(HMODULE hModule, const char* name)
{
    return reinterpret_cast<T>(::GetProcAddress(hModule, name));
}
}  // namespace

CMapiLibrary::~CMapiLibrary()
{
    Logoff();
    Unload();
}

void CMapiLibrary::Load()
{
    if (m_hModule)
        return;
    if (::SearchPathA(nullptr, "MAPI32.DLL", nullptr, 0, nullptr, nullptr) == 0)
        return;
    m_hModule = ::LoadLibraryA("MAPI32.DLL");
    if (!m_hModule)
        return;
    MAPILogon = Entry<LogonFn>(m_hModule, "MAPILogon");
    MAPILogoff = Entry<LogoffFn>(m_hModule, "MAPILogoff");
    MAPISendMail = Entry<FARPROC>(m_hModule, "MAPISendMail");
    MAPIResolveName = Entry<FARPROC>(m_hModule, "MAPIResolveName");
    MAPIFreeBuffer = Entry<FARPROC>(m_hModule, "MAPIFreeBuffer");
    MAPIReadMail = Entry<FARPROC>(m_hModule, "MAPIReadMail");
    MAPIFindNext = Entry<FindNextFn>(m_hModule, "MAPIFindNext");
    MAPIDeleteMail = Entry<FARPROC>(m_hModule, "MAPIDeleteMail");
    if (!MAPILogon || !MAPILogoff || !MAPISendMail || !MAPIResolveName || !MAPIFreeBuffer || !MAPIReadMail ||
        !MAPIFindNext || !MAPIDeleteMail)
        Unload();
}

bool CMapiLibrary::IsAvailable()
{
    CMapiLibrary probe;
    probe.Load();
    return probe.IsLoaded();
}

bool CMapiLibrary::Logon()
{
    if (!m_hModule)
        return false;
    Logoff();
    LHANDLE hSession = 0;
    m_nLastResult = MAPILogon(0, nullptr, nullptr, 0, 0, &hSession);
    if (m_nLastResult != 0)
        return false;
    m_hSession = hSession;
    return true;
}

LONG CMapiLibrary::CountUnread()
{
    if (!MAPIFindNext)
        return 0;
    // The last byte stays 0, so an id the library wrote without its end is
    // still a proper seed for the next call.
    std::vector<char> id(kMessageIdSize + 1, '\0');
    std::vector<char> seed(kMessageIdSize + 1, '\0');
    const ULONG flags = kUnreadOnly | kLongMsgId;
    LONG count = 0;
    ULONG result = MAPIFindNext(m_hSession, 0, nullptr, nullptr, flags, 0, id.data());
    // A library whose ids run in a cycle would never end it either: the count
    // stops at a bound no inbox of unread mail is expected to reach.
    while (result == 0 && count < kMaxCounted) {
        ++count;
        id[kMessageIdSize] = '\0';
        seed.swap(id);
        result = MAPIFindNext(m_hSession, 0, nullptr, seed.data(), flags, 0, id.data());
        // A library that answers with the seed again would never end the
        // enumeration, and the poll runs on the saver's only thread.
        id[kMessageIdSize] = '\0';
        if (result == 0 && std::strcmp(id.data(), seed.data()) == 0)
            break;
    }
    return count;
}

void CMapiLibrary::Logoff()
{
    if (m_hSession && MAPILogoff) {
        m_nLastResult = MAPILogoff(m_hSession, 0, 0, 0);
        m_hSession = 0;
    }
}

void CMapiLibrary::Unload()
{
    if (m_hModule)
        ::FreeLibrary(m_hModule);
    m_hModule = nullptr;
    MAPILogon = nullptr;
    MAPILogoff = nullptr;
    MAPISendMail = nullptr;
    MAPIResolveName = nullptr;
    MAPIFreeBuffer = nullptr;
    MAPIReadMail = nullptr;
    MAPIFindNext = nullptr;
    MAPIDeleteMail = nullptr;
}
