#pragma once
#include <windows.h>

#include "config/DialogLanguage.h"
#include "controls/ColourPickerXP.h"
#include "controls/LinkLabel.h"
#include "framework/Button.h"
#include "framework/Dialog.h"
#include "framework/Edit.h"
#include "framework/GdiObject.h"
#include "settings/ClockSettings.h"

class CClockWnd;
class CDataExchange;

// The configure mode's dialog: edits its own settings record, shows every
// change at once in a live preview clock, and saves the record on OK.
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
    void OnFaceNumeric();
    void OnFaceRoman();
    void OnExitOnMouse();
    void OnShowNewMail();
    void OnIntervalChange();
    void OnShutDown();
    void OnLeftToRight();
    void OnCustomText();
    void OnCustomTextChange();
    void OnDateInMyLanguage();
    // The monitor choices, translated, with the stored one selected.
    void FillMonitorsList();
    void OnMonitorsChange();
    static const UINT kMonitorChoices[3];

    // The label shows the stored font's face and size (the font as stored,
    // sized at 96 DPI), in the face at 10 points on the screen.
    void UpdateFontLabel(const LOGFONTA& lfStored);
    // Moved to a screen of another DPI: the preview and the label follow.
    void OnDpiChanged();
    void UpdateVersionLabel();
    // The preview takes a copy of m_settings. Virtual so that a test can count.
    virtual void RefreshPreview();
    void EnableOK();
    void EnableMouseGroup();
    void EnableShutDownGroup();

private:
    // The steps of OnInitDialog.
    void SetUpMailLink();
    void ShowFaceAndSpeeds();
    void ShowOptions();
    void SetUpColourPickers();
    void ShowCustomTextChoice();
    void ShowCustomText();
    void CreatePreview();
    // The preview's place: the group box drawn for it, in client coordinates.
    RECT PreviewArea();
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

    // The pickers whose colour may follow the face's.
    struct FollowerPicker {
        int id;
        CColourPickerXP CSettingsDlg::*picker;
        COLORREF CClockSettings::*colour;
    };
    static const FollowerPicker kFollowers[];

    UINT_PTR m_nTextTimer = 0;  // the custom-text delay
    CClockSettings m_settings;  // what the preview shows
    BOOL m_bShowMail = FALSE;
    CColourPickerXP m_pickFace;
    CColourPickerXP m_pickDate;
    CColourPickerXP m_pickSecond;
    CLinkLabel m_linkMail;
    CFont m_fontLabel;                // the font label's own font
    std::shared_ptr<CFontFallback> m_pLabelFallback;  // its stand-in when it lacks the language's letters
    CClockWnd* m_pPreview = nullptr;  // deletes itself with its window
    int m_nMouseMinutes = 0;
    BOOL m_bMouseExit = FALSE;
    BOOL m_bShutDown = FALSE;
    int m_nShutDownHours = 1;
    BOOL m_bAlwaysLeftToRight = FALSE;
    bool m_bInitialized = false;
    CButton m_btnCustomText;
    CEdit m_editCustomText;
    CDialogLanguage m_language = CDialogLanguage::ForUser();

    static constexpr UINT_PTR kTextTimer = 1;
    static constexpr UINT kTextDelay = 1000;  // ms after the last change of the custom text
};
