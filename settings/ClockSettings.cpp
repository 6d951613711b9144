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

// What a stored font may ask of the rasteriser. The font chooser gives no
// width, escapement or orientation and weights of 0 to 1000; its heights
// reach the tens of thousands of pixels, but past 2048 a glyph alone is
// larger than any screen, while its bitmap costs the platform time and
// memory in the square of the size (a 32767-pixel glyph: half a second and
// a quarter of a gigabyte each), so sizes stop there.
constexpr LONG kMaxFontSize = 2048;
constexpr LONG kFullTurn = 3600;  // tenths of a degree

LONG Bounded(LONG v, LONG lo, LONG hi) { return v < lo ? lo : v > hi ? hi : v; }

LOGFONTA BoundedFont(const LOGFONTA& lf)
{
    LOGFONTA safe = lf;
    safe.lfHeight = Bounded(lf.lfHeight, -kMaxFontSize, kMaxFontSize);
    safe.lfWidth = Bounded(lf.lfWidth, -kMaxFontSize, kMaxFontSize);
    // The same angle, in the range every rasteriser expects.
    safe.lfEscapement = lf.lfEscapement % kFullTurn;
    safe.lfOrientation = lf.lfOrientation % kFullTurn;
    safe.lfWeight = Bounded(lf.lfWeight, 0, 1000);
    // A stored face name need not end within its 32 bytes.
    safe.lfFaceName[LF_FACESIZE - 1] = '\0';
    return safe;
}

// Every character is a glyph drawn each frame; the dialog stores at most 40
// characters (40 UTF-16 units are at most 120 bytes of UTF-8).
constexpr size_t kMaxCustomText = 256;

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
    LOGFONTA safe = BoundedFont(lf);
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
            case SettingKind::Text: {
                // The NT line reads the stored UTF-16 whatever code page wrote it.
                std::string& text = Field<std::string>(*this, row);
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

CClockSettings::MonitorMode CClockSettings::GetMonitorMode() const
{
    switch (m_nMonitors) {
        case kClockOnEveryMonitor: return kClockOnEveryMonitor;
        case kMainMonitorOnly: return kMainMonitorOnly;
        default: return kOneClockAcrossMonitors;
    }
}
