#include "settings/ClockSettings.h"

#include "framework/Dpi.h"
#include "settings/SettingsTable.h"

namespace {

static_assert(sizeof(double) == 8 && sizeof(COLORREF) == 4 && sizeof(LOGFONTA) == 60,
              "the stored blocks have these sizes");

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

}  // namespace

CClockSettings::CClockSettings() : m_pFont(std::make_unique<CFont>())
{
    for (const SettingRow& row : SettingsTable()) {
        switch (row.kind) {
            case SettingKind::Int:
            case SettingKind::Bool: SettingField<int>(*this, row) = std::get<int>(row.fallback); break;
            case SettingKind::Text: SettingField<std::string>(*this, row) = std::get<const char*>(row.fallback); break;
            case SettingKind::Real: SettingField<double>(*this, row) = std::get<double>(row.fallback); break;
            case SettingKind::Colour: SettingField<COLORREF>(*this, row) = std::get<COLORREF>(row.fallback); break;
            case SettingKind::Font: UseStockFont(); break;
        }
    }
}

CClockSettings::~CClockSettings() { m_pFont->DeleteObject(); }

void CClockSettings::UseStockFont() { m_pFont->Attach(::GetStockObject(SYSTEM_FONT)); }

void CClockSettings::SetFont(const LOGFONTA& lf)
{
    LOGFONTA safe = BoundedFont(lf);
    m_pFont->DeleteObject();
    if (!m_pFont->CreateFontIndirect(&safe))
        UseStockFont();
}

int CClockSettings::GetStoredLogFont(LOGFONTA* lf) const
{
    int n = m_pFont->GetLogFont(lf);
    if (n == sizeof *lf && !m_pFont->IsOwned()) {
        ScaleLogFont(*lf, GetSystemDpi(), kDefaultDpi);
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
        if (rhs.GetStoredLogFont(&lf) == sizeof lf)
            SetFont(lf);
        else
            UseStockFont();
    }
    return *this;
}

CClockSettings::MonitorMode CClockSettings::GetMonitorMode() const
{
    switch (m_nMonitors) {
        case kClockOnEveryMonitor: return kClockOnEveryMonitor;
        case kMainMonitorOnly: return kMainMonitorOnly;
        default: return kOneClockAcrossMonitors;
    }
}
