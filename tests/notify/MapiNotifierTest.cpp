// The Simple MAPI source with the provider double (and Wine's own library)
// in a real full-screen window.
#include <algorithm>
#include <cstring>
#include <gmock/gmock.h>

#include "notify/MapiLibrary.h"
#include "notify/MapiNotifier.h"
#include "notify/NotifierFactory.h"
#include "notify/SourceAccess.h"
#include "notify/SourceFixture.h"

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

namespace {
const char kFirst[] = "find session 0 (null) first 0 4020 0\n";
std::string After(int n) { return "find session 0 (null) after " + std::to_string(n) + " 4020 0\n"; }
const char kLogon[] = "logon 0 (null) (null) 0 0\n";
const char kProbe[] = "attach\ndetach by FreeLibrary\n";

CMapiNotifier* MapiOf(TestSaverWnd& w) { return dynamic_cast<CMapiNotifier*>(w.Notifier()); }

bool HasTimer(TestSaverWnd& w, UINT_PTR id, UINT period)
{
    for (const TimerCall& c : w.m_calls)
        if (c.set && c.id == id && c.period == period)
            return true;
    return false;
}
}  // namespace

TEST_F(SourceTest, LibraryIsCompleteOrNotThereAtAll)
{
    {
        CMapiLibrary library;
        library.Load();
        CMapiLibrary::TestAccess lib(library);
        ASSERT_TRUE(lib.m_hModule);
        char path[MAX_PATH] = "";
        ::GetModuleFileNameA(lib.m_hModule, path, sizeof path);
        EXPECT_EQ(HostPath(FAKE_MAPI_DIR) + "\\MAPI32.DLL", std::string(path));
        EXPECT_TRUE(lib.MAPILogon && lib.MAPILogoff && lib.MAPISendMail && lib.MAPIResolveName && lib.MAPIFreeBuffer &&
                    lib.MAPIReadMail && lib.MAPIFindNext && lib.MAPIDeleteMail);
        EXPECT_EQ(0u, lib.m_hSession);
    }
    EXPECT_EQ(kProbe, TakeRecord());
    EXPECT_TRUE(CMapiLibrary::IsAvailable());
    EXPECT_EQ(kProbe, TakeRecord());
    EXPECT_FALSE(::GetModuleHandleA("MAPI32.DLL"));

    // Seven of the eight: loaded, found wanting, let go, nothing called.
    UseMapi(Mapi::SevenEntries);
    CMapiLibrary library;
    library.Load();
    CMapiLibrary::TestAccess lib(library);
    EXPECT_FALSE(lib.m_hModule);
    EXPECT_FALSE(lib.MAPILogon || lib.MAPILogoff || lib.MAPISendMail || lib.MAPIResolveName || lib.MAPIFreeBuffer ||
                 lib.MAPIReadMail || lib.MAPIFindNext || lib.MAPIDeleteMail);
    EXPECT_EQ(0, library.CountUnread());
    EXPECT_FALSE(CMapiLibrary::IsAvailable());
    EXPECT_EQ(std::string(kProbe) + kProbe, TakeRecord());
}

// The double as Simple MAPI documents it, so that a flag the product drops
// shows in its count: read messages come too without MAPI_UNREAD_ONLY, and
// without MAPI_LONG_MSGID its long ids are cut to 63 characters, which name
// no message, so the next find answers MAPI_E_INVALID_MESSAGE.
TEST_F(SourceTest, DoubleHonoursTheFindFlags)
{
    CMapiLibrary library;
    library.Load();
    CMapiLibrary::TestAccess lib(library);
    ASSERT_TRUE(lib.m_hModule);
    ASSERT_EQ(0u, lib.MAPILogon(0, nullptr, nullptr, 0, 0, &lib.m_hSession));
    SetUnread(3);
    SetEnv("ZANTHIC_MAPI_READ", "2");
    struct Case {
        ULONG flags;
        int found;
        ULONG end;
        size_t longest;
    } cases[] = {{0x4020, 3, 16, 511}, {0x4000, 5, 16, 511}, {0x0020, 1, 17, 63}, {0, 1, 17, 63}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "flags " << std::hex << c.flags);
        std::vector<char> id(CMapiLibrary::kMessageIdSize + 1, '\0'), seed(id.size(), '\0');
        int found = 0;
        size_t longest = 0;
        ULONG result = 0;
        while ((result = lib.MAPIFindNext(lib.m_hSession, 0, nullptr, found ? seed.data() : nullptr, c.flags, 0,
                                          id.data())) == 0 &&
               found < 100) {
            ++found;
            longest = std::max(longest, std::strlen(id.data()));
            seed.swap(id);
        }
        EXPECT_EQ(c.found, found);
        EXPECT_EQ(c.end, result);
        EXPECT_EQ(c.longest, longest);
    }
    char unknown[] = "no such message";
    char id[CMapiLibrary::kMessageIdSize] = "";
    EXPECT_EQ(17u, lib.MAPIFindNext(lib.m_hSession, 0, nullptr, unknown, 0x4020, 0, id));
    library.Logoff();
}

TEST_F(SourceTest, UnreadCountIsTheNumberOfFindsUpToTheFirstFailure)
{
    struct Case {
        long unread, read, failAfter, goneAt, count;
    } cases[] = {
        {0, 2, -1, -1, 0},
        {1, 2, -1, -1, 1},
        {3, 2, -1, -1, 3},
        {3, 0, -1, -1, 3},
        {0, 5, -1, -1, 0},
        {5, 2, 2, -1, 2},
        {5, 2, 0, -1, 0},
        // Deleted between two finds: its id names no message any more.
        {5, 2, -1, 2, 2},
    };
    CMapiLibrary library;
    library.Load();
    CMapiLibrary::TestAccess lib(library);
    ASSERT_TRUE(lib.m_hModule);
    ASSERT_EQ(0u, lib.MAPILogon(0, nullptr, nullptr, 0, 0, &lib.m_hSession));
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.unread << " unread, " << c.read << " read, failing after " << c.failAfter
                                        << ", gone at " << c.goneAt);
        SetUnread(c.unread);
        SetEnv("ZANTHIC_MAPI_READ", std::to_string(c.read));
        SetEnv("ZANTHIC_MAPI_FAIL_AFTER", std::to_string(c.failAfter));
        SetEnv("ZANTHIC_MAPI_GONE_AT", std::to_string(c.goneAt));
        TakeRecord();
        EXPECT_EQ(c.count, library.CountUnread());
        // No seed first, then each found id (whole, 511 characters) as the next seed.
        std::string expected = kFirst;
        for (int i = 1; i <= c.count; ++i)
            expected += i == c.goneAt ? "find session 0 (null) after unknown 4020 0\n" : After(i);
        EXPECT_EQ(expected, TakeRecord());
    }
    SetEnv("ZANTHIC_MAPI_GONE_AT", "-1");
    // A library that never moves past an id ends the count instead of the saver.
    SetUnread(1000000);
    SetEnv("ZANTHIC_MAPI_FAIL_AFTER", "-1");
    SetEnv("ZANTHIC_MAPI_STUCK_AT", "2");
    TakeRecord();
    EXPECT_EQ(2, library.CountUnread());
    EXPECT_EQ(std::string(kFirst) + After(1) + After(2), TakeRecord());
    SetEnv("ZANTHIC_MAPI_STUCK_AT", "");
    // Nor one whose ids run in a cycle (found by the fuzzer: the poll never
    // returned): the count stops at its bound.
    SetEnv("ZANTHIC_MAPI_CYCLE_AT", "3");
    EXPECT_EQ(CMapiLibrary::kMaxCounted, library.CountUnread());
    std::string record = TakeRecord();
    EXPECT_EQ(std::string(kFirst) + After(1) + After(2) + After(3) + After(2) + After(3),
              record.substr(0, std::strlen(kFirst) + 5 * After(1).size()));
    SetEnv("ZANTHIC_MAPI_CYCLE_AT", "");
    library.Logoff();
    EXPECT_EQ(0u, lib.m_hSession);
    EXPECT_EQ(0u, lib.m_nLastResult);
    EXPECT_EQ("logoff session 0 0 0\n", TakeRecord());
}

TEST_F(SourceTest, SimpleMapiIsChosenWithoutOutlookAndPollsOnTimerSix)
{
    SetUnread(3);
    auto w = CreateSaver(CreateNotifier);
    ASSERT_TRUE(w);
    CMapiNotifier* mapi = MapiOf(*w);
    ASSERT_TRUE(mapi);
    EXPECT_EQ(mapi, g_pMapiNotifier);
    EXPECT_EQ(3, CMapiNotifier::TestAccess::BaseUnread(*mapi));
    EXPECT_EQ(6u, CMapiNotifier::TestAccess::PollTimer(*mapi));
    EXPECT_NE(0u, CMapiNotifier::TestAccess::Library(*mapi).m_hSession);
    EXPECT_TRUE(HasTimer(*w, 6, 30000));
    EXPECT_TRUE(::GetDlgItem(w->m_hWnd, 0xFFFF));
    EXPECT_FALSE(mapi->HasCalendar());
    EXPECT_TRUE(w->Calendar().empty());
    // Probed and let go, then loaded for good: logged on without a dialog, counted.
    EXPECT_EQ(std::string(kProbe) + "attach\n" + kLogon + kFirst + After(1) + After(2) + After(3), TakeRecord());

    // The real timer on the window's handle runs the source's own procedure
    // (here with a shorter period than its 30 seconds).
    SetUnread(4);
    ASSERT_EQ(6u, ::SetTimer(w->m_hWnd, 6, 20, &CMapiNotifier::MapiPollProc));
    w->TakeCalls();
    PumpMessages(3000, [&] { return w->BlinkTimer() != 0; });
    EXPECT_THAT(w->TakeCalls(), ElementsAre(Set(5, 1000), Kill(6)));
    EXPECT_FALSE(::KillTimer(w->m_hWnd, 6));  // polling stopped for good

    w->DestroyWindow();
    EXPECT_FALSE(g_pMapiNotifier);
    std::string record = TakeRecord();
    EXPECT_THAT(record, HasSubstr("logoff session 0 0 0\ndetach by FreeLibrary\n"));
}

TEST_F(SourceTest, NewMailIsSignalledOnceAtTheFirstPollAboveTheStartingCount)
{
    struct Case {
        long start;
        std::vector<long> polls;
        int signalAt;  // the poll that signals, -1 for none
    } cases[] = {
        {3, {3, 3, 4}, 2},
        {3, {1, 2}, -1},  // two read, one new: still below the start
        {0, {1}, 0},
        {2, {2, 5, 9}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "start " << c.start << ", signal at " << c.signalAt);
        SetUnread(c.start);
        auto w = CreateSaver(CreateNotifier);
        ASSERT_TRUE(w);
        ASSERT_TRUE(MapiOf(*w));
        for (size_t i = 0; i < c.polls.size(); ++i) {
            SetUnread(c.polls[i]);
            w->TakeCalls();
            CMapiNotifier::MapiPollProc(w->m_hWnd, WM_TIMER, 6, 0);
            if (static_cast<int>(i) == c.signalAt) {
                EXPECT_THAT(w->TakeCalls(), ElementsAre(Set(5, 1000), Kill(6))) << "poll " << i;
                break;
            }
            EXPECT_TRUE(w->TakeCalls().empty()) << "poll " << i;
        }
        EXPECT_EQ(c.signalAt >= 0, w->BlinkTimer() != 0);
        // The stopped timer is killed once more with its id when the window goes.
        w->TakeCalls();
        w->DestroyWindow();
        std::vector<TimerCall> calls = w->TakeCalls();
        EXPECT_EQ(1, std::count(calls.begin(), calls.end(), Kill(6)));
        EXPECT_THAT(TakeRecord(), HasSubstr("logoff session 0 0 0\ndetach by FreeLibrary\n"));
    }
}

TEST_F(SourceTest, RefusedLogonLeavesNoSourceNoSessionNoTimer)
{
    // Failure, user abort (a provider that would need a dialog), not supported.
    for (long refusal : {3L, 1L, 26L}) {
        SCOPED_TRACE(refusal);
        SetEnv("ZANTHIC_MAPI_LOGON", std::to_string(refusal));
        auto w = CreateSaver(CreateNotifier);
        ASSERT_TRUE(w);
        EXPECT_FALSE(w->Notifier());
        EXPECT_FALSE(g_pMapiNotifier);
        EXPECT_FALSE(::GetDlgItem(w->m_hWnd, 0xFFFF));
        EXPECT_FALSE(HasTimer(*w, 6, 30000));
        EXPECT_FALSE(::KillTimer(w->m_hWnd, 6));
        // The handle the provider wrote on refusal is never used: no count, no logoff.
        EXPECT_EQ(std::string(kProbe) + "attach\n" + kLogon + "detach by FreeLibrary\n", TakeRecord());
        w->DestroyWindow();
    }
}

TEST_F(SourceTest, SevenOfEightEntryPointsMeansNoSource)
{
    UseMapi(Mapi::SevenEntries);
    auto w = CreateSaver(CreateNotifier);
    ASSERT_TRUE(w);
    EXPECT_FALSE(w->Notifier());
    EXPECT_FALSE(::GetDlgItem(w->m_hWnd, 0xFFFF));
    EXPECT_EQ(kProbe, TakeRecord());  // never logged on
    w->DestroyWindow();
}

TEST_F(SourceTest, MailIconBlinksAfterTheSimpleMapiSignal)
{
    auto w = CreateSaver(CreateNotifier);
    ASSERT_TRUE(w);
    ASSERT_TRUE(MapiOf(*w));
    HICON rest = w->MailIcon().GetIcon();
    SetUnread(1);
    CMapiNotifier::MapiPollProc(w->m_hWnd, WM_TIMER, 6, 0);
    ASSERT_EQ(5u, w->BlinkTimer());
    // Icons 137, 136, 137 from the real one-second timer.
    std::vector<HICON> shown = WatchBlink(*w, 5000, 3);
    EXPECT_THAT(shown, ElementsAre(w->MailIconB(), w->MailIconA(), w->MailIconB()));
    EXPECT_NE(rest, w->MailIconA());
    w->DestroyWindow();
}
