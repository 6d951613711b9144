#include "settings/SettingsTable.h"

#include "settings/ClockSettings.h"

const char kSettingsSection[] = "Settings2";
const char kFontDpiEntry[] = "FontDpi";
const char kCustomColoursSection[] = "CustomColors";

// A follower picked in exactly the face's colour also shows as following, since only equality is
// tested. If the face changes from red to blue, a red follower shown against red and stored
// against blue becomes blue.
COLORREF ShownFollowerColour(COLORREF stored, COLORREF face) { return stored == face ? kFollowFace : stored; }

COLORREF StoredFollowerColour(COLORREF chosen, COLORREF face) { return chosen == kFollowFace ? face : chosen; }

namespace {
using S = CClockSettings;
constexpr COLORREF kRed = RGB(255, 0, 0);

// "Color" must stay ahead of the other two colours: loading it overwrites all three, and the later
// rows then restore their own. Each fallback must hold the type its kind reads, or std::get throws
// in the constructor.
const SettingRow kRows[] = {
    {"Face", SettingKind::Int, &S::m_nFace, 0},
    {"UseCustomText", SettingKind::Bool, &S::m_bUseCustomText, FALSE},
    {"CustomText", SettingKind::Text, &S::m_strCustomText, ""},
    {"ForceLeftToRight", SettingKind::Bool, &S::m_bForceLeftToRight, FALSE},
    {"ExitOnMouse", SettingKind::Bool, &S::m_bExitOnMouse, FALSE},
    {"MouseTimeOutInterval", SettingKind::Int, &S::m_nMouseTimeOutInterval, 15},
    {"ShutDownComputer", SettingKind::Bool, &S::m_bShutDownComputer, FALSE},
    {"ShutDownComputerInterval", SettingKind::Int, &S::m_nShutDownComputerInterval, 2},
    {"ShowNewMailNotification", SettingKind::Bool, &S::m_bShowNewMailNotification, TRUE},
    {"TrackingSpeed", SettingKind::Real, &S::m_dTrackingSpeed, 0.5},
    {"RotationSpeed", SettingKind::Real, &S::m_dRotationSpeed, -0.001},
    {"Color", SettingKind::Colour, &S::m_crFace, kRed, true},
    {"DateColor", SettingKind::Colour, &S::m_crDate, kRed},
    {"SecondHandColor", SettingKind::Colour, &S::m_crSecondHand, kRed},
    {"Font", SettingKind::Font, &S::m_pFont, std::monostate{}},
    {"DateInMyLanguage", SettingKind::Bool, &S::m_bDateInMyLanguage, FALSE},
    {"Monitors", SettingKind::Int, &S::m_nMonitors, int{S::kOneClockAcrossMonitors}},
};
}  // namespace

std::span<const SettingRow> SettingsTable() { return kRows; }
