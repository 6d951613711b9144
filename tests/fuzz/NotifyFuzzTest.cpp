// The notification sources in a real full-screen window, fed by the doubles
// with anything: Outlook events (new mail, reminders with any argument
// shapes, broken items, failing calls, the connection refused at any step,
// Outlook gone in the middle) and Simple MAPI results (logon results, find
// results, ids of any bytes, unterminated, repeated or cycling, failures at
// any point). Each case: no crash, no poll or event over its bound, the
// window drawn within its bound, no reference of the double left behind.

#include <windows.h>
// ...which the system headers below need first.
#include <olectl.h>

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <string>

#include "FakeOutlook.h"
#include "framework/ScopedSelect.h"
#include "fuzz/FuzzRandom.h"
#include "fuzz/FuzzRun.h"
#include "notify/MapiNotifier.h"
#include "notify/NotifierFactory.h"
#include "notify/OutlookIds.h"
#include "notify/SourceFixture.h"
#include "support/Canvas.h"
#include "support/ClockAccess.h"

using fake_outlook::Breaks;
using fake_outlook::CFakeOutlook;
using fake_outlook::Entry;
using fake_outlook::Kind;

namespace {

constexpr double kBoundMs = 1000.0;

// One string in twenty may have up to 69999 characters, the others have at most 39, and either may
// be empty.
std::wstring AnyWide(FuzzRandom& rng)
{
    const size_t n = rng.OneIn(20) ? rng.Below(70000) : rng.Below(40);
    std::wstring s(n, L'x');
    // The values run from 1 to 0xFFFE: no zero that would end the string early, but lone
    // surrogates do occur.
    for (auto& c : s)
        c = static_cast<wchar_t>(1 + rng.Below(0xFFFE));
    return s;
}

double AnyDate(FuzzRandom& rng)
{
    using L = std::numeric_limits<double>;
    // Half the dates are ordinary: a full hour at most three days before or after 10 May 2026, the
    // day the fake clock is set to in SetUp.
    if (rng.OneIn(2))
        return fake_outlook::Date(2026, 5, 10, static_cast<int>(rng.Below(24)), 0) + rng.Between(-3, 3);
    // The rest are extremes. NaN compares false with everything, so a check that only asks whether
    // a date is too small or too large lets it through.
    return rng.Pick<double>({0.0, -1.0, 1e300, -1e300, L::infinity(), -L::infinity(), L::quiet_NaN(), 2958465.9999,
                             -657434.5, 3e6, -7e5, L::denorm_min()});
}

Entry AnyEntry(FuzzRandom& rng)
{
    Entry e;
    e.kind = rng.Pick<Kind>({Kind::Appointment, Kind::Task, Kind::Mail, Kind::Contact});
    e.subject = AnyWide(rng);
    e.hasSubject = !rng.OneIn(6);
    e.when = AnyDate(rng);
    e.allDay = rng.OneIn(2);
    e.yearly = rng.OneIn(4);
    // Nothing is listed twice, so half the entries do not break.
    e.breaks = rng.Pick<Breaks>({Breaks::Nothing, Breaks::Nothing, Breaks::AtDate, Breaks::Everything});
    return e;
}

class NotifyFuzz : public SourceTest {
protected:
    void SetUp() override
    {
        SourceTest::SetUp();
        FakeClock::Install(1000, 2026, 5, 10, 12, 0, 0);
        // Taken before the test creates its own double, so that TearDown compares against what was
        // alive already and not against zero.
        m_nLiveBefore = CFakeOutlook::LiveObjects();
    }
    void TearDown() override
    {
        // By now the test body has dropped its window and its double, so a higher count means that
        // something still holds a reference.
        EXPECT_EQ(m_nLiveBefore, CFakeOutlook::LiveObjects()) << "objects of the double still referenced";
        SourceTest::TearDown();
    }

    // The whole window drawn as its paint draws it, within the bound.
    void DrawWithin(TestSaverWnd& w, const char* what)
    {
        // Only DrawClock is timed, inside the callback, so what DrawnClock does around it does not
        // count against the bound.
        DrawnClock(w, [&](CDC* pDC) {
            const double t0 = NowMs();
            w.DrawClock(pDC);
            NoteFrameMs(NowMs() - t0);
            EXPECT_LT(NowMs() - t0, kBoundMs) << what;
        });
    }

    // One random argument of a reminder event, owned by the caller's array.
    static void AnyArg(FuzzRandom& rng, VARIANT& v, IDispatch* item, IDispatch** ref)
    {
        ::VariantInit(&v);
        // Numbers 0 to 6 have a case each; 7 and 8 both fall to the default, which therefore comes
        // up twice as often as any other shape.
        switch (rng.Below(9)) {
            case 0: break;  // VT_EMPTY
            case 1:
                V_VT(&v) = VT_I4;
                V_I4(&v) = static_cast<LONG>(rng.Next32());
                break;
            case 2:
                V_VT(&v) = VT_BSTR;
                // The string belongs to the VARIANT, and the caller frees it with VariantClear.
                V_BSTR(&v) = ::SysAllocString(AnyWide(rng).c_str());
                break;
            case 3:
                V_VT(&v) = VT_DISPATCH;
                V_DISPATCH(&v) = nullptr;
                break;
            case 4:
                V_VT(&v) = VT_DISPATCH | VT_BYREF;
                // Either no reference at all, or a reference to the caller's pointer. That pointer
                // must live until the event has been fired.
                V_DISPATCHREF(&v) = rng.OneIn(2) ? nullptr : ref;
                break;
            case 5:
                V_VT(&v) = VT_VARIANT | VT_BYREF;
                V_VARIANTREF(&v) = nullptr;
                break;
            case 6:
                V_VT(&v) = static_cast<VARTYPE>(rng.Below(0x10000)) & ~VT_BYREF & ~VT_ARRAY;
                V_I4(&v) = 7;
                break;
            default:
                // No object where one is expected, as IDispatch or IUnknown.
                V_VT(&v) = rng.OneIn(2) ? VT_DISPATCH : VT_UNKNOWN;
                // V_DISPATCH and V_UNKNOWN share the same storage in the VARIANT, so one
                // assignment serves both types.
                V_DISPATCH(&v) = item;
                break;
        }
    }

    int m_nLiveBefore = 0;
};

}  // namespace

TEST_F(NotifyFuzz, AnyOutlookEventsAndBehaviour)
{
    const FuzzPlan plan = PlanFuzzRun(50);
    long connected = 0, events = 0, gone = 0;
    RunFuzzCases("outlook", plan, 20000, [&](std::uint64_t n) {
        const int partsBefore = testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
        SCOPED_TRACE("case " + std::to_string(n));
        FuzzRandom rng(plan.seed, n);
        auto outlook = std::make_unique<CFakeOutlook>();
        outlook->m_bContainer = !rng.OneIn(12);
        outlook->m_hrFind = rng.OneIn(12) ? E_FAIL : S_OK;
        outlook->m_hrAdvise = rng.OneIn(12) ? CONNECT_E_ADVISELIMIT : S_OK;
        outlook->m_bKeepSinks = rng.OneIn(8);
        outlook->m_bNoCalendar = rng.OneIn(8);
        // In a third of the cases one named call fails from the start, which can stop the
        // connection halfway or spoil the reading of an item later.
        if (rng.OneIn(3))
            outlook->m_failing = rng.Pick<const wchar_t*>(
                {L"GetNamespace", L"GetDefaultFolder", L"Items", L"Sort", L"IncludeRecurrences", L"Restrict",
                 L"GetNext", L"AllDayEvent", L"Subject", L"Start", L"DueDate", L"ReminderTime"});
        for (int i = static_cast<int>(rng.Below(6)); i > 0; --i)
            outlook->m_calendar.push_back(AnyEntry(rng));
        // The double is started before the window is created, so that CreateNotifier can find it.
        ASSERT_TRUE(outlook->Start());
        auto w = CreateSaver(CreateNotifier);
        ASSERT_TRUE(w);
        // Having no notifier is no failure, as the connection may have been refused. The case goes
        // on, and the window must still draw and the events must still do no harm.
        connected += w->Notifier() != nullptr;
        DrawWithin(*w, "the first frame");

        // Up to 11 events. They go on after Outlook has gone, so later ones also meet the double
        // in its stopped state.
        for (int i = static_cast<int>(rng.Below(12)); i > 0; --i) {
            const double t0 = NowMs();
            switch (rng.Below(6)) {
                case 0: outlook->FireNewMail(); break;
                case 1:
                case 2: outlook->FireReminder(AnyEntry(rng)); break;
                case 3: {
                    // A reminder whose arguments have any shape.
                    const UINT count = static_cast<UINT>(rng.Below(4));
                    VARIANT args[3];
                    // Stays null throughout, so the arguments that refer to it lead to no object.
                    IDispatch* item = nullptr;
                    for (UINT a = 0; a < count; ++a)
                        AnyArg(rng, args[a], item, &item);
                    DISPPARAMS params{count ? args : nullptr, nullptr, count, 0};
                    // The count stays as it was, so the event may announce up to three arguments
                    // and bring none.
                    if (rng.OneIn(6))
                        params.rgvarg = nullptr;
                    outlook->Fire(outlook::kDispidReminder, rng.OneIn(10) ? nullptr : &params);
                    // Clears args itself and not params.rgvarg, which may have been set to null
                    // above; the strings would leak otherwise.
                    for (UINT a = 0; a < count; ++a)
                        ::VariantClear(&args[a]);
                    break;
                }
                case 4: {
                    DISPPARAMS none{};
                    // A random event number, nearly always one that no handler knows, with no
                    // arguments.
                    outlook->Fire(static_cast<DISPID>(rng.Next32()), &none);
                    break;
                }
                default:
                    if (rng.OneIn(2)) {
                        // Outlook goes: out of the table, its sinks let go.
                        outlook->Stop();
                        outlook->ReleaseSinks();
                        ++gone;
                    } else {
                        // From here on reading a subject fails, in place of whatever call was
                        // failing before.
                        outlook->m_failing = L"Subject";
                    }
                    break;
            }
            ++events;
            EXPECT_LT(NowMs() - t0, kBoundMs) << "event";
            // Messages are pumped after the time was checked, so work done in answer to posted
            // messages is outside the event's bound.
            PumpMessages(rng.OneIn(4) ? 20 : 0);
        }
        DrawWithin(*w, "after the events");
        // The window goes before the double, so that the notifier can let go of its references
        // while the objects behind them still exist.
        w->DestroyWindow();
        w.reset();
        outlook.reset();
        if (testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count() > partsBefore)
            ADD_FAILURE() << "failing case: ZANTHIC_FUZZ_SEED=" << plan.seed << " ZANTHIC_FUZZ_CASE=" << n;
    });
    std::printf("fuzz-summary outlook: %llu cases, %ld connected, %ld events, %ld times gone mid-run\n",
                static_cast<unsigned long long>(plan.count), connected, events, gone);
}

TEST_F(NotifyFuzz, AnySimpleMapiResults)
{
    const FuzzPlan plan = PlanFuzzRun(100);
    long connected = 0, polls = 0, asked = 0;
    RunFuzzCases("simple mapi", plan, 20000, [&](std::uint64_t n) {
        const int partsBefore = testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
        SCOPED_TRACE("case " + std::to_string(n));
        FuzzRandom rng(plan.seed, n);
        // The number comes from this case's generator, so the results are repeated along with the
        // case.
        SetEnv("ZANTHIC_MAPI_FUZZ", std::to_string(rng.Next()));
        // Set in every case, to "-1" in three out of four, so that no value is left over from the
        // case before.
        SetEnv("ZANTHIC_MAPI_BREAK_AFTER", rng.OneIn(4) ? std::to_string(rng.Below(40)) : "-1");
        ::DeleteFileA(m_record.c_str());
        auto w = CreateSaver(CreateNotifier);
        ASSERT_TRUE(w);
        const bool mapi = g_pMapiNotifier != nullptr;
        // The record was deleted before the window was created, so a "logon" found here belongs to
        // this case.
        asked += TakeRecord().find("logon") != std::string::npos;
        connected += mapi;
        // Without a notifier the loop does not run, and the case only draws the window.
        for (int i = static_cast<int>(rng.Below(6)); mapi && i > 0; --i) {
            const double t0 = NowMs();
            // The timer procedure is called directly, so the polls follow each other without
            // waiting for the timer.
            CMapiNotifier::MapiPollProc(w->m_hWnd, WM_TIMER, CMapiNotifier::kPollTimer, 0);
            EXPECT_LT(NowMs() - t0, kBoundMs) << "poll " << i;
            ++polls;
        }
        DrawWithin(*w, "after the polls");
        w->DestroyWindow();
        w.reset();
        // A pointer left behind would also make the next case count as connected, since that is
        // read from the same global.
        EXPECT_EQ(nullptr, g_pMapiNotifier);
        if (testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count() > partsBefore)
            ADD_FAILURE() << "failing case: ZANTHIC_FUZZ_SEED=" << plan.seed << " ZANTHIC_FUZZ_CASE=" << n;
    });
    // Each case must have reached the logon, whether or not it succeeded: 100 cases need 100
    // records. Otherwise the run would have passed without testing the double.
    EXPECT_EQ(static_cast<long>(plan.count), asked) << "the double was not the library asked";
    std::printf("fuzz-summary simple mapi: %llu cases, %ld connected, %ld polls\n",
                static_cast<unsigned long long>(plan.count), connected, polls);
}
