#pragma once
#include <windows.h>

#include "config/ColourPickers.h"
#include "config/CustomTextChoice.h"
#include "config/DialogLanguage.h"
#include "config/FontLabel.h"
#include "config/PreviewHost.h"
#include "controls/LinkLabel.h"
#include "framework/Dialog.h"
#include "settings/ClockSettings.h"

class CDataExchange;

// The configure mode's dialog: edits its own settings record, shows every
// change at once in a live preview clock, and saves the record on OK. It
// exchanges the options with its controls and hands the rest to a class each.
class CSettingsDlg : public CDialog {
public:
    explicit CSettingsDlg(CWnd* pParent = nullptr);
    ~CSettingsDlg() override;

    // The options that do not change the clock's look into the record, then
    // the record into the profile. After DoModal returned IDOK.
    void SaveSettings();
    // The language the dialog speaks (the user's by default); before DoModal.
    void SetLanguage(LANGID wLanguage);
    std::string LocalizeText(const char* lpszEnglish) const override;

    // The tests' one way in (defined by them): the record, the controls and
    // the members the dialog keeps to itself.
    struct TestAccess;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnDestroy() override;
    void OnHScroll(UINT nSBCode, UINT nPos, CWnd* pScrollBar) override;
    void OnTimer(UINT_PTR nIDEvent) override;

    LRESULT OnColourSelEndOK(WPARAM wParam, LPARAM lParam);
    void OnChooseFont();
    void OnFace(int nFace);
    void OnExitOnMouse();
    void OnShowNewMail();
    void OnIntervalChange();
    void OnShutDown();
    void OnLeftToRight();
    void OnCustomText();
    void OnCustomTextChange();
    void OnDateInMyLanguage();
    void OnMonitorsChange();

    // Moved to a screen of another DPI: the preview and the label follow.
    void OnDpiChanged();
    // The preview takes a copy of m_settings. Virtual so that a test can count.
    virtual void RefreshPreview();
    // A change shown in the preview, and OK enabled for it.
    void Changed();
    void EnableOK();

private:
    // The steps of OnInitDialog.
    void SetUpMailLink();
    void ShowFaceAndSpeeds();
    void ShowOptions();
    void ShowStoredFont();

    // The options kept in members of the dialog for its data exchange, and
    // the record's members they stand for.
    struct RecordPair {
        int CSettingsDlg::*dialog;
        int CClockSettings::*record;
    };
    static const RecordPair kRecordPairs[];
    void OptionsFromRecord();
    void OptionsToRecord();

    UINT_PTR m_nTextTimer = 0;  // the custom-text delay
    CClockSettings m_settings;  // what the preview shows
    BOOL m_bShowMail = FALSE;
    CColourPickers m_pickers;
    CLinkLabel m_linkMail;
    CFontLabel m_fontLabel;
    CPreviewHost m_preview;
    int m_nMouseMinutes = 0;
    BOOL m_bMouseExit = FALSE;
    BOOL m_bShutDown = FALSE;
    int m_nShutDownHours = 1;
    BOOL m_bAlwaysLeftToRight = FALSE;
    bool m_bInitialized = false;
    CCustomTextChoice m_customText;
    CDialogLanguage m_language = CDialogLanguage::ForUser();

    static constexpr UINT_PTR kTextTimer = 1;
    static constexpr UINT kTextDelay = 1000;  // ms after the last change of the custom text
};
