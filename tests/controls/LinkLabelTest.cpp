// The link label in a real window: its own font and colour through the
// reflected control colour, the hand cursor of the resources, and the shell
// reached (through the seam) only for a release inside the label.
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "ControlsFixture.h"
#include "controls/LinkLabel.h"
#include "framework/DC.h"
#include "res/resource.h"
#include "support/Canvas.h"
#include "support/CrispFont.h"
#include "support/Fakes.h"

namespace {

struct ShellCall {
    HWND hWnd;
    std::string verb, file;
    bool params, dir;
    INT show;
};
// This is global because RecordShell is installed as a plain function pointer and has no object to
// write to; SetUp empties it before each test.
std::vector<ShellCall> g_shell;

HINSTANCE RecordShell(HWND hWnd, LPCSTR verb, LPCSTR file, LPCSTR params, LPCSTR dir, INT show)
{
    // A null pointer becomes an empty string, since std::string can't be built from null. For
    // params and dir only their presence is kept.
    g_shell.push_back({hWnd, verb ? verb : "", file ? file : "", params != nullptr, dir != nullptr, show});
    return reinterpret_cast<HINSTANCE>(2);  // "file not found": ignored
}

const char* const kText = "Write to us";
const char* const kTarget = "mailto:clocks@brindlewick.example";

class LinkLabelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_shell.clear();
        Platform().ShellExecuteA = &RecordShell;
        // SS_NOTIFY is needed here: without it a static control answers hit tests as transparent,
        // and real mouse input would go to the parent instead of the label.
        HWND label =
            ::CreateWindowExA(0, "STATIC", kText, WS_CHILD | WS_VISIBLE | SS_NOTIFY, 10, 10, 150, 20, parent.m_hWnd,
                              reinterpret_cast<HMENU>(1016), ::GetModuleHandleA(nullptr), nullptr);
        ::SendMessageA(label, WM_SETFONT, reinterpret_cast<WPARAM>(static_cast<HFONT>(dialogFont)), FALSE);
        ASSERT_TRUE(link.SubclassWindow(label));
        link.SetUnderline(TRUE);
        link.SetTextColour(RGB(0, 0, 255));
        link.SetTarget(kTarget);
    }
    // Destroying the parent also destroys the label, and this happens while the link member is
    // still alive to handle the label's last messages.
    void TearDown() override { parent.DestroyWindow(); }

    ScopedPlatform seam;
    RecordingParent parent;
    CrispFont dialogFont{22, "Times New Roman"};  // the dialog's own, unlike the label's
    CLinkLabel link;
};

TEST(LinkCursor, ResourceIsAPointingHandOf32PixelsWithItsHotSpotAtTheOrigin)
{
    HCURSOR cursor = ::LoadCursorA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDC_LINK_CURSOR));
    ASSERT_NE(nullptr, cursor);
    ICONINFO info{};
    // GetIconInfo hands over new bitmaps that the caller must delete. With no colour bitmap, the
    // mask is the only one to free.
    ASSERT_TRUE(::GetIconInfo(cursor, &info));
    EXPECT_FALSE(info.fIcon);
    EXPECT_EQ(0u, info.xHotspot);
    EXPECT_EQ(0u, info.yHotspot);
    EXPECT_EQ(nullptr, info.hbmColor) << "a monochrome cursor";
    BITMAP bm{};
    ASSERT_TRUE(::GetObjectA(info.hbmMask, sizeof bm, &bm));
    EXPECT_EQ(32, bm.bmWidth);
    EXPECT_EQ(64, bm.bmHeight);  // AND and XOR masks
    EXPECT_EQ(1, bm.bmBitsPixel);
    ::DeleteObject(info.hbmMask);
}

TEST_F(LinkLabelTest, TextIsDrawnInTheLabelsUnderlinedFontAndColourNotTheDialogs)
{
    Canvas canvas(150, 20, RGB(9, 9, 9));
    ::SendMessageA(link.m_hWnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.dc()->m_hDC), PRF_CLIENT);

    LOGFONTA lf{};
    ::GetObjectA(::GetStockObject(DEFAULT_GUI_FONT), sizeof lf, &lf);
    // The expected font is the stock GUI font with just the underline added, so the pixel counts
    // below tell it from both the plain font and the dialog's Times New Roman.
    lf.lfUnderline = TRUE;
    HFONT expected = ::CreateFontIndirectA(&lf);
    int blue = canvas.Count(CRect(0, 0, 150, 20), RGB(0, 0, 255));
    EXPECT_GT(blue, 0);
    EXPECT_EQ(InkOfText(expected, kText), blue);
    EXPECT_NE(InkOfText(dialogFont, kText), blue);
    ::DeleteObject(expected);

    // Transparent text over the parent's own control-colour brush.
    EXPECT_EQ(::GetSysColor(COLOR_BTNFACE), canvas.At(149, 0));
    // The underline: one row of blue as wide as the text.
    CRect ink = canvas.BoundsOfOther(::GetSysColor(COLOR_BTNFACE));
    // Letters alone leave gaps in a row, so a bottom row that is blue across the full ink width
    // has to be the underline.
    EXPECT_EQ(ink.Width(), canvas.Count(CRect(ink.left, ink.bottom - 1, ink.right, ink.bottom), RGB(0, 0, 255)));
}

TEST_F(LinkLabelTest, ShowsTheHandCursorOfTheResources)
{
    // The arrow is set first, so the final check can't pass on a hand left from earlier.
    HCURSOR hand = ::LoadCursorA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDC_LINK_CURSOR));
    ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
    EXPECT_TRUE(::SendMessageA(link.m_hWnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(link.m_hWnd),
                               MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)));
    EXPECT_EQ(hand, ::GetCursor());
}

TEST_F(LinkLabelTest, AClickReleasedOnTheLabelOpensTheTargetOnce)
{
    RECT rc;
    ::GetWindowRect(link.m_hWnd, &rc);
    ClickAt(POINT{rc.left + 5, rc.top + 5});
    // The click is real input and arrives through the message queue, so messages have to be pumped
    // before g_shell can hold the call.
    PumpMessages(300, DialogLoop{}, [] { return !g_shell.empty(); });
    // This has to be a fatal check, because the lines below index element 0.
    ASSERT_EQ(1u, g_shell.size());
    EXPECT_EQ(nullptr, g_shell[0].hWnd);
    EXPECT_EQ("open", g_shell[0].verb);
    EXPECT_EQ(kTarget, g_shell[0].file);
    EXPECT_FALSE(g_shell[0].params);
    EXPECT_FALSE(g_shell[0].dir);
    EXPECT_EQ(SW_SHOWNORMAL, g_shell[0].show);
}

// The label is 150 by 20, so a release at 200,5 lies to its right and one at 5,25 lies below it,
// each outside on one axis only.
TEST_F(LinkLabelTest, AReleaseOutsideOrAnEmptyTargetOpensNothing)
{
    ::SendMessageA(link.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    ::SendMessageA(link.m_hWnd, WM_LBUTTONUP, 0, MAKELPARAM(200, 5));
    ::SendMessageA(link.m_hWnd, WM_LBUTTONUP, 0, MAKELPARAM(5, 25));
    EXPECT_TRUE(g_shell.empty());

    // Pressed on the label, released beside it: the release is not the label's.
    RECT rc;
    ::GetWindowRect(link.m_hWnd, &rc);
    MoveMouseTo(POINT{rc.left + 5, rc.top + 5});
    INPUT in{};
    in.type = INPUT_MOUSE;
    in.mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    ::SendInput(1, &in, sizeof in);
    // The press has to be handled while the pointer is still on the label, so messages are pumped
    // before the pointer moves away.
    PumpMessages(50, DialogLoop{});
    MoveMouseTo(POINT{rc.right + 40, rc.bottom + 30});
    in.mi.dwFlags = MOUSEEVENTF_LEFTUP;
    ::SendInput(1, &in, sizeof in);
    PumpMessages(100, DialogLoop{});
    EXPECT_TRUE(g_shell.empty());

    // The release at 5,5 is inside the label, which leaves the empty target as the only reason for
    // nothing to open.
    link.SetTarget("");
    ::SendMessageA(link.m_hWnd, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_TRUE(g_shell.empty());
}

}  // namespace
