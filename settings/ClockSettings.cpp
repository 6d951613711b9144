#include "settings/ClockSettings.h"

#include <cstring>
#include <vector>

#include "framework/WinApp.h"

namespace {
constexpr char kSection[] = "Settings2";
constexpr COLORREF kDefaultColour = RGB(255, 0, 0);

static_assert(sizeof(double) == 8 && sizeof(COLORREF) == 4 && sizeof(LOGFONTA) == 60,
              "the stored blocks have these sizes");

// The first sizeof(T) bytes of a stored block; a missing or shorter block
// leaves the value as it is.
template <typename T>
bool ReadBlock(CWinApp& app, const char* entry, T& value)
{
    std::vector<BYTE> data;
    if (!app.GetProfileBinary(kSection, entry, data) || data.size() < sizeof(T))
        return false;
    std::memcpy(&value, data.data(), sizeof(T));
    return true;
}

template <typename T>
void WriteBlock(CWinApp& app, const char* entry, const T& value)
{
    app.WriteProfileBinary(kSection, entry, &value, sizeof(T));
}

int ReadInt(CWinApp& app, const char* entry, int nDefault)
{
    return static_cast<int>(app.GetProfileInt(kSection, entry, nDefault));
}
}  // namespace

CClockSettings::CClockSettings()
    : m_crFace(kDefaultColour),
      m_crDate(kDefaultColour),
      m_crSecondHand(kDefaultColour),
      m_nFace(0),
      m_dTrackingSpeed(0.5),
      m_dRotationSpeed(-0.001),
      m_pFont(std::make_unique<CFont>()),
      m_bExitOnMouse(FALSE),
      m_bShowNewMailNotification(TRUE),
      m_bShutDownComputer(FALSE),
      m_bForceLeftToRight(FALSE),
      m_bUseCustomText(FALSE),
      m_nMouseTimeOutInterval(15),
      m_nShutDownComputerInterval(2)
{
    // A stock object: borrowed, never freed.
    m_pFont->Attach(::GetStockObject(SYSTEM_FONT));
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

CClockSettings& CClockSettings::operator=(const CClockSettings& rhs)
{
    if (this == &rhs)
        return *this;
    LOGFONTA lf{};
    if (rhs.m_pFont->GetLogFont(&lf) == sizeof lf) {
        SetFont(lf);
    } else {
        m_pFont->DeleteObject();
        m_pFont->Attach(::GetStockObject(SYSTEM_FONT));
    }
    m_dTrackingSpeed = rhs.m_dTrackingSpeed;
    m_dRotationSpeed = rhs.m_dRotationSpeed;
    m_crFace = rhs.m_crFace;
    m_crDate = rhs.m_crDate;
    m_crSecondHand = rhs.m_crSecondHand;
    m_nFace = rhs.m_nFace;
    m_bShowNewMailNotification = rhs.m_bShowNewMailNotification;
    m_bExitOnMouse = rhs.m_bExitOnMouse;
    m_nMouseTimeOutInterval = rhs.m_nMouseTimeOutInterval;
    m_bShutDownComputer = rhs.m_bShutDownComputer;
    m_nShutDownComputerInterval = rhs.m_nShutDownComputerInterval;
    m_bForceLeftToRight = rhs.m_bForceLeftToRight;
    m_bUseCustomText = rhs.m_bUseCustomText;
    m_strCustomText = rhs.m_strCustomText;
    return *this;
}

void CClockSettings::Load()
{
    CWinApp* app = AfxGetApp();
    if (!app)
        return;

    ReadBlock(*app, "TrackingSpeed", m_dTrackingSpeed);
    ReadBlock(*app, "RotationSpeed", m_dRotationSpeed);
    // "Color" alone is how older versions stored all three.
    COLORREF cr;
    if (ReadBlock(*app, "Color", cr))
        m_crFace = m_crDate = m_crSecondHand = cr;
    ReadBlock(*app, "DateColor", m_crDate);
    ReadBlock(*app, "SecondHandColor", m_crSecondHand);
    LOGFONTA lf;
    if (ReadBlock(*app, "Font", lf))
        SetFont(lf);

    m_nFace = ReadInt(*app, "Face", 0);
    m_bShowNewMailNotification = ReadInt(*app, "ShowNewMailNotification", TRUE);
    m_bForceLeftToRight = ReadInt(*app, "ForceLeftToRight", FALSE);
    m_bUseCustomText = ReadInt(*app, "UseCustomText", FALSE);
    m_strCustomText = app->GetProfileString(kSection, "CustomText", "");
    m_bExitOnMouse = ReadInt(*app, "ExitOnMouse", FALSE);
    m_nMouseTimeOutInterval = ReadInt(*app, "MouseTimeOutInterval", 15);
    m_bShutDownComputer = ReadInt(*app, "ShutDownComputer", FALSE);
    m_nShutDownComputerInterval = ReadInt(*app, "ShutDownComputerInterval", 2);
}

void CClockSettings::Save()
{
    CWinApp* app = AfxGetApp();
    if (!app)
        return;

    app->WriteProfileInt(kSection, "Face", m_nFace);
    app->WriteProfileInt(kSection, "UseCustomText", m_bUseCustomText);
    app->WriteProfileString(kSection, "CustomText", m_strCustomText.c_str());
    app->WriteProfileInt(kSection, "ForceLeftToRight", m_bForceLeftToRight);
    app->WriteProfileInt(kSection, "ExitOnMouse", m_bExitOnMouse);
    app->WriteProfileInt(kSection, "MouseTimeOutInterval", m_nMouseTimeOutInterval);
    app->WriteProfileInt(kSection, "ShutDownComputer", m_bShutDownComputer);
    app->WriteProfileInt(kSection, "ShutDownComputerInterval", m_nShutDownComputerInterval);
    app->WriteProfileInt(kSection, "ShowNewMailNotification", m_bShowNewMailNotification);

    WriteBlock(*app, "TrackingSpeed", m_dTrackingSpeed);
    WriteBlock(*app, "RotationSpeed", m_dRotationSpeed);
    WriteBlock(*app, "Color", m_crFace);
    WriteBlock(*app, "DateColor", m_crDate);
    WriteBlock(*app, "SecondHandColor", m_crSecondHand);

    LOGFONTA lf{};
    if (m_pFont->GetLogFont(&lf) == sizeof lf)
        WriteBlock(*app, "Font", lf);
}
