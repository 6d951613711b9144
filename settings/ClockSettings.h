#pragma once
#include <windows.h>

#include <memory>
#include <string>

#include "framework/GdiObject.h"
#include "framework/Object.h"

// Every user choice of the saver. What is stored, under which name and with
// which default, is declared once in SettingsTable.
class CClockSettings : public CObject {
public:
    CClockSettings();
    ~CClockSettings() override;
    // Copies every choice; the target gets a font of its own with the same LOGFONT.
    CClockSettings& operator=(const CClockSettings& rhs);
    CClockSettings(const CClockSettings&) = delete;

    void Load();
    void Save();

    COLORREF m_crFace;
    COLORREF m_crDate;
    COLORREF m_crSecondHand;
    int m_nFace;  // 0 Arabic numerals, anything else Roman
    double m_dTrackingSpeed;
    double m_dRotationSpeed;  // radians per millisecond; negative turns counter-clockwise
    std::unique_ptr<CFont> m_pFont;
    BOOL m_bExitOnMouse;
    BOOL m_bShowNewMailNotification;
    BOOL m_bShutDownComputer;
    BOOL m_bForceLeftToRight;
    BOOL m_bUseCustomText;
    std::string m_strCustomText;
    int m_nMouseTimeOutInterval;      // minutes
    int m_nShutDownComputerInterval;  // hours

private:
    // Replaces the held font by one made from lf, its sizes, angles and weight
    // kept within what a rasteriser can draw (the stock font if that fails).
    void SetFont(const LOGFONTA& lf);
};
