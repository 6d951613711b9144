// The settings dialog driven under Wine as a user drives it: clicks,
// keystrokes, trackbar and edit messages, the colour pickers' own
// notifications, the real font chooser and the framework's message boxes.

#include <windows.h>
// ...which the system headers below need first.
#include <commctrl.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

#include "DialogFixture.h"
#include "config/PreviewWnd.h"
#include "framework/DataExchange.h"
#include "res/resource.h"
#include "support/Canvas.h"
#include "support/ChildProcess.h"
#include "support/Messages.h"
#include "support/ProfileKey.h"
#include "windows/ClockWnd.h"

namespace {
// None of these four is the default face colour, RGB(255, 0, 0), so a test that stores or accepts
// one can tell it from an untouched setting.
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kYellow = RGB(255, 255, 0);
constexpr COLORREF kPink = RGB(255, 192, 203);

int TrackPos(HWND trackbar) { return static_cast<int>(::SendMessageA(trackbar, TBM_GETPOS, 0, 0)); }

// What the palette sends its picker when the user accepts a colour.
void AcceptColour(HWND picker, COLORREF cr) { ::SendMessageA(picker, CPN_SELENDOK, cr, 0); }

// A trackbar moved to a position and released, as its keys and drags end.
void ReleaseAt(HWND dlg, HWND trackbar, int pos)
{
    ::SendMessageA(trackbar, TBM_SETPOS, TRUE, pos);
    ::SendMessageA(dlg, WM_HSCROLL, MAKEWPARAM(TB_ENDTRACK, 0), reinterpret_cast<LPARAM>(trackbar));
}

// The point is in the control's own client coordinates. A client rectangle starts at 0, 0, so half
// of right and bottom is its middle: a control 80 by 20 gives 40, 10.
POINT CentreOf(HWND hWnd)
{
    // Zeroed, so that a failed GetClientRect gives 0, 0 and not a stray point.
    RECT rc{};
    ::GetClientRect(hWnd, &rc);
    return {rc.right / 2, rc.bottom / 2};
}

// A click of the mouse on a control, through its own button handling.
void ClickControl(HWND hWnd) { PostMouseClick(hWnd, CentreOf(hWnd)); }
}  // namespace

// Stores a full set of settings, then compares the dialog's controls with them. Many values differ
// from the defaults, such as 30 minutes against 15 and 5 hours against 2, so a control left on its
// default fails the test.
TEST_F(DialogTest, OpensOnTheStoredSettingsAndEscapeWritesNothing)
{
    StoreInt("Face", 1);
    StoreBlock("TrackingSpeed", 0.3);
    StoreBlock("RotationSpeed", 0.002);
    StoreBlock("Color", kGreen);
    StoreBlock("DateColor", kGreen);
    StoreBlock("SecondHandColor", kBlue);
    StoreInt("ExitOnMouse", 1);
    StoreInt("MouseTimeOutInterval", 30);
    StoreInt("ShutDownComputer", 0);
    StoreInt("ShutDownComputerInterval", 5);
    StoreInt("ShowNewMailNotification", 0);
    StoreInt("ForceLeftToRight", 1);
    StoreInt("UseCustomText", 1);
    StoreText("CustomText", "hello");
    StoreBlock("Font", MakeLogFont("Arial", -16));
    // Taken after the stores and before the dialog exists, so the comparison at the end covers
    // opening, the refused Return and Escape together.
    const RegistrySnapshot before = Snapshot(CompanyPath());

    // The steps queued in the script work on this dialog while Run has it open, so the dialog and
    // whatever the steps capture by reference must outlive that call.
    ObservedSettingsDlg dlg;
    DialogScript script;
    WaitOpen(script, dlg);
    script.Do([&] {
        EXPECT_EQ("Zanthic Settings", TextOf(dlg.m_hWnd));
        EXPECT_FALSE(dlg.Enabled(IDOK));
        EXPECT_FALSE(dlg.Checked(IDC_FACE_NUMERIC));
        EXPECT_TRUE(dlg.Checked(IDC_FACE_ROMAN));
        HWND tracking = dlg.Item(IDC_TRACKING_SPEED), rotation = dlg.Item(IDC_ROTATION_SPEED);
        // The tracking trackbar counts in tenths: the stored 0.3 is position 3. Its range starts
        // at 1, so a tracking speed of 0 cannot be chosen.
        EXPECT_EQ(3, TrackPos(tracking));
        EXPECT_EQ(1, ::SendMessageA(tracking, TBM_GETRANGEMIN, 0, 0));
        EXPECT_EQ(10, ::SendMessageA(tracking, TBM_GETRANGEMAX, 0, 0));
        // The rotation trackbar counts in steps of 1/5000: 0.002 * 5000 = 10.
        EXPECT_EQ(10, TrackPos(rotation));  // a positive speed at its absolute value
        EXPECT_EQ(0, ::SendMessageA(rotation, TBM_GETRANGEMIN, 0, 0));
        EXPECT_EQ(15, ::SendMessageA(rotation, TBM_GETRANGEMAX, 0, 0));
        // The minutes spin ends at 60 although the edit accepts typed values up to 120. For the
        // hours, the spin and the accepted range are both 1 to 24.
        for (auto [spin, lo, hi] : {std::tuple{IDC_MOUSE_MINUTES_SPIN, 0, 60}, {IDC_SHUT_DOWN_HOURS_SPIN, 1, 24}}) {
            // Neither range has -1 as a bound, so a spin control that does not fill these in fails
            // the checks below.
            int low = -1, high = -1;
            ::SendMessageA(dlg.Item(spin), UDM_GETRANGE32, reinterpret_cast<WPARAM>(&low),
                           reinterpret_cast<LPARAM>(&high));
            EXPECT_EQ(lo, low);
            EXPECT_EQ(hi, high);
        }
        EXPECT_TRUE(dlg.Checked(IDC_EXIT_ON_MOUSE));
        EXPECT_EQ("30", TextOf(dlg.Item(IDC_MOUSE_MINUTES)));
        // The box is ticked, so its whole group is in use: the edit, its spin and the two labels
        // around them.
        for (int id : {IDC_MOUSE_MINUTES, IDC_MOUSE_MINUTES_SPIN, IDC_MOUSE_AFTER, IDC_MOUSE_MINUTES_UNIT})
            EXPECT_TRUE(dlg.Enabled(id)) << id;
        EXPECT_FALSE(dlg.Checked(IDC_SHUT_DOWN));
        EXPECT_EQ("5", TextOf(dlg.Item(IDC_SHUT_DOWN_HOURS)));
        // An unticked box disables its group, yet the edit still shows the stored 5 hours.
        for (int id : {IDC_SHUT_DOWN_HOURS, IDC_SHUT_DOWN_HOURS_SPIN, IDC_SHUT_DOWN_AFTER, IDC_SHUT_DOWN_HOURS_UNIT})
            EXPECT_FALSE(dlg.Enabled(id)) << id;
        EXPECT_FALSE(dlg.Checked(IDC_SHOW_MAIL));
        EXPECT_TRUE(dlg.Checked(IDC_LEFT_TO_RIGHT));
        EXPECT_TRUE(dlg.Checked(IDC_CUSTOM_TEXT));
        EXPECT_TRUE(dlg.Enabled(IDC_CUSTOM_TEXT_EDIT));
        EXPECT_EQ("hello", TextOf(dlg.Item(IDC_CUSTOM_TEXT_EDIT)));
        EXPECT_EQ(40u, ::SendMessageA(dlg.Item(IDC_CUSTOM_TEXT_EDIT), EM_GETLIMITTEXT, 0, 0));

        // The date picker equals the face colour, so it shows its default box.
        EXPECT_EQ(kGreen, dlg.PickFace().GetColour());
        EXPECT_EQ(CLR_DEFAULT, dlg.PickDate().GetColour());
        EXPECT_EQ(kGreen, dlg.PickDate().GetDefaultColour());
        EXPECT_EQ(kBlue, dlg.PickSecond().GetColour());
        // The picker holds blue explicitly, but its default box still offers the face colour, as
        // the date picker's does.
        EXPECT_EQ(kGreen, dlg.PickSecond().GetDefaultColour());

        // The label gives points, the stored font a height in pixels: at 96 dpi, 16 * 72 / 96 =
        // 12.
        EXPECT_EQ("Arial, 12 pt.", TextOf(dlg.Item(IDC_FONT_LABEL)));
        EXPECT_EQ("version 1.0.1", TextOf(dlg.Item(IDC_VERSION)));
        EXPECT_NE(0u, dlg.GetStyle() & WS_SYSMENU);
        HICON big = reinterpret_cast<HICON>(dlg.SendMessage(WM_GETICON, ICON_BIG, 0));
        // LoadIcon returns a shared handle, so loading the same resource again gives the same
        // value and the handles can be compared directly.
        EXPECT_EQ(::LoadIconA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDI_SETTINGS_ICON)), big);
        // Without SS_NOTIFY a static control does not report clicks to its parent, and the link
        // could not be clicked.
        EXPECT_NE(0u, ::GetWindowLongA(dlg.Item(IDC_MAIL_LINK), GWL_STYLE) & SS_NOTIFY);

        // The preview: inside group box 1009, on the stored settings.
        ASSERT_NE(nullptr, dlg.Preview());
        HWND preview = dlg.Preview()->m_hWnd;
        EXPECT_EQ(dlg.m_hWnd, ::GetParent(preview));
        EXPECT_EQ("clockrect", TextOf(preview));
        EXPECT_TRUE(::IsWindowVisible(preview));
        RECT area{}, shown{};
        ::GetWindowRect(dlg.Item(IDC_PREVIEW_AREA), &area);
        ::GetWindowRect(preview, &shown);
        // Both rectangles come from GetWindowRect and so are in screen coordinates. The preview
        // must cover the area exactly, not merely lie within it.
        EXPECT_EQ(CRect(area), CRect(shown));
        EXPECT_EQ(1, dlg.Shown().m_nFace);
        EXPECT_EQ(kBlue, dlg.Shown().m_crSecondHand);
        EXPECT_EQ("hello", dlg.Shown().m_strCustomText);
    });
    // Return with OK disabled does nothing; Escape cancels.
    script.Do([&] { PostKey(dlg.Item(IDC_FACE_ROMAN), VK_RETURN); }).Pause(300).Do([&] {
        // An absence of any effect gives no condition to wait for, hence the 300 ms pause before
        // looking whether Return closed the dialog.
        EXPECT_TRUE(dlg.Open());
        EXPECT_FALSE(dlg.Enabled(IDOK));
        PostKey(dlg.Item(IDC_FACE_ROMAN), VK_ESCAPE);
    });
    EXPECT_EQ(IDCANCEL, Run(dlg, script));
    EXPECT_EQ(before, Snapshot(CompanyPath()));
    // Once the dialog has ended it must no longer hand out a pointer to its preview.
    EXPECT_EQ(nullptr, dlg.Preview());
}

// Changes settings of several kinds, makes sure they took effect in the dialog, then cancels and
// expects the profile to be as it was before.
TEST_F(DialogTest, CancelAfterChangesWritesNothing)
{
    StoreBlock("Color", kGreen);
    const RegistrySnapshot before = Snapshot(CompanyPath());
    ObservedSettingsDlg dlg;
    DialogScript script;
    WaitOpen(script, dlg);
    script.Do([&] {
        ClickControl(dlg.Item(IDC_FACE_ROMAN));
        ClickControl(dlg.Item(IDC_EXIT_ON_MOUSE));
        ClickControl(dlg.Item(IDC_SHOW_MAIL));
        AcceptColour(dlg.PickFace().m_hWnd, kYellow);
        // Position 12 stands for 12 / -5000.0 = -0.0024, away from the default position 5.
        ReleaseAt(dlg.m_hWnd, dlg.Item(IDC_ROTATION_SPEED), 12);
    });
    // The accepted colour alone could enable OK, so the wait also asks for face 1, which proves
    // that the click on the Roman button was handled before Cancel is clicked.
    script.WaitFor("the changes", [&] { return dlg.Shown().m_nFace == 1 && dlg.Enabled(IDOK); });
    script.Do([&] { ClickControl(dlg.Item(IDCANCEL)); });
    EXPECT_EQ(IDCANCEL, Run(dlg, script));
    EXPECT_EQ(before, Snapshot(CompanyPath()));
}

// Each kind of change enables OK; nothing else does.
TEST_F(DialogTest, OkIsDisabledUntilSomethingChanges)
{
    // One way to change a setting, with the name that a failure reports.
    struct Change {
        const char* what;
        // Takes the dialog as a parameter because the table is built before any dialog exists, and
        // each row runs on a new one.
        std::function<void(ObservedSettingsDlg&)> act;
    };
    // The rows all start from the same settings, since each dialog is cancelled. One of the two
    // radio rows therefore clicks the button already chosen, and that must enable OK as well. The
    // two trackbar keys start from position 5, away from either end, so they do move the thumb.
    const Change changes[] = {
        {"radio Roman", [](auto& d) { ClickControl(d.Item(IDC_FACE_ROMAN)); }},
        {"radio Numeric", [](auto& d) { ClickControl(d.Item(IDC_FACE_NUMERIC)); }},
        {"tracking key", [](auto& d) { PostKey(d.Item(IDC_TRACKING_SPEED), VK_RIGHT); }},
        {"rotation key", [](auto& d) { PostKey(d.Item(IDC_ROTATION_SPEED), VK_LEFT); }},
        {"face colour", [](auto& d) { AcceptColour(d.PickFace().m_hWnd, kPink); }},
        {"date colour", [](auto& d) { AcceptColour(d.PickDate().m_hWnd, kPink); }},
        {"second colour", [](auto& d) { AcceptColour(d.PickSecond().m_hWnd, CLR_DEFAULT); }},
        {"exit on mouse", [](auto& d) { ClickControl(d.Item(IDC_EXIT_ON_MOUSE)); }},
        {"show mail", [](auto& d) { ClickControl(d.Item(IDC_SHOW_MAIL)); }},
        {"shut down", [](auto& d) { ClickControl(d.Item(IDC_SHUT_DOWN)); }},
        {"left to right", [](auto& d) { ClickControl(d.Item(IDC_LEFT_TO_RIGHT)); }},
        {"custom text", [](auto& d) { ClickControl(d.Item(IDC_CUSTOM_TEXT)); }},
        {"minutes edit", [](auto& d) { ::SetWindowTextA(d.Item(IDC_MOUSE_MINUTES), "7"); }},
        {"hours edit", [](auto& d) { ::SetWindowTextA(d.Item(IDC_SHUT_DOWN_HOURS), "3"); }},
    };
    // Ticked so that the custom text edit is enabled and takes the typing in the second half. In
    // the loop the "custom text" row therefore unticks the box.
    StoreInt("UseCustomText", 1);
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        // A new dialog for each row: with a shared one, the first change would leave OK enabled
        // and the later rows would prove nothing.
        ObservedSettingsDlg dlg;
        DialogScript script;
        WaitOpen(script, dlg);
        // Checked before the change, so that the wait below cannot be met by an OK button that was
        // enabled from the start.
        script.Do([&] { EXPECT_FALSE(dlg.Enabled(IDOK)); });
        script.Do([&] { c.act(dlg); });
        script.WaitFor(
            "OK enabled", [&] { return dlg.Enabled(IDOK); }, 3000);
        script.Do([&] { ClickControl(dlg.Item(IDCANCEL)); });
        EXPECT_EQ(IDCANCEL, Run(dlg, script));
    }

    // Not changes: a trackbar dragged but not released, typing in the
    // custom text before its pause ends, a cancelled colour.
    ObservedSettingsDlg dlg;
    DialogScript script;
    WaitOpen(script, dlg);
    // Both scroll codes carry position 8, which would be a speed of 0.8 if it were taken over. The
    // code that ends a change is TB_ENDTRACK, the one ReleaseAt sends, and it is left out here.
    script.Do([&] {
        HWND tb = dlg.Item(IDC_TRACKING_SPEED);
        ::SendMessageA(dlg.m_hWnd, WM_HSCROLL, MAKEWPARAM(TB_THUMBTRACK, 8), reinterpret_cast<LPARAM>(tb));
        ::SendMessageA(dlg.m_hWnd, WM_HSCROLL, MAKEWPARAM(TB_THUMBPOSITION, 8), reinterpret_cast<LPARAM>(tb));
        ::SendMessageA(dlg.PickFace().m_hWnd, CPN_SELENDCANCEL, kPink, 0);
        PostTyping(dlg.Item(IDC_CUSTOM_TEXT_EDIT), "x");
    });
    // 300 ms is long enough for the typed character to arrive and well short of the one second
    // after which custom text is applied and OK enabled.
    script.Pause(300).Do([&] {
        EXPECT_FALSE(dlg.Enabled(IDOK));
        // Still the default, not the 0.8 that the scroll messages named.
        EXPECT_EQ(0.5, dlg.Settings().m_dTrackingSpeed);
        // Still the default red, not the pink that came with the cancel notification.
        EXPECT_EQ(RGB(255, 0, 0), dlg.Settings().m_crFace);
        EXPECT_EQ(0, dlg.m_nRefreshes);
        ClickControl(dlg.Item(IDCANCEL));
    });
    EXPECT_EQ(IDCANCEL, Run(dlg, script));
}

// Stored speed -> the nearest trackbar position, and position -> stored speed.
TEST_F(DialogTest, TrackbarsMapSpeedsBothWays)
{
    // A stored block can hold any bit pattern of a double, so the mapping has to cope with NaN
    // too.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Positions are tracking * 10 and |rotation| * 5000, rounded to the nearest and held within 1
    // to 10 and 0 to 15. So 0.79 gives 7.9 and shows 8, 0.74 gives 7, -0.00079 gives 3.95 and
    // shows 4, and the half in -0.0005, 2.5, goes up to 3. NaN shows the lowest position, 1e300
    // the highest, and a tracking speed of -2.0 shows 1.
    const struct {
        double tracking, rotation;
        int trackingPos, rotationPos;
    } shown[] = {
        {0.5, -0.001, 5, 5},   {1.0, 0.002, 10, 10},    {0.1, -0.003, 1, 15},
        {0.05, -0.0005, 1, 3}, {0.79, -0.00079, 8, 4},  {0.74, -0.00069, 7, 3},
        {nan, nan, 1, 0},      {1e300, -1e300, 10, 15}, {-2.0, 0.0, 1, 0},
    };
    // Each row overwrites both stored speeds and its dialog is cancelled, so no row depends on the
    // one before it.
    for (const auto& row : shown) {
        SCOPED_TRACE(testing::Message() << row.tracking << " " << row.rotation);
        StoreBlock("TrackingSpeed", row.tracking);
        StoreBlock("RotationSpeed", row.rotation);
        ObservedSettingsDlg dlg;
        DialogScript script;
        WaitOpen(script, dlg);
        script.Do([&] {
            EXPECT_EQ(row.trackingPos, TrackPos(dlg.Item(IDC_TRACKING_SPEED)));
            EXPECT_EQ(row.rotationPos, TrackPos(dlg.Item(IDC_ROTATION_SPEED)));
            ClickControl(dlg.Item(IDCANCEL));
        });
        EXPECT_EQ(IDCANCEL, Run(dlg, script));
    }

    // A stored -0.001 shows 5; released at 15 it is -0.003. A positive
    // stored speed turns negative once the trackbar moves.
    StoreBlock("TrackingSpeed", 0.5);
    // Positive on purpose: it shows at position 10 just as -0.002 would, so the sign is lost from
    // view until the trackbar moves.
    StoreBlock("RotationSpeed", 0.002);
    ObservedSettingsDlg dlg;
    DialogScript script;
    WaitOpen(script, dlg);
    script.Do([&] { PostKey(dlg.Item(IDC_ROTATION_SPEED), VK_RIGHT); });
    // The stored value is above 0, so a negative speed in the preview shows that the key's release
    // was handled.
    script.WaitFor("the key's release", [&] { return dlg.Shown().m_dRotationSpeed < 0; });
    script.Do([&] {
        // One key press moves 10 to 11. The expected value is written as the same division, so the
        // doubles can be compared exactly.
        EXPECT_EQ(11 / -5000.0, dlg.Settings().m_dRotationSpeed);
        EXPECT_EQ(11 / -5000.0, dlg.Shown().m_dRotationSpeed);
        ReleaseAt(dlg.m_hWnd, dlg.Item(IDC_ROTATION_SPEED), 15);
        // 15 / -5000.0 rounds to the same double as the literal -0.003, so no tolerance is needed.
        EXPECT_EQ(-0.003, dlg.Shown().m_dRotationSpeed);
        ReleaseAt(dlg.m_hWnd, dlg.Item(IDC_ROTATION_SPEED), 0);
        // Dividing 0 by a negative number gives negative zero, which compares equal to 0.0.
        EXPECT_EQ(0.0, dlg.Shown().m_dRotationSpeed);
        PostKey(dlg.Item(IDC_TRACKING_SPEED), VK_RIGHT);
    });
    // The key moves the default position 5 to 6, and 6 / 10.0 is the double 0.6.
    script.WaitFor("tracking 0.6", [&] { return dlg.Shown().m_dTrackingSpeed == 0.6; });
    // A drag with the mouse: nothing while the thumb moves, the value at its release.
    script.Do([&] {
        // The thumb's rectangle is asked for now, since it depends on the current position, 6. The
        // press must hit the thumb, because a click elsewhere in the channel pages instead of
        // dragging.
        HWND tb = dlg.Item(IDC_TRACKING_SPEED);
        RECT thumb{}, channel{};
        ::SendMessageA(tb, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&thumb));
        ::SendMessageA(tb, TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(&channel));
        // The pointer is then moved 20 pixels past the channel's right end at the same height, so
        // the thumb is pushed against its last position whatever the control's width.
        int y = (thumb.top + thumb.bottom) / 2;
        ::PostMessageA(tb, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM((thumb.left + thumb.right) / 2, y));
        ::PostMessageA(tb, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(channel.right + 20, y));
    });
    // The control moves its own position during the drag, so this says only that the mouse
    // messages arrived, not that the dialog took the value.
    script.WaitFor("the thumb at the end", [&] { return TrackPos(dlg.Item(IDC_TRACKING_SPEED)) == 10; });
    script.Do([&] {
        // Position 10 is already visible on the trackbar, yet the preview keeps 0.6 until the
        // button is released.
        EXPECT_EQ(0.6, dlg.Shown().m_dTrackingSpeed);
        ::PostMessageA(dlg.Item(IDC_TRACKING_SPEED), WM_LBUTTONUP, 0, MAKELPARAM(0, 0));
    });
    // The release was posted at 0, 0, far from the thumb, and the result is still 1.0: what counts
    // is the position the drag had reached.
    script.WaitFor("tracking 1.0", [&] { return dlg.Shown().m_dTrackingSpeed == 1.0; });
    script.Do([&] { ClickControl(dlg.Item(IDCANCEL)); });
    EXPECT_EQ(IDCANCEL, Run(dlg, script));
}

// Every position of both trackbars, released, saved with OK, shows again in
// the dialog opened next.
TEST_F(DialogTest, EveryTrackbarPositionSurvivesOkAndReopening)
{
    int trackingBefore = 5, rotationBefore = 5;  // the defaults 0.5 and -0.001
    // Passes 0 to 15 each set and save one rotation position. Pass 16 only opens the dialog to
    // check what pass 15 saved, then cancels.
    for (int rotation = 0; rotation <= 16; ++rotation) {
        // Runs through the tracking range 1 to 10 while rotation runs through its own: rotation 0
        // gives 1, 9 gives 10, 10 gives 1 again and 15 gives 6.
        const int tracking = 1 + rotation % 10;
        SCOPED_TRACE(testing::Message() << "reopened after " << trackingBefore << " and " << rotationBefore);
        ObservedSettingsDlg dlg;
        DialogScript script;
        WaitOpen(script, dlg);
        script.Do([&] {
            // Compares with what the previous pass saved, so it has to come before this pass moves
            // the trackbars.
            EXPECT_EQ(trackingBefore, TrackPos(dlg.Item(IDC_TRACKING_SPEED)));
            EXPECT_EQ(rotationBefore, TrackPos(dlg.Item(IDC_ROTATION_SPEED)));
            if (rotation == 16) {
                ClickControl(dlg.Item(IDCANCEL));
                return;
            }
            ReleaseAt(dlg.m_hWnd, dlg.Item(IDC_TRACKING_SPEED), tracking);
            ReleaseAt(dlg.m_hWnd, dlg.Item(IDC_ROTATION_SPEED), rotation);
            ClickControl(dlg.Item(IDOK));
        });
        INT_PTR result = Run(dlg, script);
        if (rotation == 16) {
            EXPECT_EQ(IDCANCEL, result);
            break;
        }
        // Stops the test here if OK failed, because the following passes would compare with values
        // that were not saved.
        ASSERT_EQ(IDOK, result);
        // Saving is a separate call once Run has returned IDOK. Without it the next dialog would
        // open on the old positions.
        dlg.SaveSettings();
        // A fresh object loaded from the profile, so the checks see what was written and not what
        // the dialog still holds in memory.
        CClockSettings saved;
        saved.Load();
        EXPECT_EQ(tracking / 10.0, saved.m_dTrackingSpeed);
        // The exact comparison holds only if the double is stored bit for bit, without going
        // through rounded text.
        EXPECT_EQ(rotation / -5000.0, saved.m_dRotationSpeed);
        trackingBefore = tracking;
        rotationBefore = rotation;
    }
}

// Value 7 matches no entry. The list then shows the first one, but the stored 7 must survive an OK
// in which the user did not touch the list, and give way once the user picks an entry.
TEST_F(DialogTest, MonitorsChoiceSurvivesOkAndReopeningAndAnUnknownValueIsKept)
{
    const char* const texts[] = {"One clock across all monitors", "A clock on every monitor", "The main monitor only"};
    // The cases run in order on one profile. The last two both store 7: with the list left alone 7
    // is saved again, with entry 2 picked 2 is saved.
    struct Case {
        int stored;  // -1: none, as an older build left the profile (first, on the fresh profile)
        // The index expected in the list on opening: the stored value if it is 0 to 2, otherwise
        // 0, for a missing value as well as for 7.
        int shown;
        int picked;  // -1: the list left alone, another setting changed
        int saved;
    } cases[] = {{-1, 0, 1, 1}, {1, 1, 2, 2}, {2, 2, 0, 0}, {7, 0, -1, 7}, {7, 0, 2, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stored " << c.stored << ", picked " << c.picked);
        if (c.stored >= 0)
            StoreInt("Monitors", c.stored);
        ObservedSettingsDlg dlg;
        DialogScript script;
        WaitOpen(script, dlg);
        script.Do([&] {
            HWND list = dlg.Item(IDC_MONITORS);
            // An assertion that stops this step, since reading the texts and picking an entry make
            // no sense with a different number of entries.
            ASSERT_EQ(3, ::SendMessageA(list, CB_GETCOUNT, 0, 0));
            for (int i = 0; i < 3; ++i) {
                char text[64] = "";
                ::SendMessageA(list, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
                EXPECT_STREQ(texts[i], text);
            }
            EXPECT_EQ(c.shown, ::SendMessageA(list, CB_GETCURSEL, 0, 0));
            // CB_SETCURSEL sends the parent no notification, so CBN_SELCHANGE is sent by hand, as
            // the list itself does for a user's choice.
            if (c.picked >= 0) {
                ::SendMessageA(list, CB_SETCURSEL, c.picked, 0);
                ::SendMessageA(dlg.m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_MONITORS, CBN_SELCHANGE),
                               reinterpret_cast<LPARAM>(list));
            } else {
                // Something else has to change, or OK would stay disabled and nothing would be
                // saved.
                ClickControl(dlg.Item(IDC_LEFT_TO_RIGHT));
            }
        });
        // A click on a disabled button is lost, so the click on OK waits until the change has
        // enabled it.
        script.WaitFor("OK enabled", [&] { return dlg.Enabled(IDOK); });
        script.Do([&] { ClickControl(dlg.Item(IDOK)); });
        ASSERT_EQ(IDOK, Run(dlg, script));
        dlg.SaveSettings();
        CClockSettings saved;
        saved.Load();
        EXPECT_EQ(c.saved, saved.m_nMonitors);
    }
}

// The choice shows in the preview at once: the monitor outlined for a clock
// on every monitor and for the main one only, gone again across all monitors.
TEST_F(DialogTest, TheMonitorsChoiceShowsInThePreview)
{
    ObservedSettingsDlg dlg;
    DialogScript script;
    WaitOpen(script, dlg);
    // Counts the preview's pixels in the outline colour. It is a function because the preview
    // repaints some time after the choice, so each look needs a new capture.
    auto outline = [&] { return Canvas(dlg.Preview()->m_hWnd).Count(CPreviewWnd::kOutlineColour); };
    // Returns to 0 between the two outlined choices, so that an outline left over from choice 1
    // cannot pass for that of choice 2.
    for (int pick : {1, 0, 2, 0}) {
        // The step runs after the loop has moved on, so it keeps its own copy of pick. Capturing
        // it by reference would leave it dangling.
        script.Do([&dlg, pick] {
            HWND list = dlg.Item(IDC_MONITORS);
            ::SendMessageA(list, CB_SETCURSEL, pick, 0);
            ::SendMessageA(dlg.m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_MONITORS, CBN_SELCHANGE),
                           reinterpret_cast<LPARAM>(list));
        });
        // An outline needs more than 100 pixels, so a few stray ones do not count, while without
        // an outline not one pixel may be left.
        if (pick)
            script.WaitFor(
                "the monitor outlined", [&] { return outline() > 100; }, 3000);
        else
            script.WaitFor(
                "no outline", [&] { return outline() == 0; }, 3000);
    }
    script.Do([&] { ClickControl(dlg.Item(IDCANCEL)); });
    EXPECT_EQ(IDCANCEL, Run(dlg, script));
}

// Separates settings that the preview shows, which must reach it with the click, from those that
// have no effect there and must not refresh it.
TEST_F(DialogTest, LiveSettingsReachThePreviewAtOnce)
{
    ObservedSettingsDlg dlg;
    DialogScript script;
    WaitOpen(script, dlg);
    // Each click is followed by a check once the click has been handled.
    auto clickThen = [&](int id, const char* what, std::function<bool()> done) {
        // The id is captured by value: this step runs during Run, long after clickThen has
        // returned and its parameters are gone.
        script.Do([&dlg, id] { ClickControl(dlg.Item(id)); });
        script.WaitFor(what, std::move(done), 3000);
    };
    // Looks at both copies, the preview's and the dialog's own settings, because a live setting
    // has to change in the two of them.
    clickThen(IDC_FACE_ROMAN, "Roman", [&] { return dlg.Shown().m_nFace == 1 && dlg.Settings().m_nFace == 1; });
    clickThen(IDC_FACE_NUMERIC, "Numeric", [&] { return dlg.Shown().m_nFace == 0; });
    clickThen(IDC_LEFT_TO_RIGHT, "left to right", [&] { return dlg.Shown().m_bForceLeftToRight == TRUE; });
    clickThen(IDC_CUSTOM_TEXT, "custom text on",
              [&] { return dlg.Shown().m_bUseCustomText == TRUE && dlg.Enabled(IDC_CUSTOM_TEXT_EDIT); });
    // The second click on the same box turns the text off again and must also disable the edit
    // that goes with it.
    clickThen(IDC_CUSTOM_TEXT, "custom text off",
              [&] { return dlg.Shown().m_bUseCustomText == FALSE && !dlg.Enabled(IDC_CUSTOM_TEXT_EDIT); });
    // Options of the full-screen saver only: kept in the dialog until OK.
    int refreshes = 0;
    // Read in a step of its own, since the count is known only after the clicks queued above have
    // been handled while the dialog is open.
    script.Do([&] { refreshes = dlg.m_nRefreshes; });
    clickThen(IDC_SHOW_MAIL, "show mail", [&] { return dlg.ShowMail() == FALSE; });
    clickThen(IDC_EXIT_ON_MOUSE, "exit on mouse", [&] { return dlg.MouseExit() == TRUE; });
    clickThen(IDC_SHUT_DOWN, "shut down", [&] { return dlg.ShutDown() == TRUE; });
    // The three clicks have changed the values behind the check boxes, but neither the refresh
    // count nor the dialog's settings, which still hold what was loaded.
    script.Do([&] {
        EXPECT_EQ(refreshes, dlg.m_nRefreshes);
        EXPECT_EQ(TRUE, dlg.Settings().m_bShowNewMailNotification);
        EXPECT_EQ(FALSE, dlg.Settings().m_bExitOnMouse);
        EXPECT_EQ(FALSE, dlg.Settings().m_bShutDownComputer);
        ClickControl(dlg.Item(IDCANCEL));
    });
    EXPECT_EQ(IDCANCEL, Run(dlg, script));
}

// Pickers left on their default box follow the face colour; explicit ones stay.
TEST_F(DialogTest, FaceColourCarriesToPickersOnTheirDefaultBox)
{
    // The date colour equals the face colour, which puts its picker on the default box. Blue
    // differs, so the second hand's picker opens on an explicit colour.
    StoreBlock("Color", kGreen);
    StoreBlock("DateColor", kGreen);
    StoreBlock("SecondHandColor", kBlue);
    ObservedSettingsDlg dlg;
    DialogScript script;
    WaitOpen(script, dlg);
    script.Do([&] {
        // AcceptColour uses SendMessage, which returns once the notification is handled, so the
        // results can be checked on the next line without a wait.
        AcceptColour(dlg.PickFace().m_hWnd, kYellow);
        EXPECT_EQ(kYellow, dlg.Shown().m_crFace);
        EXPECT_EQ(kYellow, dlg.Shown().m_crDate);      // followed
        EXPECT_EQ(kBlue, dlg.Shown().m_crSecondHand);  // explicit
        EXPECT_EQ(kYellow, dlg.PickDate().GetDefaultColour());
        EXPECT_EQ(kYellow, dlg.PickSecond().GetDefaultColour());
        // The date picker follows by staying on its default box. It does not turn yellow into an
        // explicit choice, or it would miss the next change of the face.
        EXPECT_EQ(CLR_DEFAULT, dlg.PickDate().GetColour());

        // An explicit date colour stays when the face changes again.
        AcceptColour(dlg.PickDate().m_hWnd, kPink);
        EXPECT_EQ(kPink, dlg.Shown().m_crDate);
        AcceptColour(dlg.PickFace().m_hWnd, kGreen);
        EXPECT_EQ(kPink, dlg.Shown().m_crDate);
        EXPECT_EQ(kBlue, dlg.Shown().m_crSecondHand);

        // The second hand's default box stores the current face colour, and
        // from then on it follows.
        AcceptColour(dlg.PickSecond().m_hWnd, CLR_DEFAULT);
        EXPECT_EQ(kGreen, dlg.Shown().m_crSecondHand);
        AcceptColour(dlg.PickFace().m_hWnd, kYellow);
        EXPECT_EQ(kYellow, dlg.Shown().m_crSecondHand);
        EXPECT_EQ(kPink, dlg.Shown().m_crDate);
        EXPECT_TRUE(dlg.Enabled(IDOK));
        ClickControl(dlg.Item(IDOK));
    });
    EXPECT_EQ(IDOK, Run(dlg, script));
    dlg.SaveSettings();
    CClockSettings saved;
    saved.Load();
    // The profile gets real colours, not CLR_DEFAULT: the second hand is saved as yellow, the same
    // as the face. That equality is what puts a picker back on its default box when the dialog
    // opens again.
    EXPECT_EQ(kYellow, saved.m_crFace);
    EXPECT_EQ(kPink, saved.m_crDate);
    EXPECT_EQ(kYellow, saved.m_crSecondHand);
}

// Each box is ticked and unticked once, and the other box's group is checked in between, so a box
// wired to the wrong group is noticed.
TEST_F(DialogTest, CheckBoxesEnableAndDisableTheirGroups)
{
    const struct {
        int check;
        int group[4];
        // The group of the other check box, which must stay disabled while this one is ticked.
        int other[4];
    } rows[] = {
        {IDC_EXIT_ON_MOUSE,
         {IDC_MOUSE_MINUTES, IDC_MOUSE_MINUTES_SPIN, IDC_MOUSE_AFTER, IDC_MOUSE_MINUTES_UNIT},
         {IDC_SHUT_DOWN_HOURS, IDC_SHUT_DOWN_HOURS_SPIN, IDC_SHUT_DOWN_AFTER, IDC_SHUT_DOWN_HOURS_UNIT}},
        {IDC_SHUT_DOWN,
         {IDC_SHUT_DOWN_HOURS, IDC_SHUT_DOWN_HOURS_SPIN, IDC_SHUT_DOWN_AFTER, IDC_SHUT_DOWN_HOURS_UNIT},
         {IDC_MOUSE_MINUTES, IDC_MOUSE_MINUTES_SPIN, IDC_MOUSE_AFTER, IDC_MOUSE_MINUTES_UNIT}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.check);
        ObservedSettingsDlg dlg;
        DialogScript script;
        WaitOpen(script, dlg);
        // Holds only when all four controls agree, so the waits below do not end while a group is
        // half switched.
        auto groupIs = [&](const int(&ids)[4], bool enabled) {
            for (int id : ids)
                if (dlg.Enabled(id) != enabled)
                    return false;
            return true;
        };
        script.Do([&] {
            // On the fresh profile both options are off, so both groups start out disabled.
            EXPECT_TRUE(groupIs(row.group, false));
            ClickControl(dlg.Item(row.check));
        });
        script.WaitFor(
            "enabled", [&] { return groupIs(row.group, true); }, 3000);
        script.Do([&] {
            EXPECT_TRUE(groupIs(row.other, false));
            ClickControl(dlg.Item(row.check));
        });
        script.WaitFor(
            "disabled", [&] { return groupIs(row.group, false); }, 3000);
        script.Do([&] { ClickControl(dlg.Item(IDCANCEL)); });
        EXPECT_EQ(IDCANCEL, Run(dlg, script));
    }
}

// Typing is gathered: each change of the edit restarts a one-second timer, and the preview is
// refreshed when it runs out. The sequence types "ab", waits less than a second, types "c" and
// expects a single refresh with "goabc".
TEST_F(DialogTest, CustomTextReachesThePreviewOneSecondAfterTheLastKeystroke)
{
    StoreInt("UseCustomText", 1);
    StoreText("CustomText", "go");
    ObservedSettingsDlg dlg;
    DialogScript script;
    WaitOpen(script, dlg);
    HWND edit = nullptr;
    DWORD applied = 0;
    script.Do([&] {
        // The text set while the dialog starts started no timer.
        EXPECT_TRUE(dlg.m_timersSet.empty());
        // The caret is put behind the two characters of "go", so the typed letters are appended;
        // otherwise they could land in front of the text or replace it.
        edit = dlg.Item(IDC_CUSTOM_TEXT_EDIT);
        ::SetFocus(edit);
        ::SendMessageA(edit, EM_SETSEL, 2, 2);
        PostTyping(edit, "ab");
    });
    // The pause that follows is meant to start when both characters are in the edit, not when they
    // were posted.
    script.WaitFor("two keystrokes", [&] { return TextOf(edit) == "goab"; });
    // Half a second after the typing the dialog's own settings already have the new text, but the
    // preview still shows the old one and OK is still disabled.
    script.Pause(500).Do([&] {
        EXPECT_EQ("goab", dlg.Settings().m_strCustomText);
        EXPECT_EQ("go", dlg.Shown().m_strCustomText);
        EXPECT_EQ(0, dlg.m_nRefreshes);
        EXPECT_FALSE(dlg.Enabled(IDOK));
        PostTyping(edit, "c");
    });
    // Notes the time at which the new text is first seen in the preview, for comparison with the
    // last timer start below.
    script.WaitFor("the preview's text", [&] {
        if (dlg.Shown().m_strCustomText != "goabc")
            return false;
        applied = ::GetTickCount();
        return true;
    });
    // Longer than the timer's second, so a timer that was not stopped after its first run would
    // have refreshed again and spoiled the count of one.
    script.Pause(1500).Do([&] {
        // Every change restarted timer 1 for one second; it ran once.
        ASSERT_EQ(3u, dlg.m_timersSet.size());
        // There is one start for each of the characters a, b and c.
        for (auto [id, ms] : dlg.m_timersSet) {
            EXPECT_EQ(1u, id);
            EXPECT_EQ(1000u, ms);
        }
        // Slightly under 1000 because GetTickCount advances in coarse steps. The subtraction is
        // unsigned, so it stays right even if the tick count wraps in between.
        EXPECT_GE(applied - dlg.m_lastTimerSet, 990u);
        EXPECT_LT(applied - dlg.m_lastTimerSet, 3000u);
        EXPECT_EQ(1, dlg.m_nRefreshes);
        EXPECT_EQ(4u, dlg.m_timersKilled.size());  // before each start, and after it ran
        EXPECT_TRUE(dlg.Enabled(IDOK));
        ClickControl(dlg.Item(IDOK));
    });
    EXPECT_EQ(IDOK, Run(dlg, script));
}

// Tries the range checks on the two interval edits: a refused value shows a message, puts the
// focus back on the edit and keeps the dialog open until the value is corrected.
TEST_F(DialogTest, OutOfRangeIntervalsAreRefusedAndTheDialogStays)
{
    StoreInt("ExitOnMouse", 1);
    StoreInt("ShutDownComputer", 1);
    ObservedSettingsDlg dlg;
    DialogScript script;
    // Filled in by one step and read by later ones, so they live outside the steps.
    HWND minutes = nullptr, box = nullptr;
    WaitOpen(script, dlg);
    // The spin stops at 60.
    script.Do([&] {
        minutes = dlg.Item(IDC_MOUSE_MINUTES);
        EXPECT_EQ("15", TextOf(minutes));
        // From 15, fifty steps up would reach 65, so the last five show that the spin does not go
        // past 60.
        for (int i = 0; i < 50; ++i)
            PostKey(minutes, VK_UP);
    });
    // The edit reads 60 after 45 of the 50 keys. The pause lets the remaining ones arrive before
    // the text is checked again.
    script.WaitFor("the spin at 60", [&] { return TextOf(minutes) == "60"; }).Pause(200);
    // Typing goes beyond: 121 is refused on OK with the range message.
    script.Do([&] {
        EXPECT_EQ("60", TextOf(minutes));
        ::SetFocus(minutes);
        ::SendMessageA(minutes, EM_SETSEL, 0, -1);
        PostTyping(minutes, "121");
    });
    script.WaitFor("121 typed", [&] { return TextOf(minutes) == "121" && dlg.Enabled(IDOK); });
    // Queues the steps that wait for the message box, check its text and title, and close it. The
    // message pointer is copied into the wait, since the parameter is gone by the time it runs.
    auto refused = [&](const char* message) {
        script.WaitFor(message, [&, message] {
            box = FindOwnedDialog(dlg.m_hWnd);
            return box && MessageBoxText(box) == message;
        });
        script.Do([&] {
            EXPECT_EQ("Zanthic Screen Saver", TextOf(box));
            PostClick(::GetDlgItem(box, IDOK));
        });
        // The next search for an owned dialog must not find this box again, so it has to be gone
        // first.
        script.WaitFor("the message box gone", [&] { return !::IsWindow(box); });
    };
    script.Do([&] { PostClick(dlg.Item(IDOK)); });
    refused("Please enter an integer between 0 and 120.");
    script.Do([&] {
        EXPECT_TRUE(dlg.Open());
        // The focus returns to the edit at fault with its whole text selected, 0 to 3 for the
        // three characters of "121".
        EXPECT_EQ(minutes, ::GetFocus());
        DWORD from = 0, to = 0;
        ::SendMessageA(minutes, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
        EXPECT_EQ(0u, from);
        EXPECT_EQ(3u, to);
        // A check-box click runs the same exchange.
        ClickControl(dlg.Item(IDC_SHOW_MAIL));
    });
    refused("Please enter an integer between 0 and 120.");
    // Typed without selecting anything first: it relies on the refusal having selected the old
    // text, or the edit would end up with more than "120".
    script.Do([&] { PostTyping(minutes, "120"); });
    script.WaitFor("120 typed", [&] { return TextOf(minutes) == "120"; });
    // Hours: 25, then no number at all.
    script.Do([&] {
        ::SetWindowTextA(dlg.Item(IDC_SHUT_DOWN_HOURS), "25");
        PostClick(dlg.Item(IDOK));
    });
    refused("Please enter an integer between 1 and 24.");
    script.Do([&] {
        ::SetWindowTextA(dlg.Item(IDC_SHUT_DOWN_HOURS), "x");
        PostClick(dlg.Item(IDOK));
    });
    // Text that is no number gets a message without a range, unlike 25, which is a number but too
    // large.
    refused("Please enter an integer.");
    script.Do([&] {
        EXPECT_EQ(dlg.Item(IDC_SHUT_DOWN_HOURS), ::GetFocus());
        ::SetWindowTextA(dlg.Item(IDC_SHUT_DOWN_HOURS), "24");
        PostClick(dlg.Item(IDOK));
    });
    EXPECT_EQ(IDOK, Run(dlg, script));
    // 120 is the upper limit for the minutes and is accepted, although the spin cannot reach it.
    EXPECT_EQ(120, dlg.MouseMinutes());
    EXPECT_EQ(24, dlg.ShutDownHours());
}

// A check-box click whose exchange is refused still leaves every group
// following its box, and OK can always succeed: an unticked option's edit is
// disabled, so it is not checked and keeps its last accepted value.
TEST_F(DialogTest, GroupsFollowTheirBoxesAndOkCanAlwaysSucceed)
{
    HWND box = nullptr;
    // Takes the dialog as a parameter because the three blocks below each open their own.
    auto groupIs = [](const ObservedSettingsDlg& dlg, const int(&ids)[4], bool enabled) {
        for (int id : ids)
            if (dlg.Enabled(id) != enabled)
                return false;
        return true;
    };
    const int mouseGroup[4] = {IDC_MOUSE_MINUTES, IDC_MOUSE_MINUTES_SPIN, IDC_MOUSE_AFTER, IDC_MOUSE_MINUTES_UNIT};
    const int shutDownGroup[4] = {IDC_SHUT_DOWN_HOURS, IDC_SHUT_DOWN_HOURS_SPIN, IDC_SHUT_DOWN_AFTER,
                                  IDC_SHUT_DOWN_HOURS_UNIT};

    // Minutes emptied, then the option unticked: no message about an edit
    // that goes out of use; OK saves the minutes last accepted.
    StoreInt("ExitOnMouse", 1);
    // The value the first block must end with, chosen to differ from the default 15.
    StoreInt("MouseTimeOutInterval", 20);
    {
        ObservedSettingsDlg dlg;
        DialogScript script;
        WaitOpen(script, dlg);
        script.Do([&] {
            ::SetWindowTextA(dlg.Item(IDC_MOUSE_MINUTES), "");
            ClickControl(dlg.Item(IDC_EXIT_ON_MOUSE));
        });
        // The pause gives an unwanted message box time to appear before the next step checks that
        // there is none.
        script.WaitFor("the minutes disabled", [&] { return groupIs(dlg, mouseGroup, false); }).Pause(200);
        script.Do([&] {
            EXPECT_EQ(nullptr, FindOwnedDialog(dlg.m_hWnd));
            PostClick(dlg.Item(IDOK));
        });
        EXPECT_EQ(IDOK, Run(dlg, script));
        EXPECT_EQ(FALSE, dlg.MouseExit());
        // The emptied edit was disabled when OK ran, so it was not read and the stored 20 remains.
        EXPECT_EQ(20, dlg.MouseMinutes());
    }

    // Minutes invalid, "Shut down computer" unticked: the message, and the
    // hours follow their box all the same; ticked again, they come back.
    StoreInt("ShutDownComputer", 1);
    {
        ObservedSettingsDlg dlg;
        DialogScript script;
        WaitOpen(script, dlg);
        // Waits for the integer message, closes it, and only then waits for the given state, so it
        // proves that the groups are brought up to date even though the exchange failed.
        auto refusedThen = [&](const char* what, std::function<bool()> state) {
            script.WaitFor("the message", [&] {
                box = FindOwnedDialog(dlg.m_hWnd);
                return box && MessageBoxText(box) == kDdxIntegerMessage;
            });
            script.Do([&] { PostClick(::GetDlgItem(box, IDOK)); });
            script.WaitFor("the message box gone", [&] { return !::IsWindow(box); });
            script.WaitFor(what, std::move(state), 3000);
        };
        script.Do([&] {
            ::SetWindowTextA(dlg.Item(IDC_MOUSE_MINUTES), "x");
            ClickControl(dlg.Item(IDC_SHUT_DOWN));
        });
        // The "x" is in the minutes, whose own box is still ticked, so that edit is checked and
        // refused. The hours' group must follow its box all the same, and the minutes' group must
        // stay enabled.
        refusedThen("the hours disabled", [&] {
            return !dlg.Checked(IDC_SHUT_DOWN) && groupIs(dlg, shutDownGroup, false) && groupIs(dlg, mouseGroup, true);
        });
        script.Do([&] { ClickControl(dlg.Item(IDC_SHUT_DOWN)); });
        refusedThen("the hours enabled",
                    [&] { return dlg.Checked(IDC_SHUT_DOWN) && groupIs(dlg, shutDownGroup, true); });
        script.Do([&] {
            ::SetWindowTextA(dlg.Item(IDC_SHUT_DOWN_HOURS), "30");
            ClickControl(dlg.Item(IDC_SHUT_DOWN));
        });
        // The message is still the one about the minutes' "x". The 30 hours, out of range, draw
        // none because their box has just been unticked.
        refusedThen("the hours disabled again", [&] { return groupIs(dlg, shutDownGroup, false); });
        script.Do([&] {
            ::SetWindowTextA(dlg.Item(IDC_MOUSE_MINUTES), "45");
            PostClick(dlg.Item(IDOK));
        });
        // With the minutes corrected to 45 nothing in use is invalid, so OK goes through although
        // the disabled hours edit still reads 30.
        EXPECT_EQ(IDOK, Run(dlg, script));
        EXPECT_EQ(TRUE, dlg.MouseExit());
        EXPECT_EQ(45, dlg.MouseMinutes());
        EXPECT_EQ(FALSE, dlg.ShutDown());
        // No interval in hours was stored in this test, so 2 is the default, kept through all the
        // refused exchanges.
        EXPECT_EQ(2, dlg.ShutDownHours()) << "30 was never accepted";
    }

    // A stored interval out of range behind an unticked box.
    StoreInt("ExitOnMouse", 0);
    // Beyond the accepted 0 to 120, but its box is unticked, so it must neither raise a message
    // nor block OK.
    StoreInt("MouseTimeOutInterval", 500);
    {
        ObservedSettingsDlg dlg;
        DialogScript script;
        WaitOpen(script, dlg);
        script.Do([&] {
            EXPECT_TRUE(groupIs(dlg, mouseGroup, false));
            ClickControl(dlg.Item(IDC_SHOW_MAIL));
        });
        script.WaitFor("OK enabled", [&] { return dlg.Enabled(IDOK); }).Pause(200);
        script.Do([&] {
            EXPECT_EQ(nullptr, FindOwnedDialog(dlg.m_hWnd));
            PostClick(dlg.Item(IDOK));
        });
        EXPECT_EQ(IDOK, Run(dlg, script));
        // Kept as stored, not cut down to the limit of 120.
        EXPECT_EQ(500, dlg.MouseMinutes());
    }
}

// Integer texts as the framework reads them.
TEST_F(DialogTest, IntegerTextsAreReadAsTheFrameworkReadsThem)
{
    // Spaces around a number, a plus sign and leading zeros are accepted. Spaces inside it,
    // trailing letters and hex notation are not. "-1" is a proper number and fails on the range,
    // and 99999999999, too large for an int, gets the range message as well.
    const struct {
        const char* text;
        const char* message;  // nullptr: accepted
        // Looked at only in the accepted rows. Each of these differs from the value before it, 15,
        // 0, 7, 12, 0, 7, so an exchange that did not happen would show.
        int value;
    } rows[] = {
        {"0", nullptr, 0},
        {"  7 ", nullptr, 7},
        {"+12", nullptr, 12},
        {"-0", nullptr, 0},
        {"007", nullptr, 7},
        {"", kDdxIntegerMessage, 0},
        {" ", kDdxIntegerMessage, 0},
        {"-", kDdxIntegerMessage, 0},
        {"1x", kDdxIntegerMessage, 0},
        {"1 2", kDdxIntegerMessage, 0},
        {"0x10", kDdxIntegerMessage, 0},
        {"-1", "Please enter an integer between 0 and 120.", 0},
        {"99999999999", "Please enter an integer between 0 and 120.", 0},
    };
    // Ticks the option, because the minutes are checked only while their edit is enabled.
    StoreInt("ExitOnMouse", 1);
    ObservedSettingsDlg dlg;
    DialogScript script;
    HWND box = nullptr;
    WaitOpen(script, dlg);
    // One dialog serves all rows: a refusal leaves it open, and each row replaces the whole text.
    for (const auto& row : rows) {
        script.Do([&] {
            ::SetWindowTextA(dlg.Item(IDC_MOUSE_MINUTES), row.text);
            // A click on an unrelated check box runs the exchange that reads the minutes and,
            // unlike OK, does not close the dialog when it succeeds.
            PostClick(dlg.Item(IDC_SHOW_MAIL));
        });
        if (row.message) {
            script.WaitFor(std::string("the message for [") + row.text + "]", [&] {
                box = FindOwnedDialog(dlg.m_hWnd);
                return box && MessageBoxText(box) == row.message;
            });
            script.Do([&] { PostClick(::GetDlgItem(box, IDOK)); });
            script.WaitFor("the message box gone", [&] { return !::IsWindow(box); });
        } else {
            // An accepted text produces nothing to wait for, so a short pause stands in before
            // checking that no message came up and that the value was taken over.
            script.Pause(100).Do([&] {
                EXPECT_EQ(nullptr, FindOwnedDialog(dlg.m_hWnd)) << row.text;
                EXPECT_EQ(row.value, dlg.MouseMinutes()) << row.text;
            });
        }
    }
    script.Do([&] { ClickControl(dlg.Item(IDCANCEL)); });
    EXPECT_EQ(IDCANCEL, Run(dlg, script));
}
