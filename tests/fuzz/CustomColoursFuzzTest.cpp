// The palette's custom colours as anything may have left them: each of
// "CUSTOM_COLOR_0".."15" absent or of any type, size and bytes (and the
// section itself absent). Each case opens the real palette, paints it,
// chooses its custom box, answers the real colour dialog (cancel, OK, or a
// colour added first) and reads back what was saved: every value the dialog
// did not change is what was loaded, a 4-byte REG_DWORD kept, anything else
// white.

#include <windows.h>
// ...which the system headers below need first.
#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "controls/ColourPickerXP.h"
#include "controls/ColourPopupWnd.h"
#include "framework/WinApp.h"
#include "fuzz/FuzzRandom.h"
#include "fuzz/FuzzRun.h"

namespace {

// Each case, and TearDown, deletes the whole registry tree below this name, so it must stay a name
// under which nothing else keeps settings.
constexpr char kCompany[] = "ZanthicColoursFuzz";
constexpr char kProfile[] = "ColoursFuzz";
constexpr char kSection[] = "CustomColors";
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr double kPaintBoundMs = 1000.0;

std::string CompanyPath() { return std::string("Software\\") + kCompany; }
std::string SectionPath() { return CompanyPath() + "\\" + kProfile + "\\" + kSection; }
std::string ValueName(int i) { return "CUSTOM_COLOR_" + std::to_string(i); }

// The palette with its hot box in reach.
class FuzzPopup : public CColourPopupWnd {
public:
    using CColourPopupWnd::CColourPopupWnd;
    using CColourPopupWnd::m_nHotBox;
};

// The picker's stand-in: records the palette's last word.
UINT s_lastNotice = 0;
// Both notices carry a colour in wParam, so this is set on cancel as well, and the test can check
// that cancelling gives back the initial colour.
COLORREF s_lastColour = 0;
LRESULT CALLBACK PickerProc(HWND h, UINT m, WPARAM w, LPARAM l)
{
    if (m == CPN_SELENDOK || m == CPN_SELENDCANCEL) {
        s_lastNotice = m;
        s_lastColour = static_cast<COLORREF>(w);
    }
    return ::DefWindowProcA(h, m, w, l);
}

// How the test answers the colour dialog.
enum class Answer { Cancel, Ok, AddThenOk, AddThenCancel };
// The answer is kept in statics because a timer callback gets no pointer from its caller. The test
// sets all three before it opens the dialog.
Answer s_answer = Answer::Cancel;
COLORREF s_added = 0;
bool s_answered = false;

// Stops at the first visible window of class "#32770", the system's dialog class. A class name too
// long for the buffer is cut short, and then cannot compare equal.
BOOL CALLBACK FindVisibleDialog(HWND h, LPARAM found)
{
    char cls[16];
    ::GetClassNameA(h, cls, sizeof cls);
    if (std::strcmp(cls, "#32770") != 0 || !::IsWindowVisible(h))
        return TRUE;
    *reinterpret_cast<HWND*>(found) = h;
    return FALSE;
}

// Runs from the dialog's own message loop on every timer tick. Ticks that come before the dialog
// is visible do nothing, and the next tick looks again.
void CALLBACK AnswerDialog(HWND, UINT, UINT_PTR, DWORD)
{
    HWND dlg = nullptr;
    ::EnumThreadWindows(::GetCurrentThreadId(), &FindVisibleDialog, reinterpret_cast<LPARAM>(&dlg));
    if (!dlg || s_answered)
        return;
    // Set before the messages are sent, so that a tick arriving while they are handled does not
    // answer a second time.
    s_answered = true;
    // The fields are filled and button 712 is pressed with calls that return only when handled, so
    // the colour is added before the closing message below is even queued.
    if (s_answer == Answer::AddThenOk || s_answer == Answer::AddThenCancel) {
        ::SetDlgItemInt(dlg, 706, GetRValue(s_added), FALSE);
        ::SetDlgItemInt(dlg, 707, GetGValue(s_added), FALSE);
        ::SetDlgItemInt(dlg, 708, GetBValue(s_added), FALSE);
        ::SendMessageA(dlg, WM_COMMAND, 712, reinterpret_cast<LPARAM>(::GetDlgItem(dlg, 712)));
    }
    // The closing command is posted, not sent: the callback returns first, and the dialog closes
    // from its own loop.
    const int id = s_answer == Answer::Ok || s_answer == Answer::AddThenOk ? IDOK : IDCANCEL;
    ::PostMessageA(dlg, WM_COMMAND, id, reinterpret_cast<LPARAM>(::GetDlgItem(dlg, id)));
}

// An absent value differs from a present one with no bytes: the first is never written to the
// registry, the second is written with size 0.
struct StoredColour {
    bool present = false;
    DWORD type = REG_NONE;
    std::vector<unsigned char> bytes;
};

// One value in five is absent, two in five are REG_DWORD and two in five have another type. As a
// quarter of the REG_DWORDs get a wrong size, about three values in ten should load as a colour.
StoredColour MakeColour(FuzzRandom& rng)
{
    StoredColour v;
    if (rng.OneIn(5))
        return v;
    v.present = true;
    if (rng.OneIn(2)) {
        v.type = REG_DWORD;
        // Several of the picked values have bits set above the 24 of an RGB colour, to show
        // whether the top byte survives loading and saving.
        const std::uint32_t c =
            rng.OneIn(2)
                ? rng.Next32()
                : rng.Pick<std::uint32_t>({0, kWhite, 0xFF000000, 0xFFFFFFFF, 0x01FFFFFF, 0x80000000, RGB(1, 2, 3)});
        v.bytes.resize(4);
        std::memcpy(v.bytes.data(), &c, 4);
        // Shrinking keeps the leading bytes of the colour and growing appends 0xA5, so size 5 is
        // the whole colour and one byte more. Size 4 is left out because it would make the value
        // valid again.
        if (rng.OneIn(4))  // the right type with the wrong size
            v.bytes.resize(rng.Pick<size_t>({0, 1, 2, 3, 5, 8, 16}), 0xA5);
        return v;
    }
    v.type = rng.Pick<DWORD>({REG_NONE, REG_SZ, REG_EXPAND_SZ, REG_BINARY, REG_DWORD_BIG_ENDIAN, REG_LINK, REG_MULTI_SZ,
                              REG_QWORD, REG_RESOURCE_LIST, 0x7FFFFFFF, 0xFFFFFFFF});
    // One in forty is large, from 65536 to 135535 bytes. Size 4 is among the small ones, so that a
    // right size with a wrong type occurs too.
    const size_t size =
        rng.OneIn(40) ? 65536 + rng.Below(70000) : rng.Pick<size_t>({0, 1, 2, 3, 4, 5, 7, 8, 9, 16, 255, 256, 4096});
    v.bytes = rng.Bytes(size);
    return v;
}

// The colour the palette should load from a stored value.
COLORREF Expected(const StoredColour& v)
{
    if (!v.present || v.type != REG_DWORD || v.bytes.size() != 4)
        return kWhite;
    // The top byte is not masked off: a stored 0x01FFFFFF is expected back as 0x01FFFFFF, not as
    // white.
    DWORD c;
    std::memcpy(&c, v.bytes.data(), 4);
    return c;
}

class CustomColoursFuzz : public testing::Test {
protected:
    void SetUp() override
    {
        // Together with the profile name given to m_app, this must lead to the same key as
        // SectionPath(), which the test writes and reads directly.
        m_app.SetRegistryKey(kCompany);
        WNDCLASSA wc{};
        wc.lpfnWndProc = &PickerProc;
        wc.hInstance = ::GetModuleHandleA(nullptr);
        wc.lpszClassName = "ColoursFuzzPicker";
        ::RegisterClassA(&wc);
        // The registration is not checked by itself: it fails if the class already exists in this
        // process, and the window can then still be created from it.
        m_picker = ::CreateWindowExA(0, wc.lpszClassName, "picker", WS_POPUP | WS_VISIBLE, 100, 100, 60, 22, nullptr,
                                     nullptr, wc.hInstance, nullptr);
        ASSERT_TRUE(m_picker);
    }
    void TearDown() override
    {
        // TearDown also runs after a failed ASSERT in SetUp, when there may be no window.
        if (m_picker)
            ::DestroyWindow(m_picker);
        ::RegDeleteTreeA(HKEY_CURRENT_USER, CompanyPath().c_str());
    }

    CWinApp m_app{kProfile};
    HWND m_picker = nullptr;
};

}  // namespace

TEST_F(CustomColoursFuzz, AnyStoredCustomColoursLoadAndSave)
{
    const FuzzPlan plan = PlanFuzzRun(60);
    long added = 0, oks = 0;
    // A failed ASSERT inside this lambda returns from the lambda only: it ends the case, and the
    // run goes on with the next number.
    RunFuzzCases("custom colours", plan, 20000, [&](std::uint64_t n) {
        const int partsBefore = testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
        SCOPED_TRACE("case " + std::to_string(n));
        FuzzRandom rng(plan.seed, n);
        ::RegDeleteTreeA(HKEY_CURRENT_USER, CompanyPath().c_str());
        std::vector<StoredColour> stored(16);
        // In one case in ten the section is not created. All 16 entries then stay absent, so white
        // is expected for each.
        if (!rng.OneIn(10)) {
            HKEY key = nullptr;
            ASSERT_EQ(::RegCreateKeyExA(HKEY_CURRENT_USER, SectionPath().c_str(), 0, nullptr, 0, KEY_WRITE, nullptr,
                                        &key, nullptr),
                      ERROR_SUCCESS);
            for (int i = 0; i < 16; ++i) {
                stored[i] = MakeColour(rng);
                if (stored[i].present)
                    ::RegSetValueExA(key, ValueName(i).c_str(), 0, stored[i].type, stored[i].bytes.data(),
                                     static_cast<DWORD>(stored[i].bytes.size()));
            }
            ::RegCloseKey(key);
        }
        s_answer = rng.Pick<Answer>({Answer::Cancel, Answer::Ok, Answer::AddThenOk, Answer::AddThenCancel});
        s_added = RGB(rng.Below(256), rng.Below(256), rng.Below(256));
        s_answered = false;
        // Neither notice is 0, so a notice left from the case before cannot pass for this one's.
        s_lastNotice = 0;
        const COLORREF initial = rng.OneIn(4) ? rng.Next32() & 0x00FFFFFF : RGB(0x80, 0x40, 0x20);

        auto* popup = new FuzzPopup(initial, CWnd::FromHandle(m_picker), "Automatic", "More Colors...", kSection);
        ASSERT_TRUE(popup->Create(CPoint(static_cast<int>(rng.Between(-100, 1100)),
                                         static_cast<int>(rng.Between(-100, 800)))));  // owns itself from here
        // The handle is kept apart because the palette deletes itself when it closes. After the
        // choice only h may be used, not popup.
        HWND h = popup->m_hWnd;
        // RDW_UPDATENOW paints before the call returns, so the time taken covers the paint itself.
        const double t0 = NowMs();
        ::RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        NoteFrameMs(NowMs() - t0);
        EXPECT_LT(NowMs() - t0, kPaintBoundMs) << "paint";
        ::SendMessageA(h, WM_KEYDOWN, VK_LEFT, 0);  // from no box to the custom box
        ASSERT_EQ(CUSTOM_BOX, popup->m_nHotBox);
        // The timer must exist before the key is sent, since that call does not return until the
        // dialog has closed. It belongs to no window, so whichever loop runs on this thread
        // dispatches it.
        UINT_PTR timer = ::SetTimer(nullptr, 0, 10, &AnswerDialog);
        ::SendMessageA(h, WM_KEYDOWN, VK_RETURN, 0);  // runs the dialog's own loop
        ::KillTimer(nullptr, timer);
        EXPECT_TRUE(s_answered) << "the colour dialog did not open";
        EXPECT_FALSE(::IsWindow(h)) << "the palette outlived its choice";
        if (::IsWindow(h))
            ::DestroyWindow(h);

        const bool ok = s_answer == Answer::Ok || s_answer == Answer::AddThenOk;
        const bool add = s_answer == Answer::AddThenOk || s_answer == Answer::AddThenCancel;
        oks += ok;
        added += add;
        EXPECT_EQ(ok ? CPN_SELENDOK : CPN_SELENDCANCEL, s_lastNotice);
        // After a plain OK the colour is not checked, only the notice.
        if (s_answer == Answer::AddThenOk) {
            EXPECT_EQ(s_added, s_lastColour);
        } else if (!ok) {
            EXPECT_EQ(initial, s_lastColour);
        }

        // Saved back: all 16 as 4-byte REG_DWORD, the loaded colours but the
        // one the dialog may have added.
        HKEY key = nullptr;
        ASSERT_EQ(::RegOpenKeyExA(HKEY_CURRENT_USER, SectionPath().c_str(), 0, KEY_READ, &key), ERROR_SUCCESS);
        int changed = 0;
        for (int i = 0; i < 16; ++i) {
            // The size goes in as the room in the buffer and comes out as the size of the data, so
            // it is set anew for each value. A value over 8 bytes fails the call instead of being
            // cut.
            DWORD type = 0, size = 8, value[2] = {0, 0};
            const LONG r =
                ::RegQueryValueExA(key, ValueName(i).c_str(), nullptr, &type, reinterpret_cast<BYTE*>(value), &size);
            EXPECT_EQ(ERROR_SUCCESS, r) << ValueName(i);
            EXPECT_EQ(static_cast<DWORD>(REG_DWORD), type) << ValueName(i);
            EXPECT_EQ(4u, size) << ValueName(i);
            if (value[0] != Expected(stored[i])) {
                ++changed;
                EXPECT_TRUE(add && value[0] == s_added)
                    << ValueName(i) << ": " << std::hex << value[0] << " for " << Expected(stored[i]);
            }
        }
        ::RegCloseKey(key);
        // At most one, not exactly one: if the added colour equals the one it replaces, or nothing
        // was added, no difference is counted.
        EXPECT_LE(changed, 1);
        if (testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count() > partsBefore)
            ADD_FAILURE() << "failing case: ZANTHIC_FUZZ_SEED=" << plan.seed << " ZANTHIC_FUZZ_CASE=" << n;
    });
    std::printf("fuzz-summary custom colours: %llu cases, %ld answered OK, %ld with a colour added\n",
                static_cast<unsigned long long>(plan.count), oks, added);
}
