// Stored settings as anything may have left them: every "Settings2" value
// absent or of any type, size and bytes. Each case loads the record, builds
// the face and draws frames; every few cases a real clock window loads the
// same values itself and paints. Saving what was loaded and loading it again
// gives the same record.

#include <windows.h>
// ...which the system headers below need first.
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "clock/ClockFace.h"
#include "clock/ReferenceDrawer.h"
#include "framework/DC.h"
#include "framework/ScopedSelect.h"
#include "framework/WinApp.h"
#include "fuzz/FuzzRandom.h"
#include "fuzz/FuzzRun.h"
#include "settings/ClockSettings.h"
#include "settings/SettingsTable.h"
#include "windows/ClockWnd.h"
#include "windows/GdiCanvas.h"

namespace {

constexpr char kCompany[] = "ZanthicSettingsFuzz";
constexpr char kProfile[] = "SettingsFuzz";
constexpr int kWidth = 800, kHeight = 600;
// A frame takes a few milliseconds at most; this only tells a hang from slowness.
constexpr double kFrameBoundMs = 1000.0;

// Spells out the key the application object uses for its profile. StoreCase writes there through
// the raw registry calls, because it needs to choose each value's type and exact length itself.
std::string SectionPath() { return std::string("Software\\") + kCompany + "\\" + kProfile + "\\" + kSettingsSection; }

// A value left at its defaults is absent: StoreCase writes nothing for it.
struct StoredValue {
    bool present = false;
    DWORD type = REG_NONE;
    std::vector<unsigned char> bytes;
};

// Copies the object's bytes unchanged, so the length is that of T: 4 for an int or a colour, 8 for
// a double. T has to be trivially copyable.
template <typename T>
std::vector<unsigned char> BytesOf(const T& v)
{
    std::vector<unsigned char> b(sizeof v);
    std::memcpy(b.data(), &v, sizeof v);
    return b;
}

// About a third of the results are arbitrary 32-bit patterns; the others come from the list, which
// includes both ends of the range.
std::vector<unsigned char> InterestingInt(FuzzRandom& rng)
{
    const std::int32_t v = rng.Pick<std::int32_t>(
        {0, 1, -1, 2, 15, 24, 60, 120, 121, INT_MIN, INT_MAX, INT_MIN + 1, 0x7FFF, -0x8000, 0xFFFF, 1000000, -1000000});
    return BytesOf(rng.OneIn(3) ? static_cast<std::int32_t>(rng.Next32()) : v);
}

std::vector<unsigned char> InterestingReal(FuzzRandom& rng)
{
    using L = std::numeric_limits<double>;
    const double v = rng.Pick<double>({0.0,
                                       -0.0,
                                       0.1,
                                       0.5,
                                       1.0,
                                       1.5,
                                       -1.0,
                                       2.0,
                                       100.0,
                                       -0.001,
                                       -0.003,
                                       0.003,
                                       1e-300,
                                       -1e-300,
                                       1e300,
                                       -1e300,
                                       DBL_MAX,
                                       -DBL_MAX,
                                       DBL_MIN,
                                       L::denorm_min(),
                                       L::infinity(),
                                       -L::infinity(),
                                       L::quiet_NaN(),
                                       -L::quiet_NaN(),
                                       L::signaling_NaN(),
                                       2147483648.0,
                                       -2147483649.0,
                                       9.3e18,
                                       -9.3e18});
    if (rng.OneIn(3)) {
        // The random pattern stays an integer until it is bytes. It never passes through a
        // floating-point register, which could turn a signalling NaN into a quiet one.
        std::uint64_t bits = rng.Next();
        return BytesOf(bits);
    }
    return BytesOf(v);
}

// A COLORREF holds red, green and blue in its low three bytes. Several listed values set the top
// byte too, and so do nearly all the random ones, since a stored colour need not have it clear.
std::vector<unsigned char> InterestingColour(FuzzRandom& rng)
{
    const std::uint32_t v =
        rng.Pick<std::uint32_t>({0, 255, 0x00FFFFFF, 0xFF000000, 0xFFFFFFFF, 0x01000000, 0x80808080, 0x10FF00FF});
    return BytesOf(rng.OneIn(2) ? rng.Next32() : v);
}

// A metric of the font: one the font chooser gives about half the time,
// otherwise an extreme or any 32-bit number (the record bounds them).
LONG FontMetric(FuzzRandom& rng, LONG lo, LONG hi)
{
    if (rng.OneIn(2))
        return static_cast<LONG>(rng.Between(lo, hi));
    // Half of what remains, a quarter overall, comes from this list, which steps just over several
    // round limits. INT_MIN is included because its negation does not fit in 32 bits.
    if (rng.OneIn(2))
        return rng.Pick<LONG>({0,     1,          -1,          2047,    2048,    2049,        -2048,
                               -2049, 3599,       3600,        3601,    -3600,   32767,       -32768,
                               65536, 1000000000, -1000000000, INT_MAX, INT_MIN, INT_MIN + 1, 0x40000000});
    return static_cast<LONG>(rng.Next32());
}

// A LOGFONT of any size, width, slant and weight; half the time the face is
// one of the system's. Every other byte is random.
void MakeFontMetrics(FuzzRandom& rng, std::vector<unsigned char>& bytes)
{
    // Bytes too few for a whole LOGFONTA stay random. The structure takes 60 bytes, so a stored
    // size of 59 is left alone while 60 and 61 get their metrics.
    if (bytes.size() < sizeof(LOGFONTA))
        return;
    LOGFONTA lf;
    // Copied out and back, because the vector's bytes are not a LOGFONTA object. Bytes beyond the
    // structure keep their random content.
    std::memcpy(&lf, bytes.data(), sizeof lf);
    lf.lfHeight = FontMetric(rng, -200, 0);
    // Width and both angles are zero at least half the time, so ordinary upright fonts are covered
    // as well as distorted ones.
    lf.lfWidth = rng.OneIn(2) ? 0 : FontMetric(rng, 0, 100);
    lf.lfEscapement = rng.OneIn(2) ? 0 : FontMetric(rng, -3600, 3600);
    lf.lfOrientation = rng.OneIn(2) ? 0 : FontMetric(rng, -3600, 3600);
    lf.lfWeight = rng.OneIn(2) ? static_cast<LONG>(100 * rng.Between(0, 9)) : FontMetric(rng, 0, 1000);
    // When no name is copied in, the face keeps its 32 random bytes, which may contain no
    // terminating zero at all.
    if (rng.OneIn(2))
        lstrcpynA(lf.lfFaceName,
                  rng.Pick<const char*>({"Arial", "Times New Roman", "Courier New", "Tahoma", "System", "Symbol",
                                         "Wingdings", "Marlett"}),
                  LF_FACESIZE);
    std::memcpy(bytes.data(), &lf, sizeof lf);
}

// One stored value for a row: its natural type and size about half the time,
// otherwise any type, size and bytes.
StoredValue MakeValue(FuzzRandom& rng, const SettingRow& row)
{
    StoredValue v;
    // About a quarter of the rows are absent, so loading also has to cope with gaps in the record.
    if (rng.OneIn(4))
        return v;
    v.present = true;
    const bool natural = rng.OneIn(2);
    // Real, Colour and Font rows keep this type; only the integer and text cases below change it.
    DWORD naturalType = REG_BINARY;
    switch (row.kind) {
        case SettingKind::Int:
        case SettingKind::Bool:
            naturalType = REG_DWORD;
            v.bytes = InterestingInt(rng);
            break;
        case SettingKind::Text: {
            naturalType = REG_SZ;
            // Lengths are usually below 300, but one text in fifty may reach 69999 bytes, past
            // what a 16-bit length could hold.
            const size_t n = rng.OneIn(50) ? rng.Below(70000) : rng.Below(300);
            std::string text = rng.OneIn(3) ? std::string(n, 'x') : rng.Text(n);
            v.bytes.assign(text.begin(), text.end());
            // The registry stores a REG_SZ exactly as given, with or without its final zero. Half
            // the texts lack it, so the loader meets strings that end only where the stored size
            // says.
            if (rng.OneIn(2))
                v.bytes.push_back(0);
            break;
        }
        case SettingKind::Real: v.bytes = InterestingReal(rng); break;
        case SettingKind::Colour: v.bytes = InterestingColour(rng); break;
        case SettingKind::Font: v.bytes = rng.Bytes(sizeof(LOGFONTA)); break;
    }
    v.type = naturalType;
    if (!natural) {
        // The list includes the natural types too, so a value can have the right type and only the
        // wrong size.
        v.type = rng.Pick<DWORD>({REG_NONE, REG_SZ, REG_EXPAND_SZ, REG_BINARY, REG_DWORD, REG_DWORD_BIG_ENDIAN,
                                  REG_LINK, REG_MULTI_SZ, REG_QWORD, REG_RESOURCE_LIST, 0x7FFFFFFF, 0xFFFFFFFF});
        const size_t size =
            rng.OneIn(40) ? 65536 + rng.Below(70000)
                          : rng.Pick<size_t>({0, 1, 2, 3, 4, 5, 7, 8, 9, 16, 59, 60, 61, 64, 255, 256, 1000, 4096});
        // The natural bytes remain as the beginning of the value. A real of 8 bytes given size 60
        // gets 52 random bytes after it; given size 3 it keeps its first three and gets no tail.
        std::vector<unsigned char> tail = rng.Bytes(size > v.bytes.size() ? size - v.bytes.size() : 0);
        v.bytes.resize(std::min(size, v.bytes.size()));
        v.bytes.insert(v.bytes.end(), tail.begin(), tail.end());
    }
    // Runs after the resizing, because it depends on the final length. A font stored under a wrong
    // type still gets its metrics if it is long enough.
    if (row.kind == SettingKind::Font)
        MakeFontMetrics(rng, v.bytes);
    return v;
}

// Clears the tree first, so an absent value is really absent and not left by an earlier case or by
// Save. Values are matched to rows by position alone, so they must have been made by walking
// SettingsTable in the same order.
void StoreCase(const std::vector<StoredValue>& values)
{
    ::RegDeleteTreeA(HKEY_CURRENT_USER, (std::string("Software\\") + kCompany).c_str());
    HKEY key = nullptr;
    ASSERT_EQ(
        ::RegCreateKeyExA(HKEY_CURRENT_USER, SectionPath().c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr),
        ERROR_SUCCESS);
    size_t i = 0;
    for (const SettingRow& row : SettingsTable()) {
        // The index advances for absent values too; skipping it would shift every later value onto
        // the wrong row.
        const StoredValue& v = values[i++];
        if (v.present)
            ::RegSetValueExA(key, row.name, 0, v.type, v.bytes.data(), static_cast<DWORD>(v.bytes.size()));
    }
    ::RegCloseKey(key);
}

// Field by field, the reals and the font by their bytes.
void ExpectSameRecord(const CClockSettings& a, const CClockSettings& b)
{
    // Walking the table means a new row is compared without a change here, but a new kind needs
    // its own case or it passes unchecked.
    for (const SettingRow& row : SettingsTable()) {
        SCOPED_TRACE(row.name);
        switch (row.kind) {
            case SettingKind::Int:
            case SettingKind::Bool:
                // The kind selects which member pointer type is requested, so a row's kind and
                // member have to agree.
                EXPECT_EQ(a.*std::get<int CClockSettings::*>(row.member),
                          b.*std::get<int CClockSettings::*>(row.member));
                break;
            case SettingKind::Text:
                EXPECT_EQ(a.*std::get<std::string CClockSettings::*>(row.member),
                          b.*std::get<std::string CClockSettings::*>(row.member));
                break;
            case SettingKind::Real: {
                const double x = a.*std::get<double CClockSettings::*>(row.member);
                const double y = b.*std::get<double CClockSettings::*>(row.member);
                // Comparing bytes lets a NaN match itself, which == never does, and tells 0.0 from
                // -0.0, which == treats as equal.
                EXPECT_EQ(std::memcmp(&x, &y, sizeof x), 0) << x << " vs " << y;
                break;
            }
            case SettingKind::Colour:
                EXPECT_EQ(a.*std::get<COLORREF CClockSettings::*>(row.member),
                          b.*std::get<COLORREF CClockSettings::*>(row.member));
                break;
            case SettingKind::Font: {
                LOGFONTA x{}, y{};
                EXPECT_EQ(a.m_pFont->GetLogFont(&x), static_cast<int>(sizeof x));
                EXPECT_EQ(b.m_pFont->GetLogFont(&y), static_cast<int>(sizeof y));
                // The whole structure is compared, including the bytes of the face name after its
                // terminating zero.
                EXPECT_EQ(std::memcmp(&x, &y, sizeof x), 0);
                break;
            }
        }
    }
}

class SettingsFuzz : public testing::Test {
protected:
    void SetUp() override
    {
        m_app.SetRegistryKey(kCompany);
        WNDCLASSA wc{};
        wc.lpfnWndProc = ::DefWindowProcA;
        wc.hInstance = ::GetModuleHandleA(nullptr);
        wc.lpszClassName = "SettingsFuzzHost";
        ::RegisterClassA(&wc);
        // The parent for the clock of PaintWindow, which is created as a child window of the same
        // size.
        m_host = ::CreateWindowExA(0, wc.lpszClassName, "host", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 400, 300,
                                   nullptr, nullptr, wc.hInstance, nullptr);
        ASSERT_TRUE(m_host);
        CDC screen;
        // A DC obtained from GetDC has to be returned with ReleaseDC, so the wrapper gives it up
        // through Detach before it goes out of scope.
        screen.Attach(::GetDC(nullptr));
        ASSERT_TRUE(m_canvas.CreateCompatibleDC(&screen));
        // Made from the screen and not from m_canvas: a new memory DC holds a monochrome bitmap of
        // one pixel, and a bitmap compatible with it would be monochrome as well.
        ASSERT_TRUE(m_bitmap.CreateCompatibleBitmap(&screen, kWidth, kHeight));
        ::ReleaseDC(nullptr, screen.Detach());
        m_bitmapSelection.Select(m_canvas, m_bitmap.GetSafeHandle());
    }
    void TearDown() override
    {
        // TearDown runs even when SetUp stopped at a failed assertion, so there may be no host
        // window.
        if (m_host)
            ::DestroyWindow(m_host);
        ::RegDeleteTreeA(HKEY_CURRENT_USER, (std::string("Software\\") + kCompany).c_str());
    }

    // Loads, builds the face and draws a few frames toward random points.
    void DrawLoaded(FuzzRandom& rng, CClockSettings& settings)
    {
        CScopedSelect font(m_canvas, settings.m_pFont->GetSafeHandle());
        m_canvas.SetBkMode(TRANSPARENT);
        m_canvas.SetTextColor(settings.m_crFace);
        auto face = std::make_unique<CClockFace>(settings);
        CGdiCanvas canvas(m_canvas);
        for (int frame = 0; frame < 4; ++frame) {
            face->GetTarget() =
                CPoint(static_cast<int>(rng.Between(-2000, 2000)), static_cast<int>(rng.Between(-2000, 2000)));
            const double t0 = NowMs();
            face->Draw(&canvas);
            RECT update{};
            reference::FaceUpdateRect(*face, &update);
            const double ms = NowMs() - t0;
            NoteFrameMs(ms);
            EXPECT_LT(ms, kFrameBoundMs) << "frame " << frame;
        }
    }

    // The clock window reads the stored values itself, then paints.
    void PaintWindow()
    {
        auto* clock = new CClockWnd;  // deletes itself with its window
        RECT rc{0, 0, 400, 300};
        ASSERT_TRUE(clock->Create(0, "Preview", WS_CHILD | WS_VISIBLE, rc, CWnd::FromHandle(m_host), 0));
        HWND h = clock->m_hWnd;
        for (int paint = 0; paint < 3; ++paint) {
            ::SendMessageA(h, WM_MOUSEMOVE, 0, MAKELPARAM(50 * paint, 40 * paint));
            ::SendMessageA(h, WM_TIMER, CClockWnd::kAnimationTimer, 0);
            // Only the paint is timed. UpdateWindow delivers WM_PAINT at once, and only if the
            // steps before it left something invalid.
            const double t0 = NowMs();
            ::UpdateWindow(h);
            NoteFrameMs(NowMs() - t0);
            EXPECT_LT(NowMs() - t0, kFrameBoundMs) << "paint " << paint;
        }
        ::DestroyWindow(h);
    }

    CWinApp m_app{kProfile};
    HWND m_host = nullptr;
    CDC m_canvas;
    CBitmap m_bitmap;
    // Declared after the canvas and the bitmap and therefore destroyed before them, so the
    // selection ends while both still exist.
    CScopedSelect m_bitmapSelection;
};

}  // namespace

TEST_F(SettingsFuzz, AnyStoredValuesLoadBuildAndDraw)
{
    const FuzzPlan plan = PlanFuzzRun(200);
    long windows = 0;
    RunFuzzCases("settings", plan, 20000, [&](std::uint64_t n) {
        // Taken before anything is stored. A failed assertion in StoreCase or PaintWindow returns
        // only from that helper and the case goes on, but the count still shows it at the end.
        const int partsBefore = testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
        FuzzRandom rng(plan.seed, n);
        // Kept for the whole case, because the trace prints them and the window pass stores them a
        // second time.
        std::vector<StoredValue> values;
        for (const SettingRow& row : SettingsTable())
            values.push_back(MakeValue(rng, row));
        StoreCase(values);
        SCOPED_TRACE("case " + std::to_string(n));
        const char* traceLevel = std::getenv("ZANTHIC_FUZZ_TRACE");
        const bool trace = traceLevel && std::atoi(traceLevel) >= 2;
        auto phase = [&](const char* what) {
            if (trace) {
                std::fprintf(stderr, "fuzz-phase %s\n", what);
                // Flushed at once, so that after a crash or a hang the last line printed names the
                // phase that was running.
                std::fflush(stderr);
            }
        };
        if (trace) {
            size_t i = 0;
            for (const SettingRow& row : SettingsTable()) {
                const StoredValue& v = values[i++];
                if (!v.present)
                    continue;
                std::fprintf(stderr, "fuzz-value %s type %lu size %zu", row.name, static_cast<unsigned long>(v.type),
                             v.bytes.size());
                // Only fonts have their bytes printed, at most the first 64, which covers the
                // whole structure of 60.
                for (size_t b = 0; row.kind == SettingKind::Font && b < v.bytes.size() && b < 64; ++b)
                    std::fprintf(stderr, "%s%02x", b ? "" : " ", v.bytes[b]);
                std::fprintf(stderr, "\n");
            }
        }
        phase("load");

        CClockSettings loaded;
        loaded.Load();
        LOGFONTA lf{};
        loaded.m_pFont->GetLogFont(&lf);
        // Built from the loaded record and not from the stored bytes, so a failure shows the
        // values the face was really given.
        SCOPED_TRACE("font height " + std::to_string(lf.lfHeight) + " width " + std::to_string(lf.lfWidth) +
                     " escapement " + std::to_string(lf.lfEscapement) + " orientation " +
                     std::to_string(lf.lfOrientation) + " weight " + std::to_string(lf.lfWeight) + " face [" +
                     std::string(lf.lfFaceName) + "] quality " + std::to_string(lf.lfQuality) + ", text of " +
                     std::to_string(loaded.m_strCustomText.size()) +
                     " (shown: " + std::to_string(loaded.m_bUseCustomText) + "), speeds " +
                     std::to_string(loaded.m_dTrackingSpeed) + " " + std::to_string(loaded.m_dRotationSpeed));
        phase("draw");
        // Wine 8 frees a block to the wrong heap in DrawTextA of SARA AM in a
        // Thai font, with no code of ours about (tests/RELIABILITY.md):
        // heap_check.sh excuses that warning in this case only.
        if (lf.lfCharSet == THAI_CHARSET && loaded.m_bUseCustomText &&
            loaded.m_strCustomText.find('\xD3') != std::string::npos) {
            std::fprintf(stderr, "fuzz-platform-warning wine-thai-sara-am\n");
            std::fflush(stderr);
        }
        DrawLoaded(rng, loaded);
        phase("save");

        // What the dialog would save from it loads back the same.
        loaded.Save();
        // A new object, so what matches afterwards was read from the registry and not left over
        // from the first load.
        CClockSettings again;
        again.Load();
        ExpectSameRecord(loaded, again);

        // The copy the dialog hands to its preview.
        CClockSettings copy;
        // A separate statement on purpose: written as an initialiser it would call the copy
        // constructor and leave the assignment operator untested.
        copy = again;
        ExpectSameRecord(again, copy);

        if (n % 10 == 0) {
            phase("window");
            // Save has replaced the raw values with the loaded ones. Storing them again gives the
            // window the same malformed input that the first load met.
            StoreCase(values);
            PaintWindow();
            ++windows;
        }
        if (testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count() > partsBefore)
            ADD_FAILURE() << "failing case: ZANTHIC_FUZZ_SEED=" << plan.seed << " ZANTHIC_FUZZ_CASE=" << n;
    });
    std::printf("fuzz-summary settings: %llu cases, %ld of them in a clock window\n",
                static_cast<unsigned long long>(plan.count), windows);
}
