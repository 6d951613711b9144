#include "settings/ClockSettings.h"

#include <cstring>
#include <vector>

#include "framework/Dpi.h"
#include "framework/Unicode.h"
#include "framework/WinApp.h"
#include "settings/SettingsTable.h"

namespace {

static_assert(sizeof(double) == 8 && sizeof(COLORREF) == 4 && sizeof(LOGFONTA) == 60,
              "the stored blocks have these sizes");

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

// The record's member a row names, as the type its kind says.
template <typename T>
T& Field(CClockSettings& s, const SettingRow& row)
{
    return s.*std::get<T CClockSettings::*>(row.member);
}

}  // namespace

CClockSettings::CClockSettings() : m_pFont(std::make_unique<CFont>())
{
    for (const SettingRow& row : SettingsTable()) {
        switch (row.kind) {
            case SettingKind::Int:
            case SettingKind::Bool: Field<int>(*this, row) = std::get<int>(row.fallback); break;
            case SettingKind::Text: Field<std::string>(*this, row) = std::get<const char*>(row.fallback); break;
            case SettingKind::Real: Field<double>(*this, row) = std::get<double>(row.fallback); break;
            case SettingKind::Colour: Field<COLORREF>(*this, row) = std::get<COLORREF>(row.fallback); break;
            case SettingKind::Font:
                // A stock object: borrowed, never freed.
                m_pFont->Attach(::GetStockObject(SYSTEM_FONT));
                break;
        }
    }
}

CClockSettings::~CClockSettings() { m_pFont->DeleteObject(); }

void CClockSettings::SetFont(const LOGFONTA& lf)
{
    LOGFONTA safe = lf;
    // A stored face name need not end within its 32 bytes.
    safe.lfFaceName[LF_FACESIZE - 1] = '\0';
    m_pFont->DeleteObject();
    if (!m_pFont->CreateFontIndirect(&safe))
        m_pFont->Attach(::GetStockObject(SYSTEM_FONT));
}

int CClockSettings::GetStoredLogFont(LOGFONTA* lf) const
{
    int n = m_pFont->GetLogFont(lf);
    if (n == sizeof *lf && !m_pFont->IsOwned()) {
        UINT dpi = GetSystemDpi();
        lf->lfHeight = ::MulDiv(lf->lfHeight, kDefaultDpi, static_cast<int>(dpi));
        lf->lfWidth = ::MulDiv(lf->lfWidth, kDefaultDpi, static_cast<int>(dpi));
    }
    return n;
}

CClockSettings& CClockSettings::operator=(const CClockSettings& rhs)
{
    if (this == &rhs)
        return *this;
    for (const SettingRow& row : SettingsTable()) {
        if (row.kind != SettingKind::Font) {
            std::visit(
                [&](auto member) {
                    if constexpr (!std::is_same_v<decltype(member), std::unique_ptr<CFont> CClockSettings::*>)
                        this->*member = rhs.*member;
                },
                row.member);
            continue;
        }
        LOGFONTA lf{};
        if (rhs.GetStoredLogFont(&lf) == sizeof lf) {
            SetFont(lf);
        } else {
            m_pFont->DeleteObject();
            m_pFont->Attach(::GetStockObject(SYSTEM_FONT));
        }
    }
    return *this;
}

void CClockSettings::Load()
{
    CWinApp* app = AfxGetApp();
    if (!app)
        return;

    for (const SettingRow& row : SettingsTable()) {
        switch (row.kind) {
            case SettingKind::Int:
            case SettingKind::Bool:
                Field<int>(*this, row) =
                    static_cast<int>(app->GetProfileInt(kSettingsSection, row.name, std::get<int>(row.fallback)));
                break;
            case SettingKind::Text:
                // The NT line reads the stored UTF-16 whatever code page wrote it.
                Field<std::string>(*this, row) =
                    IsUnicodePlatform()
                        ? app->GetProfileStringUtf8(kSettingsSection, row.name, std::get<const char*>(row.fallback))
                        : app->GetProfileString(kSettingsSection, row.name, std::get<const char*>(row.fallback));
                break;
            case SettingKind::Real: ReadBlock(*app, row.name, Field<double>(*this, row)); break;
            case SettingKind::Colour: {
                COLORREF cr;
                if (!ReadBlock(*app, row.name, cr))
                    break;
                if (row.seedsAllColours)
                    m_crFace = m_crDate = m_crSecondHand = cr;
                Field<COLORREF>(*this, row) = cr;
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
            case SettingKind::Bool: app->WriteProfileInt(kSettingsSection, row.name, Field<int>(*this, row)); break;
            case SettingKind::Text:
                if (IsUnicodePlatform())
                    app->WriteProfileStringUtf8(kSettingsSection, row.name, Field<std::string>(*this, row).c_str());
                else
                    app->WriteProfileString(kSettingsSection, row.name, Field<std::string>(*this, row).c_str());
                break;
            case SettingKind::Real: WriteBlock(*app, row.name, Field<double>(*this, row)); break;
            case SettingKind::Colour: WriteBlock(*app, row.name, Field<COLORREF>(*this, row)); break;
            case SettingKind::Font: {
                LOGFONTA lf{};
                if (GetStoredLogFont(&lf) == sizeof lf)
                    WriteBlock(*app, row.name, lf);
                break;
            }
        }
    }
}
