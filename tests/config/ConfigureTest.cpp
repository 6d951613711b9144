// The configure mode: the launcher opens the dialog over the window the
// command line names (the desktop when there is none), and what OK saves is
// the settings record's stored form, which the preview mode then draws.

#include <windows.h>
// ...which the system headers below need first.
#include <commctrl.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "DialogFixture.h"
#include "res/resource.h"
#include "settings/SettingsTable.h"
#include "support/Canvas.h"
#include "support/ChildProcess.h"
#include "support/Messages.h"
#include "support/ProfileKey.h"
#include "windows/ClockWnd.h"

namespace {
// Pure green has no red or blue, so shades of it on black keep both channels at 0; the preview
// check at the end relies on that.
constexpr COLORREF kGreen = RGB(0, 255, 0);

LRESULT CALLBACK HostProc(HWND h, UINT m, WPARAM w, LPARAM l) { return ::DefWindowProcA(h, m, w, l); }

HWND CreateHost(int cx, int cy)
{
    // The static initialiser registers the class on the first call only, as registering the same
    // name again would fail. The returned name is a literal and stays valid.
    static const char* cls = [] {
        WNDCLASSA wc{};
        wc.lpfnWndProc = HostProc;
        wc.hInstance = ::GetModuleHandleA(nullptr);
        wc.hbrBackground = static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH));
        wc.lpszClassName = "ConfigureTestHost";
        ::RegisterClassA(&wc);
        return wc.lpszClassName;
    }();
    // WS_CLIPCHILDREN keeps the host's white background from being painted over the preview child.
    // The size includes the caption, so the client area is smaller than cx by cy.
    HWND h = ::CreateWindowExA(0, cls, "host", WS_POPUP | WS_CAPTION | WS_CLIPCHILDREN | WS_VISIBLE, 20, 20, cx, cy,
                               nullptr, nullptr, ::GetModuleHandleA(nullptr), nullptr);
    ::UpdateWindow(h);
    return h;
}

POINT CentreOf(HWND hWnd)
{
    // A client rectangle starts at 0, 0, so half of right and bottom is the centre in client
    // coordinates.
    RECT rc{};
    ::GetClientRect(hWnd, &rc);
    return {rc.right / 2, rc.bottom / 2};
}

// A value's bytes as the registry holds them.
template <typename T>
std::vector<BYTE> Bytes(const T& value)
{
    // The argument's type sets the length: Bytes(1) is the four bytes of an int, Bytes(0.4) the
    // eight of a double. An expected value must therefore be written in the type that is stored.
    const BYTE* p = reinterpret_cast<const BYTE*>(&value);
    return std::vector<BYTE>(p, p + sizeof value);
}
// Text counts its terminating null, which is stored with a string value: "Hello there" is 11
// letters and 12 bytes.
std::vector<BYTE> Bytes(const char* text) { return std::vector<BYTE>(text, text + std::strlen(text) + 1); }

DWORD KindType(SettingKind kind)
{
    switch (kind) {
        case SettingKind::Int:
        case SettingKind::Bool: return REG_DWORD;
        case SettingKind::Text: return REG_SZ;
        // Any other kind is expected as the raw bytes of its value.
        default: return REG_BINARY;
    }
}
}  // namespace

TEST_F(DialogTest, ConfigureOpensTheDialogOverTheNamedWindowOrTheDesktop)
{
    HWND host = CreateHost(300, 200);
    ASSERT_TRUE(host);
    // A handle that did name a window but no longer does; the dialog must then open without an
    // owner, as with no handle.
    HWND dead = CreateHost(10, 10);
    ::DestroyWindow(dead);
    const struct {
        const char* what;
        HWND given;
        HWND owner;  // the dialog's owner while it runs
    } rows[] = {
        {"no handle", nullptr, nullptr},
        {"a window", host, host},
        {"a handle of no window", dead, nullptr},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        DialogScript script;
        HWND dlg = nullptr;
        // The steps are only queued here. They run while the modal dialog holds RunConfigure, and
        // this first one fills in dlg for the steps after it.
        script.WaitFor("the dialog", [&] { return (dlg = FindThreadWindow("Zanthic Settings")) != nullptr; });
        script.Do([&] {
            EXPECT_EQ(row.owner, ::GetWindow(dlg, GW_OWNER));
            // A modal dialog: its owner is disabled, never the desktop.
            EXPECT_EQ(row.owner == nullptr, ::IsWindowEnabled(host) != FALSE);
            EXPECT_TRUE(::IsWindowEnabled(::GetDesktopWindow()));
            PostMouseClick(::GetDlgItem(dlg, IDC_FACE_ROMAN), CentreOf(::GetDlgItem(dlg, IDC_FACE_ROMAN)));
        });
        // Waiting for OK shows that the dialog has taken the click, so Cancel has a real change to
        // throw away.
        script.WaitFor("OK enabled", [&] { return ::IsWindowEnabled(::GetDlgItem(dlg, IDOK)) != FALSE; });
        script.Do([&] { PostMouseClick(::GetDlgItem(dlg, IDCANCEL), CentreOf(::GetDlgItem(dlg, IDCANCEL))); });
        script.Start();
        // Returns only once the dialog is closed, so the script has to be started before this
        // call.
        m_app.RunConfigure(row.given);
        script.Stop();
        EXPECT_TRUE(script.Finished());
        EXPECT_FALSE(::IsWindow(dlg));
        EXPECT_TRUE(::IsWindowEnabled(host));
        EXPECT_EQ(nullptr, m_app.m_pMainWnd);
        // Cancel must leave the settings key without a single value, despite the changed face.
        EXPECT_TRUE(Snapshot(SectionKey()).empty());
    }
    ::DestroyWindow(host);
}

// OK stores every field of the record, in the record's stored form, and the
// preview mode then draws what was stored.
TEST_F(DialogTest, OkSavesEveryFieldInTheStoredFormAndThePreviewDrawsIt)
{
    DialogScript script;
    HWND dlg = nullptr;
    auto item = [&](int id) { return ::GetDlgItem(dlg, id); };
    auto click = [&](int id) { PostMouseClick(item(id), CentreOf(item(id))); };
    script.WaitFor("the dialog", [&] { return (dlg = FindThreadWindow("Zanthic Settings")) != nullptr; });
    script.Do([&] {
        click(IDC_FACE_ROMAN);
        click(IDC_SHOW_MAIL);  // on by default: now off
        click(IDC_EXIT_ON_MOUSE);
        click(IDC_SHUT_DOWN);
        click(IDC_LEFT_TO_RIGHT);
        click(IDC_CUSTOM_TEXT);
        click(IDC_DATE_IN_MY_LANGUAGE);
        ::SendMessageA(item(IDC_MONITORS), CB_SETCURSEL, 2, 0);
        ::SendMessageA(dlg, WM_COMMAND, MAKEWPARAM(IDC_MONITORS, CBN_SELCHANGE),
                       reinterpret_cast<LPARAM>(item(IDC_MONITORS)));
        HWND rotation = item(IDC_ROTATION_SPEED);
        ::SendMessageA(rotation, TBM_SETPOS, TRUE, 15);
        ::SendMessageA(dlg, WM_HSCROLL, MAKEWPARAM(TB_ENDTRACK, 0), reinterpret_cast<LPARAM>(rotation));
        PostKey(item(IDC_TRACKING_SPEED), VK_LEFT);
        // Green on the face; the other two pickers follow it from their default box.
        ::SendMessageA(item(IDC_FACE_COLOUR), CPN_SELENDOK, kGreen, 0);
    });
    script.WaitFor("the groups enabled", [&] {
        return ::IsWindowEnabled(item(IDC_MOUSE_MINUTES)) && ::IsWindowEnabled(item(IDC_CUSTOM_TEXT_EDIT));
    });
    script.Do([&] {
        ::SetWindowTextA(item(IDC_MOUSE_MINUTES), "90");
        ::SetWindowTextA(item(IDC_SHUT_DOWN_HOURS), "7");
        ::SetWindowTextA(item(IDC_CUSTOM_TEXT_EDIT), "Hello there");
    });
    script.Pause(1200).Do([&] { click(IDOK); });
    script.Start();
    m_app.RunConfigure(nullptr);
    script.Stop();
    ASSERT_TRUE(script.Finished());

    // Every value of the settings table, of its kind, holding what was chosen.
    LOGFONTA stock{};
    ::GetObjectA(::GetStockObject(SYSTEM_FONT), sizeof stock, &stock);
    const std::map<std::string, std::vector<BYTE>> expected = {
        {"Face", Bytes(1)},
        {"UseCustomText", Bytes(1)},
        {"CustomText", Bytes("Hello there")},
        {"ForceLeftToRight", Bytes(1)},
        {"ExitOnMouse", Bytes(1)},
        {"MouseTimeOutInterval", Bytes(90)},
        {"ShutDownComputer", Bytes(1)},
        {"ShutDownComputerInterval", Bytes(7)},
        {"ShowNewMailNotification", Bytes(0)},
        {"TrackingSpeed", Bytes(0.4)},
        {"RotationSpeed", Bytes(-0.003)},
        {"Color", Bytes(kGreen)},
        {"DateColor", Bytes(kGreen)},
        {"SecondHandColor", Bytes(kGreen)},
        {"Font", Bytes(stock)},
        {"DateInMyLanguage", Bytes(1)},
        {"Monitors", Bytes(2)},
    };
    const std::string key = SectionKey();
    ASSERT_EQ(expected.size(), SettingsTable().size());
    for (const SettingRow& row : SettingsTable()) {
        SCOPED_TRACE(row.name);
        DWORD type = 0;
        std::vector<BYTE> data;
        ASSERT_TRUE(QueryRegistryValue(key, row.name, type, data));
        EXPECT_EQ(KindType(row.kind), type);
        ASSERT_EQ(1u, expected.count(row.name));
        EXPECT_EQ(expected.at(row.name), data);
    }
    // Each row's value, and beside the font the DPI it is meant at.
    DWORD type = 0;
    std::vector<BYTE> dpi;
    ASSERT_TRUE(QueryRegistryValue(key, kFontDpiEntry, type, dpi));
    EXPECT_EQ(static_cast<DWORD>(REG_DWORD), type);
    EXPECT_EQ(Bytes(96), dpi);
    EXPECT_EQ(SettingsTable().size() + 1, RegistryValueCount(key));

    // The preview mode in a host draws the stored colour.
    HWND host = CreateHost(322, 242);
    m_app.RunPreview(host);
    ASSERT_NE(nullptr, m_app.m_pMainWnd);
    HWND child = m_app.m_pMainWnd->m_hWnd;
    PumpMessages(10000, [&] { return Canvas(child).Count(kGreen) > 50; });
    EXPECT_GT(Canvas(child).Count(kGreen), 50);
    EXPECT_EQ(0, Canvas(child).CountWhere([](COLORREF c) { return GetRValue(c) != 0 || GetBValue(c) != 0; }));
    ::DestroyWindow(host);
    MSG msg;
    ::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
}
