// A Simple MAPI provider with a mailbox the test sets through this
// process's environment, read at every call (so a count may change between
// polls):
//   ZANTHIC_MAPI_LOGON       MAPILogon's result (default 0, a session)
//   ZANTHIC_MAPI_UNREAD      unread messages (default 0)
//   ZANTHIC_MAPI_FAIL_AFTER  MAPIFindNext fails after this many finds in one enumeration
//   ZANTHIC_MAPI_STUCK_AT    from this id on every find answers the same id again
//   ZANTHIC_MAPI_CYCLE_AT    after this id the one before it comes again, and so on in turn
//   ZANTHIC_MAPI_RECORD      a file each call appends one line to
//   ZANTHIC_MAPI_FUZZ        a seed: from the next logon on, results and ids are drawn
//                            from it (any code, ids of any bytes, unterminated ones,
//                            repeats and cycles of ids)
//   ZANTHIC_MAPI_BREAK_AFTER every call after this many fails (a provider gone bad)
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

// The fuzzing mode's generator (splitmix64), seeded at each logon.
unsigned long long s_fuzzState = 0;
bool s_fuzzing = false;
long s_calls = 0;
unsigned long long Draw()
{
    unsigned long long z = (s_fuzzState += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
bool OneIn(unsigned n) { return Draw() % n == 0; }
ULONG AnyResult()
{
    static const ULONG codes[] = {0, 1, 2, 3, 5, 16, 19, 26, 0x80004005, 0xFFFFFFFF};
    return OneIn(4) ? static_cast<ULONG>(Draw()) : codes[Draw() % (sizeof codes / sizeof codes[0])];
}
// The cycle the fuzzed mailbox may fall into: two ids answered in turn.
char s_cycle[2][kIdSize];
int s_cycleAt = -1;

// A provider that has gone bad answers every call with a failure.
bool Broken()
{
    ++s_calls;
    long after = Setting("ZANTHIC_MAPI_BREAK_AFTER", -1);
    return after >= 0 && s_calls > after;
}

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
    char seed[32];
    DWORD n = ::GetEnvironmentVariableA("ZANTHIC_MAPI_FUZZ", seed, sizeof seed);
    s_fuzzing = n > 0 && n < sizeof seed;
    s_cycleAt = -1;
    if (Broken()) {
        if (session)
            *session = 0xBAD;
        return kFailure;
    }
    if (s_fuzzing) {
        s_fuzzState = std::strtoull(seed, nullptr, 0);
        result = OneIn(4) ? AnyResult() : 0;
        // A session handle of any value, the double's own most of the time.
        if (session)
            *session = result == 0 && !OneIn(8) ? kSession : static_cast<ULONG_PTR>(Draw());
        return result;
    }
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
    if (Broken())
        return kFailure;
    if (s_fuzzing)
        return AnyResult();
    return session == kSession ? 0 : kInvalidSession;
}

namespace {
// One find of the fuzzed mailbox: mostly the next id (any bytes, often the
// whole buffer without its end), now and then a failure, the seed again, or
// the start of an endless cycle of two ids.
ULONG FuzzedFind(LPCSTR seed, LPSTR id)
{
    if (s_cycleAt >= 0) {
        std::memcpy(id, s_cycle[s_cycleAt], kIdSize);
        s_cycleAt ^= 1;
        return 0;
    }
    if (OneIn(12))
        return OneIn(2) ? kNoMessages : AnyResult();
    if (seed && OneIn(40)) {
        std::memcpy(id, seed, std::strlen(seed) + 1);
        return 0;
    }
    size_t len = OneIn(3) ? kIdSize : Draw() % kIdSize;
    for (size_t i = 0; i < len; ++i)
        id[i] = static_cast<char>(Draw() >> 56);
    if (len < kIdSize)
        id[len] = '\0';
    if (OneIn(60)) {
        for (int c = 0; c < 2; ++c) {
            std::snprintf(s_cycle[c], kIdSize, "cycle-%d", c);
        }
        std::memcpy(id, s_cycle[0], kIdSize);
        s_cycleAt = 1;
    }
    return OneIn(50) ? AnyResult() : 0;
}
}  // namespace

extern "C" ULONG WINAPI MAPIFindNext(ULONG_PTR session, ULONG_PTR ui, LPSTR type, LPSTR seed, ULONG flags,
                                     ULONG reserved, LPSTR id)
{
    long next = seed ? ReadId(seed) + 1 : 1;
    char line[256];
    std::snprintf(line, sizeof line, "find %s %llu %s %s%ld %lx %lu\n", session == kSession ? "session" : "other",
                  static_cast<unsigned long long>(ui), Text(type), seed ? "after " : "first ", seed ? next - 1 : 0L,
                  flags, reserved);
    // The fuzzed mailbox may be walked ten thousand times a poll: only its logons are written down.
    if (!s_fuzzing)
        Record(line);
    if (Broken())
        return kFailure;
    if (s_fuzzing)
        return FuzzedFind(seed, id);
    if (session != kSession)
        return kInvalidSession;
    if (seed && next == 1)
        return kFailure;  // not an id this provider gave out
    long failAfter = Setting("ZANTHIC_MAPI_FAIL_AFTER", -1);
    if (failAfter >= 0 && next > failAfter)
        return kFailure;
    if (next > Setting("ZANTHIC_MAPI_UNREAD", 0))
        return kNoMessages;
    long cycleAt = Setting("ZANTHIC_MAPI_CYCLE_AT", -1);
    if (cycleAt > 1 && seed && next - 1 == cycleAt)
        next = cycleAt - 1;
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
