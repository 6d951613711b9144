#pragma once
#include <windows.h>

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/SaverApp.h"
#include "config/SettingsDlg.h"
#include "framework/Dpi.h"
#include "settings/SettingsTable.h"
#include "support/DialogScript.h"
#include "support/InProcessHostApp.h"
#include "support/ProfileKey.h"
#include "support/ScopedRegistryValue.h"

// What the tests reach of the settings dialog beyond its public surface.
struct CSettingsDlg::TestAccess {
    static CClockSettings& Settings(CSettingsDlg& d) { return d.m_settings; }
    static CClockWnd* Preview(const CSettingsDlg& d) { return d.m_preview.Window(); }
    static CColourPickerXP& PickFace(CSettingsDlg& d) { return d.m_pickers.Face(); }
    static CColourPickerXP& PickDate(CSettingsDlg& d) { return d.m_pickers.Date(); }
    static CColourPickerXP& PickSecond(CSettingsDlg& d) { return d.m_pickers.Second(); }
    static const CFont& FontLabel(const CSettingsDlg& d) { return d.m_fontLabel.Font(); }
    static CEdit& EditCustomText(CSettingsDlg& d) { return d.m_customText.Edit(); }
    static int& MouseMinutes(CSettingsDlg& d) { return d.m_nMouseMinutes; }
    static BOOL& MouseExit(CSettingsDlg& d) { return d.m_bMouseExit; }
    static int& ShutDownHours(CSettingsDlg& d) { return d.m_nShutDownHours; }
    static BOOL& ShutDown(CSettingsDlg& d) { return d.m_bShutDown; }
    static BOOL& ShowMail(CSettingsDlg& d) { return d.m_bShowMail; }
    static bool Initialized(const CSettingsDlg& d) { return d.m_bInitialized; }
};

// The settings dialog with its timers and preview refreshes on record.
class ObservedSettingsDlg : public CSettingsDlg {
public:
    using CSettingsDlg::CSettingsDlg;

    UINT_PTR SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer) override
    {
        m_timersSet.emplace_back(nIDEvent, nElapse);
        m_lastTimerSet = ::GetTickCount();
        return CSettingsDlg::SetTimer(nIDEvent, nElapse, lpfnTimer);
    }
    BOOL KillTimer(UINT_PTR nIDEvent) override
    {
        m_timersKilled.push_back(nIDEvent);
        return CSettingsDlg::KillTimer(nIDEvent);
    }
    void RefreshPreview() override
    {
        ++m_nRefreshes;
        CSettingsDlg::RefreshPreview();
    }

    HWND Item(int id) const { return ::GetDlgItem(m_hWnd, id); }
    bool Checked(int id) const { return ::SendMessageA(Item(id), BM_GETCHECK, 0, 0) == BST_CHECKED; }
    bool Enabled(int id) const { return ::IsWindowEnabled(Item(id)) != FALSE; }
    bool Open() const { return m_hWnd && ::IsWindowVisible(m_hWnd) && TestAccess::Initialized(*this); }
    // What the preview clock was last given.
    const CClockSettings& Shown() const;

    CClockSettings& Settings() { return TestAccess::Settings(*this); }
    CClockWnd* Preview() const { return TestAccess::Preview(*this); }
    CColourPickerXP& PickFace() { return TestAccess::PickFace(*this); }
    CColourPickerXP& PickDate() { return TestAccess::PickDate(*this); }
    CColourPickerXP& PickSecond() { return TestAccess::PickSecond(*this); }
    const CFont& FontLabel() const { return TestAccess::FontLabel(*this); }
    CEdit& EditCustomText() { return TestAccess::EditCustomText(*this); }
    int& MouseMinutes() { return TestAccess::MouseMinutes(*this); }
    BOOL& MouseExit() { return TestAccess::MouseExit(*this); }
    int& ShutDownHours() { return TestAccess::ShutDownHours(*this); }
    BOOL& ShutDown() { return TestAccess::ShutDown(*this); }
    BOOL& ShowMail() { return TestAccess::ShowMail(*this); }

    std::vector<std::pair<UINT_PTR, UINT>> m_timersSet;
    std::vector<UINT_PTR> m_timersKilled;
    DWORD m_lastTimerSet = 0;
    int m_nRefreshes = 0;
};

// Every value under a key of HKEY_CURRENT_USER, subkeys included.
using RegistrySnapshot = std::map<std::string, std::pair<DWORD, std::vector<BYTE>>>;
RegistrySnapshot Snapshot(const std::string& path);

// The application object on a registry key of the tests' own.
class DialogTest : public ProfileKeyTest {
protected:
    DialogTest() : ProfileKeyTest("Dialog") {}
    std::string SectionKey() const { return CompanyPath() + "\\Zanthic Screen Saver\\Settings2"; }

    void SetUp() override;

    void StoreInt(const char* name, int value);
    void StoreText(const char* name, const char* value);
    // A font as this version stores it: with the DPI beside it, 96.
    template <typename T>
    void StoreBlock(const char* name, const T& value)
    {
        m_app.WriteProfileBinary("Settings2", name, &value, sizeof value);
        if (std::string(name) == "Font")
            StoreInt(kFontDpiEntry, kDefaultDpi);
    }

    // The stored "Font" value, when it is a binary value of a LOGFONTA's size.
    bool StoredFont(LOGFONTA& lf) const;
    // That value holds this face at this height.
    void ExpectStoredFont(const char* face, LONG height) const;

    // Runs the dialog modally while the script drives it.
    INT_PTR Run(CSettingsDlg& dlg, DialogScript& script);
    // The first steps of every script: the dialog is up and initialised.
    static void WaitOpen(DialogScript& script, const ObservedSettingsDlg& dlg);

    InProcessHostApp m_app;
};

LOGFONTA MakeLogFont(const char* face, int height);
LOGFONTA LogFontOf(HGDIOBJ font);

// The font chooser's lists: the selected entry ("" with none), and picking
// an entry as the user's click in the list does.
std::string ComboSelection(HWND combo);
bool SelectInCombo(HWND dialog, int id, const char* text);

// A test run again in a program of its own (for a screen DPI or a Wine
// setting read when a program starts): the mode it was given, "" in the
// first run.
std::string ChildMode();
// The current test once more with that mode; the program's exit code.
DWORD RunAgainWith(const std::string& mode);

// The screen's DPI for the programs started while it lives.
class ScopedLogPixels : public ScopedRegistryValue {
public:
    explicit ScopedLogPixels(DWORD dpi) : ScopedRegistryValue("Control Panel\\Desktop", "LogPixels", dpi) {}
};

// The windows as the screen shows them, frames included, on one picture,
// saved as a bitmap file of that name in the folder ZANTHIC_PICTURES names
// (nothing without it): the pictures of the read-me.
void Photograph(const std::vector<HWND>& windows, const char* name);
