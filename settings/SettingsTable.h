#pragma once
#include <memory>
#include <span>
#include <string>
#include <variant>

#include "base/PlainTypes.h"
#include "settings/ClockSettings.h"

// How a value is kept in the profile: integers and flags as REG_DWORD through
// the profile's integer functions, text as REG_SZ, reals, colours and the
// font as REG_BINARY blocks of their in-memory bytes.
enum class SettingKind { Int, Bool, Text, Real, Colour, Font };

using SettingMember = std::variant<int CClockSettings::*, std::string CClockSettings::*, double CClockSettings::*,
                                   COLORREF CClockSettings::*, std::unique_ptr<CFont> CClockSettings::*>;
using SettingDefault = std::variant<std::monostate, int, const char*, double, COLORREF>;

// One stored value: its name in the profile, its kind, the record's member
// that holds it and the value a new record starts with.
struct SettingRow {
    const char* name;
    SettingKind kind;
    SettingMember member;
    SettingDefault fallback;
    // Read alone, this colour also stands for the others: older versions
    // stored one colour for the whole clock.
    bool seedsAllColours = false;
};

// Every stored value of the record, once, in the order Save writes them.
std::span<const SettingRow> SettingsTable();

// The record's member a row names, as the type its kind says.
template <typename T>
T& SettingField(CClockSettings& s, const SettingRow& row)
{
    return s.*std::get<T CClockSettings::*>(row.member);
}
template <typename T>
const T& SettingField(const CClockSettings& s, const SettingRow& row)
{
    return s.*std::get<T CClockSettings::*>(row.member);
}

// The profile section that holds them.
extern const char kSettingsSection[];
// Beside the font, the DPI its stored size is meant at (96, as this version
// writes it); a font without it was stored by 1.0.0.1, at the system's DPI.
extern const char kFontDpiEntry[];
// The profile section of the colour pickers' custom colours.
extern const char kCustomColoursSection[];

// The longest custom text the dialog takes, in characters.
constexpr int kCustomTextChars = 40;

// The date ring and the second hand follow the face colour until the user
// picks one of their own: stored as the face's colour, shown by their pickers
// as the default box (the pickers' CLR_DEFAULT).
constexpr COLORREF kFollowFace = 0xFF000000;
// What a follower's picker shows for its stored colour.
COLORREF ShownFollowerColour(COLORREF stored, COLORREF face);
// What a follower stores for its picker's choice.
COLORREF StoredFollowerColour(COLORREF chosen, COLORREF face);
