#include <cstring>
#include <vector>

#include "framework/Dpi.h"
#include "framework/Unicode.h"
#include "framework/WinApp.h"
#include "settings/ClockSettings.h"
#include "settings/SettingsTable.h"

// The record's stored form: the values of the profile section, as the
// settings table names them.

namespace {

// The first sizeof(T) bytes of a stored block; a missing or shorter block
// leaves the value as it is.
template <typename T>
bool ReadBlock(CWinApp& app, const char* entry, T& value)
{
    std::vector<BYTE> data;
    if (!app.GetProfileBinary(kSettingsSection, entry, data) || data.size() < sizeof(T))
        return false;
    std::memcpy(&value, data.data(), sizeof(T));
    return true;
}

template <typename T>
void WriteBlock(CWinApp& app, const char* entry, const T& value)
{
    app.WriteProfileBinary(kSettingsSection, entry, &value, sizeof(T));
}

template <typename T>
void ExchangeBlock(CWinApp& app, const char* entry, T& value, bool bSave)
{
    if (bSave)
        WriteBlock(app, entry, value);
    else
        ReadBlock(app, entry, value);
}

// Every character is a glyph drawn each frame; the dialog stores at most
// kCustomTextChars characters (each UTF-16 unit is at most 3 bytes of UTF-8).
constexpr size_t kMaxCustomText = 256;
static_assert(kMaxCustomText >= 3 * kCustomTextChars);

void LoadText(CWinApp& app, const SettingRow& row, std::string& text)
{
    // The NT line reads the stored UTF-16 whatever code page wrote it.
    const char* fallback = std::get<const char*>(row.fallback);
    text = IsUnicodePlatform() ? app.GetProfileStringUtf8(kSettingsSection, row.name, fallback)
                               : app.GetProfileString(kSettingsSection, row.name, fallback);
    if (text.size() > kMaxCustomText) {
        // Cut between characters, never inside a UTF-8 sequence.
        size_t end = kMaxCustomText;
        while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
            --end;
        text.resize(end);
    }
}

void SaveText(CWinApp& app, const SettingRow& row, const std::string& text)
{
    if (IsUnicodePlatform())
        app.WriteProfileStringUtf8(kSettingsSection, row.name, text.c_str());
    else
        app.WriteProfileString(kSettingsSection, row.name, text.c_str());
}

void LoadColour(CWinApp& app, const SettingRow& row, CClockSettings& s)
{
    COLORREF cr;
    if (!ReadBlock(app, row.name, cr))
        return;
    if (row.seedsAllColours)
        s.m_crFace = s.m_crDate = s.m_crSecondHand = cr;
    SettingField<COLORREF>(s, row) = cr;
}

// A font stored by 1.0.0.1, without the DPI beside it, is read as it was
// written, at the system's DPI, so that it keeps its size.
void ExchangeFont(CWinApp& app, const SettingRow& row, CClockSettings& s, bool bSave)
{
    LOGFONTA lf{};
    if (!bSave) {
        if (ReadBlock(app, row.name, lf)) {
            UINT dpi = app.GetProfileInt(kSettingsSection, kFontDpiEntry, 0);
            if (dpi < 48 || dpi > 960)  // none, or none a screen has
                dpi = GetSystemDpi();
            ScaleLogFont(lf, dpi, kDefaultDpi);
            s.SetFont(lf);
        }
    } else if (s.GetStoredLogFont(&lf) == sizeof lf) {
        WriteBlock(app, row.name, lf);
        app.WriteProfileInt(kSettingsSection, kFontDpiEntry, kDefaultDpi);
    }
}

// The record to the profile or back, row by row.
void Exchange(CClockSettings& s, bool bSave)
{
    CWinApp* app = AfxGetApp();
    if (!app)
        return;

    for (const SettingRow& row : SettingsTable()) {
        switch (row.kind) {
            case SettingKind::Int:
            case SettingKind::Bool: {
                int& value = SettingField<int>(s, row);
                if (bSave)
                    app->WriteProfileInt(kSettingsSection, row.name, value);
                else
                    value =
                        static_cast<int>(app->GetProfileInt(kSettingsSection, row.name, std::get<int>(row.fallback)));
                break;
            }
            case SettingKind::Text:
                if (bSave)
                    SaveText(*app, row, SettingField<std::string>(s, row));
                else
                    LoadText(*app, row, SettingField<std::string>(s, row));
                break;
            case SettingKind::Real: ExchangeBlock(*app, row.name, SettingField<double>(s, row), bSave); break;
            case SettingKind::Colour:
                if (bSave)
                    WriteBlock(*app, row.name, SettingField<COLORREF>(s, row));
                else
                    LoadColour(*app, row, s);
                break;
            case SettingKind::Font: ExchangeFont(*app, row, s, bSave); break;
        }
    }
}

}  // namespace

void CClockSettings::Load() { Exchange(*this, false); }

void CClockSettings::Save() { Exchange(*this, true); }
