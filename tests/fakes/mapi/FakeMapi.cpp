// A Simple MAPI provider with a mailbox the test sets through this
// process's environment, read at every call (so a count may change between
// polls):
//   ZANTHIC_MAPI_LOGON       MAPILogon's result (default 0, a session)
//   ZANTHIC_MAPI_UNREAD      unread messages (default 0)
//   ZANTHIC_MAPI_FAIL_AFTER  MAPIFindNext fails after this many finds in one enumeration
//   ZANTHIC_MAPI_STUCK_AT    from this id on every find answers the same id again
//   ZANTHIC_MAPI_RECORD      a file each call appends one line to
// Message ids fill the whole 512-byte buffer that long ids may take.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
constexpr ULONG_PTR kSession = 0x5E55;
constexpr ULONG kFailure = 2;          // MAPI_E_FAILURE
constexpr ULONG kNoMessages = 16;      // MAPI_E_NO_MESSAGES
constexpr ULONG kInvalidSession = 19;  // MAPI_E_INVALID_SESSION
constexpr size_t kIdSize = 512;

long Setting(const char* name, long fallback)
{
    char text[32];
    DWORD n = ::GetEnvironmentVariableA(name, text, sizeof text);
    return n == 0 || n >= sizeof text ? fallback : std::strtol(text, nullptr, 10);
}

void Record(const char* line)
{
    char path[MAX_PATH];
    DWORD n = ::GetEnvironmentVariableA("ZANTHIC_MAPI_RECORD", path, sizeof path);
    if (n == 0 || n >= sizeof path)
        return;
    HANDLE h =
        ::CreateFileA(path, FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return;
    DWORD written = 0;
    ::WriteFile(h, line, static_cast<DWORD>(std::strlen(line)), &written, nullptr);
    ::CloseHandle(h);
}

const char* Text(LPCSTR s) { return s ? s : "(null)"; }

// "msg-<n>" padded with dots to 511 characters and its end.
void WriteId(LPSTR out, long n)
{
    int len = std::snprintf(out, kIdSize, "msg-%ld", n);
    std::memset(out + len, '.', kIdSize - 1 - len);
    out[kIdSize - 1] = '\0';
}

// The number of a whole id, 0 for anything else.
long ReadId(LPCSTR id)
{
    if (!id || std::strncmp(id, "msg-", 4) != 0 || std::strlen(id) != kIdSize - 1)
        return 0;
    return std::strtol(id + 4, nullptr, 10);
}
}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID reserved)
{
    if (reason == DLL_PROCESS_ATTACH)
        Record("attach\n");
    else if (reason == DLL_PROCESS_DETACH)
        Record(reserved ? "detach at exit\n" : "detach by FreeLibrary\n");
    return TRUE;
}

extern "C" ULONG WINAPI MAPILogon(ULONG_PTR ui, LPSTR profile, LPSTR password, ULONG flags, ULONG reserved,
                                  ULONG_PTR* session)
{
    char line[256];
    std::snprintf(line, sizeof line, "logon %llu %.32s %.32s %lx %lu\n", static_cast<unsigned long long>(ui),
                  Text(profile), Text(password), flags, reserved);
    Record(line);
    ULONG result = static_cast<ULONG>(Setting("ZANTHIC_MAPI_LOGON", 0));
    // A refusing provider still scribbles on the handle: the caller must not use it.
    if (session)
        *session = result == 0 ? kSession : 0xBAD;
    return result;
}

extern "C" ULONG WINAPI MAPILogoff(ULONG_PTR session, ULONG_PTR ui, ULONG flags, ULONG reserved)
{
    char line[128];
    std::snprintf(line, sizeof line, "logoff %s %llu %lx %lu\n", session == kSession ? "session" : "other",
                  static_cast<unsigned long long>(ui), flags, reserved);
    Record(line);
    return session == kSession ? 0 : kInvalidSession;
}

extern "C" ULONG WINAPI MAPIFindNext(ULONG_PTR session, ULONG_PTR ui, LPSTR type, LPSTR seed, ULONG flags,
                                     ULONG reserved, LPSTR id)
{
    long next = seed ? ReadId(seed) + 1 : 1;
    char line[256];
    std::snprintf(line, sizeof line, "find %s %llu %s %s%ld %lx %lu\n", session == kSession ? "session" : "other",
                  static_cast<unsigned long long>(ui), Text(type), seed ? "after " : "first ", seed ? next - 1 : 0L,
                  flags, reserved);
    Record(line);
    if (session != kSession)
        return kInvalidSession;
    if (seed && next == 1)
        return kFailure;  // not an id this provider gave out
    long failAfter = Setting("ZANTHIC_MAPI_FAIL_AFTER", -1);
    if (failAfter >= 0 && next > failAfter)
        return kFailure;
    if (next > Setting("ZANTHIC_MAPI_UNREAD", 0))
        return kNoMessages;
    long stuckAt = Setting("ZANTHIC_MAPI_STUCK_AT", -1);
    if (stuckAt > 0 && next > stuckAt)
        next = stuckAt;
    WriteId(id, next);
    return 0;
}

// Present so the library is complete; the saver never calls them.
extern "C" ULONG WINAPI MAPISendMail(ULONG_PTR, ULONG_PTR, void*, ULONG, ULONG) { return kFailure; }
extern "C" ULONG WINAPI MAPIResolveName(ULONG_PTR, ULONG_PTR, LPSTR, ULONG, ULONG, void**) { return kFailure; }
extern "C" ULONG WINAPI MAPIFreeBuffer(void*) { return 0; }
extern "C" ULONG WINAPI MAPIReadMail(ULONG_PTR, ULONG_PTR, LPSTR, ULONG, ULONG, void**) { return kFailure; }
extern "C" ULONG WINAPI MAPIDeleteMail(ULONG_PTR, ULONG_PTR, LPSTR, ULONG, ULONG) { return kFailure; }
