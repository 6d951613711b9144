#pragma once
#include <memory>
#include <string>

#include "base/PlainTypes.h"

#ifdef _WIN32
#include "framework/GdiObject.h"
#else
#include "settings/FontRecord.h"
#endif
#include "base/Object.h"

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

    // The font's LOGFONT as stored: its size meant at 96 DPI. The stock font
    // a new record holds comes in the size of the system DPI and is brought
    // back to 96 here. Returns the bytes read (sizeof(LOGFONTA) on success).
    int GetStoredLogFont(LOGFONTA* lf) const;

    // Where the full-screen saver shows clocks, as "Monitors" stores it.
    enum MonitorMode : int { kOneClockAcrossMonitors = 0, kClockOnEveryMonitor = 1, kMainMonitorOnly = 2 };
    // The stored choice; a value no build knows means the default.
    MonitorMode GetMonitorMode() const;

    // Replaces the held font by one made from lf, its sizes, angles and weight
    // kept within what a rasteriser can draw (the stock font if that fails).
    // Every font the record takes comes through here.
    void SetFont(const LOGFONTA& lf);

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
    BOOL m_bDateInMyLanguage;         // the date ring in the user's language instead of English
    std::string m_strCustomText;      // UTF-8 on the NT line, the ANSI code page on the 9x line
    int m_nMouseTimeOutInterval;      // minutes
    int m_nShutDownComputerInterval;  // hours
    int m_nMonitors;                  // a MonitorMode, or what a newer build stored

private:
    // The stock font: borrowed, never freed.
    void UseStockFont();
};
