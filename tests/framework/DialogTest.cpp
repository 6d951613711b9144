// The framework's modal dialog, data exchange and font chooser on a real
// template of the program (the settings dialog's, without its own class).

#include <windows.h>
// ...which the system headers below need first.
#include <commctrl.h>
#include <dlgs.h>

#include <cstring>
#include <gtest/gtest.h>
#include <string>

#include "framework/DataExchange.h"
#include "framework/Dialog.h"
#include "framework/Edit.h"
#include "framework/FontDialog.h"
#include "framework/WinApp.h"
#include "res/resource.h"
#include "support/DialogScript.h"
#include "support/WineSetting.h"

namespace {
// The dialogs here are top-level windows.
const bool s_bUnmanaged = RestartUnmanaged();

// Controls of template 105 used here: check box 1010, edit 1011 with its
// spin, edit 1028, OK (created disabled) and Cancel.
constexpr int kCheck = 1010, kNumber = 1011, kText = 1028;

// An edit that counts the keys offered to it before the dialog sees them.
class CountingEdit : public CEdit {
public:
    // An F2 is counted and goes no further; any other message gets FALSE and is left to the
    // dialog's own key handling, which the Return presses below depend on.
    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_F2) {
            ++m_nF2;
            return TRUE;  // consumed
        }
        return FALSE;
    }
    int m_nF2 = 0;
};

// A dialog with one control of each exchange kind: a check box, a checked number and a control
// bound to an object. The member values set here (TRUE and 42) are what the controls must show
// when it opens.
class ExchangeDlg : public CDialog {
public:
    explicit ExchangeDlg(CWnd* pParent = nullptr) : CDialog(IDD_SETTINGS, pParent) {}

    BOOL m_bCheck = TRUE;
    int m_nNumber = 42;
    CountingEdit m_edit;
    int m_nInits = 0;
    // Looks the control up at each call, so it works only while the dialog window exists.
    HWND Item(int id) const { return ::GetDlgItem(m_hWnd, id); }

protected:
    BOOL OnInitDialog() override
    {
        ++m_nInits;
        CDialog::OnInitDialog();
        // The comparison gives FALSE for OK alone, so the number and text edits become usable
        // while the default button stays disabled for the first Return press.
        for (int id : {IDOK, kNumber, kText})
            ::EnableWindow(Item(id), id != IDOK);
        // TRUE leaves the initial focus to the dialog manager.
        return TRUE;
    }
    // Runs in both directions, so the order counts: the check box and the number are already
    // stored when the range check can fail. With 121 typed in, m_bCheck and m_nNumber have changed
    // although the dialog stays open.
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Check(pDX, kCheck, m_bCheck);
        DDX_Text(pDX, kNumber, m_nNumber);
        // Has to follow the exchange of the same number: it tests the value just read, and a
        // failure must put the focus back on that edit.
        DDV_MinMaxInt(pDX, m_nNumber, 0, 120);
        DDX_Control(pDX, kText, m_edit);
    }
};

class DialogFramework : public ::testing::Test {
protected:
    // The template holds a spin control, whose window class must be registered before the dialog
    // can be created.
    static void SetUpTestSuite() { ::InitCommonControls(); }
    // Built afresh for each test; its name is the caption expected on the range message.
    CWinApp m_app{"Framework Dialog Test"};
};
}  // namespace

// The steps are queued before DoModal, which returns only when the dialog has ended, and they run
// while it is up. The path is a blocked Return, a Return that fails validation, then a click that
// succeeds.
TEST_F(DialogFramework, RunsModallyExchangesDataAndEndsWithTheButtons)
{
    ExchangeDlg dlg;
    DialogScript script;
    // Found in one step and used by later ones, so it lives outside the lambdas, which capture it
    // by reference.
    HWND box = nullptr;
    script.WaitFor("the dialog", [&] { return dlg.m_hWnd && ::IsWindowVisible(dlg.m_hWnd); });
    script.Do([&] {
        EXPECT_EQ(1, dlg.m_nInits);
        EXPECT_EQ(BST_CHECKED, ::SendMessageA(dlg.Item(kCheck), BM_GETCHECK, 0, 0));
        EXPECT_EQ("42", TextOf(dlg.Item(kNumber)));
        EXPECT_EQ(dlg.Item(kText), dlg.m_edit.m_hWnd);
        EXPECT_EQ(&dlg.m_edit, CWnd::FromHandlePermanent(dlg.Item(kText)));
        EXPECT_EQ(&dlg, CWnd::FromHandlePermanent(dlg.m_hWnd));
        // Keys reach the controls' PreTranslateMessage before the dialog's.
        PostKey(dlg.Item(kText), VK_F2);
        // Return with the default button disabled does nothing.
        PostKey(dlg.Item(kText), VK_RETURN);
    });
    // A Return that does nothing leaves no event to wait for, so the posted keys get a fixed time
    // to be handled first.
    script.Pause(200).Do([&] {
        EXPECT_EQ(1, dlg.m_edit.m_nF2);
        EXPECT_TRUE(::IsWindowVisible(dlg.m_hWnd));
        ::EnableWindow(dlg.Item(IDOK), TRUE);
        ::SendMessageA(dlg.Item(kCheck), BM_SETCHECK, BST_UNCHECKED, 0);
        ::SetWindowTextA(dlg.Item(kNumber), "121");
        PostKey(dlg.Item(kText), VK_RETURN);  // now OK
    });
    // The message box is recognised as a dialog owned by the one under test, and its handle is
    // kept for the next steps.
    script.WaitFor("the range message", [&] {
        box = FindOwnedDialog(dlg.m_hWnd);
        return box != nullptr;
    });
    script.Do([&] {
        EXPECT_EQ("Please enter an integer between 0 and 120.", MessageBoxText(box));
        EXPECT_EQ("Framework Dialog Test", TextOf(box));
        PostKey(::GetDlgItem(box, IDOK), VK_RETURN);
    });
    script.WaitFor("the message gone", [&] { return !::IsWindow(box); });
    script.Do([&] {
        // A failed validation keeps the dialog open; what was read before
        // it stays read.
        EXPECT_TRUE(::IsWindowVisible(dlg.m_hWnd));
        EXPECT_FALSE(dlg.m_bCheck);
        // The rejected value is not rolled back to 42.
        EXPECT_EQ(121, dlg.m_nNumber);
        EXPECT_EQ(dlg.Item(kNumber), ::GetFocus());
        ::SetWindowTextA(dlg.Item(kNumber), " 120 ");
        PostClick(dlg.Item(IDOK));
    });
    script.Start();
    EXPECT_EQ(IDOK, dlg.DoModal());
    script.Stop();
    // Catches a dialog that ended early and left steps of the script unrun.
    EXPECT_TRUE(script.Finished());
    // The spaces around the number were accepted, and the upper limit itself is in range.
    EXPECT_EQ(120, dlg.m_nNumber);
    EXPECT_EQ(nullptr, dlg.m_hWnd);
    // The edit object outlives its window, so it too must have let go of the handle.
    EXPECT_EQ(nullptr, dlg.m_edit.m_hWnd);
}

// Three cases of DoModal: a real owner, the desktop as parent, and a template that cannot be
// found.
TEST_F(DialogFramework, DisablesItsOwnerWhileItRunsAndCloseCancels)
{
    HWND owner = ::CreateWindowExA(0, "STATIC", "owner", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr,
                                   nullptr, nullptr);
    ASSERT_TRUE(owner);
    ExchangeDlg dlg(CWnd::FromHandle(owner));
    DialogScript script;
    script.WaitFor("the dialog", [&] { return dlg.m_hWnd && ::IsWindowVisible(dlg.m_hWnd); });
    script.Do([&] {
        EXPECT_EQ(owner, ::GetWindow(dlg.m_hWnd, GW_OWNER));
        // Checked from inside the modal loop, since the owner is enabled again by the time DoModal
        // returns.
        EXPECT_FALSE(::IsWindowEnabled(owner));
        // The close box: WM_CLOSE becomes Cancel.
        ::PostMessageA(dlg.m_hWnd, WM_SYSCOMMAND, SC_CLOSE, 0);
    });
    script.Start();
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
    script.Stop();
    EXPECT_TRUE(script.Finished());
    EXPECT_TRUE(::IsWindowEnabled(owner));
    ::DestroyWindow(owner);

    // The desktop as the parent: no owner, and the desktop stays enabled.
    ExchangeDlg top(CWnd::GetDesktopWindow());
    DialogScript again;
    again.WaitFor("the dialog", [&] { return top.m_hWnd && ::IsWindowVisible(top.m_hWnd); });
    again.Do([&] {
        EXPECT_EQ(nullptr, ::GetWindow(top.m_hWnd, GW_OWNER));
        EXPECT_TRUE(::IsWindowEnabled(::GetDesktopWindow()));
        // The number passed here comes back from DoModal unchanged; it need not be a button's id.
        top.EndDialog(7);
    });
    again.Start();
    EXPECT_EQ(7, top.DoModal());
    again.Stop();
    EXPECT_TRUE(::IsWindowEnabled(::GetDesktopWindow()));

    // A template the program does not have.
    class Missing : public CDialog {
    public:
        Missing() : CDialog(4242) {}
    } missing;
    // No window was ever made, so the result is -1 rather than a button id, and no script is
    // needed.
    EXPECT_EQ(-1, missing.DoModal());
}

TEST_F(DialogFramework, FontDialogReturnsTheChosenFont)
{
    LOGFONTA initial{};
    initial.lfHeight = -16;
    initial.lfCharSet = DEFAULT_CHARSET;
    std::strcpy(initial.lfFaceName, "Liberation Serif");
    CFontDialog dlg(&initial, CF_SCREENFONTS | CF_FORCEFONTEXIST, nullptr, nullptr);
    // The constructor adds CF_INITTOLOGFONTSTRUCT by itself because it was given a starting font.
    EXPECT_EQ(static_cast<DWORD>(CF_SCREENFONTS | CF_FORCEFONTEXIST | CF_INITTOLOGFONTSTRUCT), dlg.m_cf.Flags);
    DialogScript script;
    HWND chooser = nullptr;
    // The chooser was given no parent, so it is looked for as a dialog without an owner.
    script.WaitFor("the chooser", [&] { return (chooser = FindOwnedDialog(nullptr)) != nullptr; });
    script.Do([&] {
        // cmb3 is the size list. Selecting an entry by message sends no notification, so
        // CBN_SELCHANGE is sent by hand; without it the chooser would not learn of the new size.
        HWND size = ::GetDlgItem(chooser, cmb3);
        ::SendMessageA(size, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("20"));
        ::SendMessageA(chooser, WM_COMMAND, MAKEWPARAM(cmb3, CBN_SELCHANGE), reinterpret_cast<LPARAM>(size));
        PostClick(::GetDlgItem(chooser, IDOK));
    });
    script.Start();
    EXPECT_EQ(IDOK, dlg.DoModal());
    script.Stop();
    EXPECT_TRUE(script.Finished());
    LOGFONTA chosen{};
    dlg.GetCurrentFont(&chosen);
    EXPECT_STREQ("Liberation Serif", chosen.lfFaceName);
    HDC dc = ::GetDC(nullptr);
    // A negative height is the character height in pixels: at 96 DPI, 20 points give 20 * 96 / 72
    // = 26.67, rounded to -27.
    EXPECT_EQ(-::MulDiv(20, ::GetDeviceCaps(dc, LOGPIXELSY), 72), chosen.lfHeight);
    ::ReleaseDC(nullptr, dc);
    // In tenths of a point.
    EXPECT_EQ(200, dlg.GetSize());

    // The same object is run a second time, now left with Escape.
    DialogScript cancel;
    cancel.WaitFor("the chooser", [&] { return (chooser = FindOwnedDialog(nullptr)) != nullptr; });
    cancel.Do([&] { PostKey(::GetDlgItem(chooser, IDOK), VK_ESCAPE); });
    cancel.Start();
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
    cancel.Stop();
}
