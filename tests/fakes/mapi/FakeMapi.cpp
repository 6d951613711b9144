// A Simple MAPI provider with a mailbox the test sets through this
// process's environment, read at every call (so a count may change between
// polls):
//   ZANTHIC_MAPI_LOGON       MAPILogon's result (default 0, a session)
//   ZANTHIC_MAPI_UNREAD      unread messages (default 0)
//   ZANTHIC_MAPI_READ        read messages (default 2), in the mailbox between the unread ones
//   ZANTHIC_MAPI_FAIL_AFTER  MAPIFindNext fails after this many finds in one enumeration
//   ZANTHIC_MAPI_STUCK_AT    from this id on every find answers the same id again
//   ZANTHIC_MAPI_CYCLE_AT    after this id the one before it comes again, and so on in turn
//   ZANTHIC_MAPI_GONE_AT     this unread message is deleted once it has been found
//   ZANTHIC_MAPI_RECORD      a file each call appends one line to
//   ZANTHIC_MAPI_FUZZ        a seed: from the next logon on, results and ids are drawn
//                            from it (any code, ids of any bytes, unterminated ones,
//                            repeats and cycles of ids)
//   ZANTHIC_MAPI_BREAK_AFTER every call after this many fails (a provider gone bad)
// As Simple MAPI documents it, MAPIFindNext gives read messages too unless
// asked for MAPI_UNREAD_ONLY, and an id of more than 64 bytes only with
// MAPI_LONG_MSGID: this provider's ids fill the whole 512 bytes that long ids
// may take, so without the flag it writes the first 63 characters and their
// end, which name no message. A seed that names no message (any more) is
// answered with MAPI_E_INVALID_MESSAGE.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "tests/fakes/RecordLine.h"

namespace {
constexpr ULONG_PTR kSession = 0x5E55;
constexpr ULONG kFailure = 2;          // MAPI_E_FAILURE
constexpr ULONG kNoMessages = 16;      // MAPI_E_NO_MESSAGES
constexpr ULONG kInvalidMessage = 17;  // MAPI_E_INVALID_MESSAGE
constexpr ULONG kInvalidSession = 19;  // MAPI_E_INVALID_SESSION
constexpr ULONG kUnreadOnly = 0x20;    // MAPI_UNREAD_ONLY
constexpr ULONG kLongMsgId = 0x4000;   // MAPI_LONG_MSGID
constexpr size_t kIdSize = 512;
constexpr size_t kShortIdSize = 64;

long Setting(const char* name, long fallback)
{
    char text[32];
    DWORD n = ::GetEnvironmentVariableA(name, text, sizeof text);
    return n == 0 || n >= sizeof text ? fallback : std::strtol(text, nullptr, 10);
}

void Record(const char* line) { AppendRecordLine("ZANTHIC_MAPI_RECORD", line); }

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

// A message of the mailbox: unread ones are "msg-<n>", read ones
// "read-<n>"; n is 0 for none.
struct Message {
    bool read;
    long n;
};

// The mailbox's order: read-1, msg-1, read-2, msg-2, ... as far as each goes.
long Position(Message m) { return m.n == 0 ? 0 : 2 * m.n - (m.read ? 1 : 0); }

// The first message after the one given that the flags let through.
Message NextMessage(Message after, bool unreadOnly, long unread, long read)
{
    for (long q = Position(after) + 1;; ++q) {
        Message m{q % 2 == 1, (q + 1) / 2};
        if (m.n > unread && m.n > read)
            return {false, 0};
        if (m.n <= (m.read ? read : unread) && !(m.read && unreadOnly))
            return m;
    }
}

// The id padded with dots to 511 characters and its end, or its first 63
// characters when the caller's buffer holds only short ids.
void WriteId(LPSTR out, Message m, bool longIds)
{
    char whole[kIdSize];
    int len = std::snprintf(whole, kIdSize, "%s-%ld", m.read ? "read" : "msg", m.n);
    std::memset(whole + len, '.', kIdSize - 1 - len);
    whole[kIdSize - 1] = '\0';
    size_t size = longIds ? kIdSize : kShortIdSize;
    std::memcpy(out, whole, size - 1);
    out[size - 1] = '\0';
}

// The message a whole id names; n is 0 for anything else.
Message ReadId(LPCSTR id)
{
    if (!id || std::strlen(id) != kIdSize - 1)
        return {false, 0};
    bool read = std::strncmp(id, "read-", 5) == 0;
    if (!read && std::strncmp(id, "msg-", 4) != 0)
        return {false, 0};
    return {read, std::strtol(id + (read ? 5 : 4), nullptr, 10)};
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
    Message after = seed ? ReadId(seed) : Message{false, 0};
    long unread = Setting("ZANTHIC_MAPI_UNREAD", 0);
    long read = Setting("ZANTHIC_MAPI_READ", 2);
    bool known = after.n > 0 && after.n <= (after.read ? read : unread) &&
                 !(!after.read && after.n == Setting("ZANTHIC_MAPI_GONE_AT", -1));
    char seedText[32] = "first 0";
    if (seed && known)
        std::snprintf(seedText, sizeof seedText, "after %s%ld", after.read ? "read-" : "", after.n);
    else if (seed)
        std::snprintf(seedText, sizeof seedText, "after unknown");
    char line[256];
    std::snprintf(line, sizeof line, "find %s %llu %s %s %lx %lu\n", session == kSession ? "session" : "other",
                  static_cast<unsigned long long>(ui), Text(type), seedText, flags, reserved);
    // The fuzzed mailbox may be walked ten thousand times a poll: only its logons are written down.
    if (!s_fuzzing)
        Record(line);
    if (Broken())
        return kFailure;
    if (s_fuzzing)
        return FuzzedFind(seed, id);
    if (session != kSession)
        return kInvalidSession;
    if (seed && !known)
        return kInvalidMessage;
    Message next = NextMessage(after, (flags & kUnreadOnly) != 0, unread, read);
    long failAfter = Setting("ZANTHIC_MAPI_FAIL_AFTER", -1);
    if (failAfter >= 0 && next.n > failAfter)
        return kFailure;
    if (next.n == 0)
        return kNoMessages;
    if (!next.read) {
        long cycleAt = Setting("ZANTHIC_MAPI_CYCLE_AT", -1);
        if (cycleAt > 1 && seed && !after.read && after.n == cycleAt)
            next.n = cycleAt - 1;
        long stuckAt = Setting("ZANTHIC_MAPI_STUCK_AT", -1);
        if (stuckAt > 0 && next.n > stuckAt)
            next.n = stuckAt;
    }
    WriteId(id, next, (flags & kLongMsgId) != 0);
    return 0;
}

// Present so the library is complete; the saver never calls them.
extern "C" ULONG WINAPI MAPISendMail(ULONG_PTR, ULONG_PTR, void*, ULONG, ULONG) { return kFailure; }
extern "C" ULONG WINAPI MAPIResolveName(ULONG_PTR, ULONG_PTR, LPSTR, ULONG, ULONG, void**) { return kFailure; }
extern "C" ULONG WINAPI MAPIFreeBuffer(void*) { return 0; }
extern "C" ULONG WINAPI MAPIReadMail(ULONG_PTR, ULONG_PTR, LPSTR, ULONG, ULONG, void**) { return kFailure; }
extern "C" ULONG WINAPI MAPIDeleteMail(ULONG_PTR, ULONG_PTR, LPSTR, ULONG, ULONG) { return kFailure; }
