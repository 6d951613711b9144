#include <cstring>
#include <vector>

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

// Every character is a glyph drawn each frame; the dialog stores at most 40
// characters (40 UTF-16 units are at most 120 bytes of UTF-8).
constexpr size_t kMaxCustomText = 256;

}  // namespace

void CClockSettings::Load()
{
    CWinApp* app = AfxGetApp();
    if (!app)
        return;

    for (const SettingRow& row : SettingsTable()) {
        switch (row.kind) {
            case SettingKind::Int:
            case SettingKind::Bool:
                SettingField<int>(*this, row) =
                    static_cast<int>(app->GetProfileInt(kSettingsSection, row.name, std::get<int>(row.fallback)));
                break;
            case SettingKind::Text: {
                // The NT line reads the stored UTF-16 whatever code page wrote it.
                std::string& text = SettingField<std::string>(*this, row);
                const char* fallback = std::get<const char*>(row.fallback);
                text = IsUnicodePlatform() ? app->GetProfileStringUtf8(kSettingsSection, row.name, fallback)
                                           : app->GetProfileString(kSettingsSection, row.name, fallback);
                if (text.size() > kMaxCustomText) {
                    // Cut between characters, never inside a UTF-8 sequence.
                    size_t end = kMaxCustomText;
                    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
                        --end;
                    text.resize(end);
                }
                break;
            }
            case SettingKind::Real: ReadBlock(*app, row.name, SettingField<double>(*this, row)); break;
            case SettingKind::Colour: {
                COLORREF cr;
                if (!ReadBlock(*app, row.name, cr))
                    break;
                if (row.seedsAllColours)
                    m_crFace = m_crDate = m_crSecondHand = cr;
                SettingField<COLORREF>(*this, row) = cr;
                break;
            }
            case SettingKind::Font: {
                LOGFONTA lf;
                if (ReadBlock(*app, row.name, lf))
                    SetFont(lf);
                break;
            }
        }
    }
}

void CClockSettings::Save()
{
    CWinApp* app = AfxGetApp();
    if (!app)
        return;

    for (const SettingRow& row : SettingsTable()) {
        switch (row.kind) {
            case SettingKind::Int:
            case SettingKind::Bool:
                app->WriteProfileInt(kSettingsSection, row.name, SettingField<int>(*this, row));
                break;
            case SettingKind::Text:
                if (IsUnicodePlatform())
                    app->WriteProfileStringUtf8(kSettingsSection, row.name,
                                                SettingField<std::string>(*this, row).c_str());
                else
                    app->WriteProfileString(kSettingsSection, row.name, SettingField<std::string>(*this, row).c_str());
                break;
            case SettingKind::Real: WriteBlock(*app, row.name, SettingField<double>(*this, row)); break;
            case SettingKind::Colour: WriteBlock(*app, row.name, SettingField<COLORREF>(*this, row)); break;
            case SettingKind::Font: {
                LOGFONTA lf{};
                if (GetStoredLogFont(&lf) == sizeof lf)
                    WriteBlock(*app, row.name, lf);
                break;
            }
        }
    }
}
