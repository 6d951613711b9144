// Stored profiles at the record's bounds: fonts of the largest heights and
// widths turned to every angle, with long custom texts in several scripts.
// A real clock window over the virtual screen loads each itself and runs its
// frames toward points near and far (the rings sweeping the screen); every
// frame stays under 100 ms and the process under 150 MB, and a clock left
// alone under a tenth of a core.

#include <windows.h>
// ...which the system headers below need first.
#include <psapi.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>
#include <string>

#include "framework/Unicode.h"
#include "framework/WinApp.h"
#include "fuzz/FuzzRandom.h"
#include "fuzz/FuzzRun.h"
#include "settings/SettingsTable.h"
#include "windows/ClockWnd.h"

namespace {

// Each case and the teardown delete everything under this name in HKEY_CURRENT_USER, so nothing
// worth keeping may be stored there.
constexpr char kCompany[] = "ZanthicRotatedFuzz";
constexpr char kProfile[] = "RotatedFuzz";
constexpr double kFrameBoundMs = 100.0;
constexpr double kMemoryBoundMB = 150.0;
constexpr double kRestShareBound = 0.10;
constexpr int kFrames = 24;

// The peak working set never falls during the life of the process. Once one case passes the bound,
// each later check fails too, so the first failure names the case to look at.
double PeakMB()
{
    PROCESS_MEMORY_COUNTERS pmc{};
    pmc.cb = sizeof pmc;
    ::GetProcessMemoryInfo(::GetCurrentProcess(), &pmc, sizeof pmc);
    return static_cast<double>(pmc.PeakWorkingSetSize) / (1024.0 * 1024.0);
}

// Sums kernel and user time over all threads of the process, so the test's own work counts as well
// as the clock's.
double CpuMs()
{
    FILETIME created, exited, kernel, user;
    ::GetProcessTimes(::GetCurrentProcess(), &created, &exited, &kernel, &user);
    auto ms = [](const FILETIME& t) {
        // A FILETIME counts units of 100 ns in two 32-bit halves. Joined and divided by 10000 they
        // give milliseconds: 2500000 units are 250 ms.
        return static_cast<double>((static_cast<ULONGLONG>(t.dwHighDateTime) << 32) | t.dwLowDateTime) / 10000.0;
    };
    return ms(kernel) + ms(user);
}

// The sign matters to GDI for a height: negative asks for a character height, positive for a cell
// height that includes internal leading.
LONG Size(FuzzRandom& rng)
{
    const LONG v = rng.Pick<LONG>({2048, 2048, 2047, 2000, 1500, 1024});
    return rng.OneIn(2) ? -v : v;
}

// Angles are in tenths of a degree, so 450 is 45 degrees and 3599 is just short of a full turn.
// About a third come from the list, a sixth are arbitrary 32-bit numbers and half lie within one
// turn either way.
LONG Angle(FuzzRandom& rng)
{
    if (rng.OneIn(3))
        return rng.Pick<LONG>({450, 2121, -1483, 900, 1350, 1800, 2700, 3150, 3599, -450, 1});
    return rng.OneIn(4) ? static_cast<LONG>(rng.Next32()) : static_cast<LONG>(rng.Between(-3600, 3600));
}

// 85 to 128 characters of one script, or of several.
std::wstring LongText(FuzzRandom& rng, const char*& script)
{
    struct Block {
        const char* name;
        wchar_t first;
        unsigned count;
    };
    // A character is first plus a number below count, so Cyrillic ends at 0x0410 + 63 = 0x044F.
    // The highest block, Hangul, ends at 0xD6F7, below the surrogates, so every character is one
    // whole wchar_t and converts to UTF-8 by itself.
    static const Block kBlocks[] = {{"Cyrillic", 0x0410, 64},  {"CJK", 0x4E00, 20000},    {"ASCII", 0x21, 94},
                                    {"Greek", 0x0391, 25},     {"Hebrew", 0x05D0, 27},    {"Arabic", 0x0627, 26},
                                    {"Hangul", 0xAC00, 11000}, {"Devanagari", 0x0915, 37}};
    const bool mixed = rng.OneIn(4);
    const Block& one = kBlocks[rng.Below(std::size(kBlocks))];
    script = mixed ? "mixed" : one.name;
    const size_t n = static_cast<size_t>(rng.Between(85, 128));
    std::wstring text;
    for (size_t i = 0; i < n; ++i) {
        // A mixed text picks its block anew for each character, so right-to-left and left-to-right
        // scripts can alternate within one string.
        const Block& b = mixed ? kBlocks[rng.Below(std::size(kBlocks))] : one;
        text += static_cast<wchar_t>(b.first + rng.Below(b.count));
    }
    return text;
}

class RotatedBoundsFuzz : public testing::Test {
protected:
    void TearDown() override { ::RegDeleteTreeA(HKEY_CURRENT_USER, (std::string("Software\\") + kCompany).c_str()); }

    // Starts from an empty tree, because a case without custom text writes no CustomText and would
    // otherwise inherit the previous one. The returned text describes the case in failure
    // messages.
    std::string Store(FuzzRandom& rng)
    {
        ::RegDeleteTreeA(HKEY_CURRENT_USER, (std::string("Software\\") + kCompany).c_str());
        LOGFONTA lf{};
        lf.lfHeight = Size(rng);
        lf.lfWidth = rng.OneIn(4) ? 0 : Size(rng);
        lf.lfEscapement = Angle(rng);
        // Half the cases turn the glyphs with their baseline; the others draw a second angle, so
        // the two usually disagree.
        lf.lfOrientation = rng.OneIn(2) ? lf.lfEscapement : Angle(rng);
        lf.lfWeight = rng.Pick<LONG>({0, 400, 700, 1000});
        lf.lfItalic = rng.OneIn(4);
        lf.lfCharSet = rng.Pick<BYTE>({DEFAULT_CHARSET, ANSI_CHARSET, RUSSIAN_CHARSET, GB2312_CHARSET, 0});
        lstrcpynA(lf.lfFaceName,
                  rng.Pick<const char*>({"Arial", "Times New Roman", "Courier New", "Tahoma", "Symbol", "System",
                                         "Droid Sans Fallback", "DejaVu Sans", ""}),
                  LF_FACESIZE);
        m_app.WriteProfileBinary(kSettingsSection, "Font", &lf, sizeof lf);
        // Stays "date" when no custom text is stored; LongText replaces it with the name of the
        // script it chose.
        const char* script = "date";
        const bool custom = !rng.OneIn(8);
        if (custom) {
            std::wstring text = LongText(rng, script);
            m_app.WriteProfileStringUtf8(kSettingsSection, "CustomText", Utf8FromWide(text).c_str());
        }
        m_app.WriteProfileInt(kSettingsSection, "UseCustomText", custom);
        m_app.WriteProfileInt(kSettingsSection, "ForceLeftToRight", rng.OneIn(2));
        const double track = rng.Pick<double>({0.1, 0.3, 0.5, 1.0});
        const double turn = rng.Pick<double>({-0.001, -0.003, 0.0, 0.002});
        m_app.WriteProfileBinary(kSettingsSection, "TrackingSpeed", &track, sizeof track);
        m_app.WriteProfileBinary(kSettingsSection, "RotationSpeed", &turn, sizeof turn);
        return "height " + std::to_string(lf.lfHeight) + " width " + std::to_string(lf.lfWidth) + " escapement " +
               std::to_string(lf.lfEscapement) + " orientation " + std::to_string(lf.lfOrientation) + " face [" +
               lf.lfFaceName + "] text " + script;
    }

    // A point for the clock: on the screen, or where its rings or numerals
    // cross it, or far away.
    static LPARAM Point(FuzzRandom& rng, const RECT& screen)
    {
        const int w = screen.right - screen.left, h = screen.bottom - screen.top;
        // These start at 0 and not at screen.left, because WM_MOUSEMOVE carries client coordinates
        // and the clock window begins at the screen's corner.
        int x = static_cast<int>(rng.Between(0, w - 1)), y = static_cast<int>(rng.Between(0, h - 1));
        if (!rng.OneIn(3)) {
            const double angle = rng.Between(0, 359) * 3.14159265358979 / 180;
            // The full reach is 2048 * 2.4 = 4915.2 pixels from the centre. With the factor 0.5 it
            // is 2457.6, and the random shift then spreads it from about 958 to 3958.
            const double reach = 2048 * 2.4 * rng.Pick<double>({1.0, 1.5, 0.5, 0.75}) + rng.Between(-1500, 1500);
            x = static_cast<int>(w / 2 + std::cos(angle) * reach);
            y = static_cast<int>(h / 2 + std::sin(angle) * reach);
        }
        // The message packs each coordinate into 16 signed bits. Without the clamp a value such as
        // 40000 would wrap to -25536 and land on the opposite side.
        return MAKELPARAM(static_cast<short>(std::clamp(x, -32768, 32767)),
                          static_cast<short>(std::clamp(y, -32768, 32767)));
    }

    CWinApp m_app{kProfile};
};

}  // namespace

TEST_F(RotatedBoundsFuzz, EveryFrameAndTheProcessStayWithinTheirBounds)
{
    // Has to precede the first Store, so that the profile is written under the key that Store and
    // TearDown delete.
    m_app.SetRegistryKey(kCompany);
    const FuzzPlan plan = PlanFuzzRun(6);
    // The virtual screen can begin at negative coordinates when a monitor lies left of or above
    // the primary one. The system gives its width and height, so the far edges are added to the
    // origin.
    RECT screen{::GetSystemMetrics(SM_XVIRTUALSCREEN), ::GetSystemMetrics(SM_YVIRTUALSCREEN), 0, 0};
    screen.right = screen.left + ::GetSystemMetrics(SM_CXVIRTUALSCREEN);
    screen.bottom = screen.top + ::GetSystemMetrics(SM_CYVIRTUALSCREEN);
    double worstFrame = 0, worstShare = 0;
    long rests = 0;
    RunFuzzCases("rotated-bounds", plan, 20000, [&](std::uint64_t n) {
        // Seed and case number fix all the draws of a case, which is what makes it repeatable.
        // Adding or reordering a draw changes what an already noted seed and case produce.
        FuzzRandom rng(plan.seed, n);
        const std::string what = Store(rng);
        SCOPED_TRACE("case " + std::to_string(n) + ": " + what);
        const int partsBefore = testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();

        auto* clock = new CClockWnd;  // deletes itself with its window
        ASSERT_TRUE(
            clock->Create(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, "RotatedFuzz", WS_POPUP | WS_VISIBLE, screen, nullptr, 0));
        const HWND h = clock->m_hWnd;
        for (int frame = 0; frame < kFrames; ++frame) {
            // The target moves before frames 0, 6, 12 and 18, so the clock has six frames to
            // travel toward each point. The move itself is outside the timed span.
            if (frame % 6 == 0)
                ::SendMessageA(h, WM_MOUSEMOVE, 0, Point(rng, screen));
            // SendMessage and UpdateWindow call the window procedure directly, so the span covers
            // the whole drawing without a message loop. Frames 7, 15 and 23 also include a full
            // repaint.
            const double t0 = NowMs();
            ::SendMessageA(h, WM_TIMER, CClockWnd::kAnimationTimer, 0);
            // Every eighth a whole repaint, as after a display change.
            if (frame % 8 == 7) {
                ::InvalidateRect(h, nullptr, FALSE);
                ::UpdateWindow(h);
            }
            const double ms = NowMs() - t0;
            NoteFrameMs(ms);
            worstFrame = std::max(worstFrame, ms);
            EXPECT_LT(ms, kFrameBoundMs) << "frame " << frame;
        }
        // Left alone, its own timer drawing it.
        if (n % 3 == 0) {
            const double cpu0 = CpuMs(), t0 = NowMs();
            while (NowMs() - t0 < 1000) {
                MSG msg;
                // WM_TIMER reaches the window only through this queue, so the clock would stand
                // still if the messages were not dispatched.
                while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
                    ::DispatchMessageA(&msg);
                ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
            }
            // CPU time over elapsed time: 50 ms of work in 1000 ms is a share of 0.05. The wait of
            // up to 20 ms above keeps the loop from spinning, which would itself be measured as
            // load.
            const double share = (CpuMs() - cpu0) / (NowMs() - t0);
            worstShare = std::max(worstShare, share);
            ++rests;
        }
        ::DestroyWindow(h);
        EXPECT_LT(PeakMB(), kMemoryBoundMB);
        // Passing expectations add no part to the result, so a higher count means this case
        // failed, and its seed and number are printed once.
        if (testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count() > partsBefore)
            ADD_FAILURE() << "failing case: ZANTHIC_FUZZ_SEED=" << plan.seed << " ZANTHIC_FUZZ_CASE=" << n;
    });
    // The budget of glyphs drawn as outlines keeps a clock left alone within a tenth of a core.
    EXPECT_LT(worstShare, kRestShareBound);
    std::printf(
        "fuzz-summary rotated-bounds: %llu cases, %d frames each, worst frame %.1f ms, peak memory %.1f MB, "
        "at rest at most %.1f %% of a core over %ld rests\n",
        static_cast<unsigned long long>(plan.count), kFrames, worstFrame, PeakMB(), worstShare * 100, rests);
}
