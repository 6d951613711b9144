#pragma once
#include <string>
#include <string_view>

class CClockSettings;
struct SettingRow;

// The settings record as a page's URL query holds it: each value under its
// stored name; colours as CSS colours, the font as a CSS font ("bold 24px
// Noto Serif"), flags as 1 or 0, reals in full.

// Sets the value a row names from its text; false (the record as it was)
// when the name is unknown or the text does not parse. A Color alone also
// stands for the date's and the second hand's, as a stored one does; so,
// when the others follow.
bool SetWebSetting(CClockSettings& s, std::string_view name, const std::string& value);
// The row's value as text, as SetWebSetting reads it back.
std::string GetWebSetting(const CClockSettings& s, const SettingRow& row);
