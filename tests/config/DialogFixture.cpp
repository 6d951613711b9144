#include "DialogFixture.h"

#include <cstdlib>
#include <cstring>

#include "support/Canvas.h"
#include "support/ChildProcess.h"
#include "support/ClockAccess.h"
#include "support/WineSetting.h"
#include "windows/ClockWnd.h"

const CClockSettings& ObservedSettingsDlg::Shown() const
{
    // Stands in while there is no preview, so a polled condition may call this at any time; all
    // such calls share this one object.
    static CClockSettings none;
    CClockWnd* preview = Preview();
    return preview ? ClockWndAccess::Settings(*preview) : none;
}

LOGFONTA LogFontOf(HGDIOBJ font)
{
    LOGFONTA lf{};
    ::GetObjectA(font, sizeof lf, &lf);
    return lf;
}

std::string ComboSelection(HWND combo)
{
    int i = static_cast<int>(::SendMessageA(combo, CB_GETCURSEL, 0, 0));
    char text[256] = "";
    // The length excludes the terminating null, so 255 characters still fit the buffer and 256
    // give "". With nothing selected the index is negative and the result is "" too.
    if (i >= 0 && ::SendMessageA(combo, CB_GETLBTEXTLEN, i, 0) < static_cast<LRESULT>(sizeof text))
        ::SendMessageA(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
    return text;
}

bool SelectInCombo(HWND dialog, int id, const char* text)
{
    HWND combo = ::GetDlgItem(dialog, id);
    // Matches by prefix, searching from the top of the list: "Ari" would select the first entry
    // that begins so. The message sends no CBN_SELCHANGE, so the dialog is notified by hand below,
    // as after a user's click.
    if (::SendMessageA(combo, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text)) == CB_ERR)
        return false;
    ::SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
    return true;
}

RegistrySnapshot Snapshot(const std::string& path)
{
    RegistrySnapshot all;
    HKEY hKey = nullptr;
    if (::RegOpenKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &hKey) != ERROR_SUCCESS)
        return all;
    for (DWORD i = 0;; ++i) {
        char name[256];
        DWORD nameLen = sizeof name, type = 0, size = 0;
        if (::RegEnumValueA(hKey, i, name, &nameLen, nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
            break;
        std::vector<BYTE> data(size);
        // The first call overwrote the buffer size with the name's length, so it is set again
        // before the name and data are read.
        nameLen = sizeof name;
        ::RegEnumValueA(hKey, i, name, &nameLen, nullptr, &type, data.data(), &size);
        all[path + "\\" + name] = {type, data};
    }
    for (DWORD i = 0;; ++i) {
        char sub[256];
        DWORD subLen = sizeof sub;
        if (::RegEnumKeyExA(hKey, i, sub, &subLen, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        // The trailing backslash marks a key, so a subkey without values still shows up when two
        // snapshots are compared.
        all[path + "\\" + sub + "\\"] = {0, {}};
        for (auto& entry : Snapshot(path + "\\" + sub))
            all.insert(entry);
    }
    ::RegCloseKey(hKey);
    return all;
}

namespace {
// Every dialog, message box and font chooser here is a top-level window.
const bool s_bUnmanaged = RestartUnmanaged();
}  // namespace

void DialogTest::SetUp()
{
    ProfileKeyTest::SetUp();
    m_app.SetRegistryKey(Company());
}

void DialogTest::StoreInt(const char* name, int value) { m_app.WriteProfileInt("Settings2", name, value); }

void DialogTest::StoreText(const char* name, const char* value) { m_app.WriteProfileString("Settings2", name, value); }

bool DialogTest::StoredFont(LOGFONTA& lf) const
{
    DWORD type = 0;
    std::vector<BYTE> data;
    // Type and size are checked before the copy; on false, lf keeps what the caller put there.
    if (!QueryRegistryValue(SectionKey(), "Font", type, data) || type != REG_BINARY || data.size() != sizeof lf)
        return false;
    std::memcpy(&lf, data.data(), sizeof lf);
    return true;
}

void DialogTest::ExpectStoredFont(const char* face, LONG height) const
{
    LOGFONTA stored{};
    ASSERT_TRUE(StoredFont(stored));
    EXPECT_STREQ(face, stored.lfFaceName);
    EXPECT_EQ(height, stored.lfHeight);
}

INT_PTR DialogTest::Run(CSettingsDlg& dlg, DialogScript& script)
{
    // Must come before DoModal, which returns only once the dialog has ended.
    script.Start();
    INT_PTR result = dlg.DoModal();
    script.Stop();
    EXPECT_TRUE(script.Finished()) << "the dialog ended before its script";
    EXPECT_FALSE(script.Aborted());
    return result;
}

void DialogTest::WaitOpen(DialogScript& script, const ObservedSettingsDlg& dlg)
{
    // The step keeps a reference, so the dialog must outlive the script's run.
    script.WaitFor("the settings dialog", [&dlg] { return dlg.Open(); });
}

LOGFONTA MakeLogFont(const char* face, int height)
{
    LOGFONTA lf{};
    lf.lfHeight = height;
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    // The structure starts zeroed and at most 31 characters are copied, so a long face name is cut
    // but stays terminated.
    std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    return lf;
}

namespace {
constexpr char kChildMode[] = "ZANTHIC_DIALOG_CHILD";

// This test once more in a program of its own; its exit code.
DWORD RunThisTestAgain()
{
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string filter = std::string("--gtest_filter=") + info->test_suite_name() + "." + info->name();
    return RunToExitCode(ProgramDirectory() + ScopedWineSetting::ThisProgram(), {filter}, ProgramDirectory(),
                         {.timeoutMs = 120000, .shareStdHandles = true});
}
}  // namespace

std::string ChildMode()
{
    const char* mode = std::getenv(kChildMode);
    return mode ? mode : "";
}

// Callers return early when ChildMode is not empty; without that, each process would start
// another. The variable is cleared afterwards so that programs started later do not inherit the
// mode.
DWORD RunAgainWith(const std::string& mode)
{
    ::SetEnvironmentVariableA(kChildMode, mode.c_str());
    DWORD code = RunThisTestAgain();
    ::SetEnvironmentVariableA(kChildMode, nullptr);
    return code;
}

void Photograph(const std::vector<HWND>& windows, const char* name)
{
    RECT all{};
    for (HWND h : windows) {
        RECT rc{};
        ::GetWindowRect(h, &rc);
        ::UnionRect(&all, &all, &rc);
    }
    Canvas canvas(all.right - all.left, all.bottom - all.top, RGB(0, 0, 0));
    for (HWND h : windows) {
        RECT rc{};
        ::GetWindowRect(h, &rc);
        HDC dc = ::GetWindowDC(h);
        // A mirrored window's pixels as the screen shows them, not flipped back.
        ::SetLayout(dc, 0);
        ::BitBlt(canvas.dc()->m_hDC, rc.left - all.left, rc.top - all.top, rc.right - rc.left, rc.bottom - rc.top, dc,
                 0, 0, SRCCOPY);
        ::ReleaseDC(h, dc);
    }
    if (const char* folder = std::getenv("ZANTHIC_PICTURES")) {
        EXPECT_TRUE(canvas.SaveBitmap(std::string(folder) + "\\" + name));
    }
}
