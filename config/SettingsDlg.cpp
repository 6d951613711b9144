#include "config/SettingsDlg.h"

#include <commctrl.h>

#include "config/FontChoice.h"
#include "config/MonitorsChoice.h"
#include "config/OptionGroup.h"
#include "config/SpeedTrackbars.h"
#include "config/VersionLabel.h"
#include "framework/DataExchange.h"
#include "framework/Dpi.h"
#include "framework/WinApp.h"
#include "res/resource.h"

namespace {
constexpr COptionGroup kMouseGroup{IDC_EXIT_ON_MOUSE, IDC_MOUSE_MINUTES, IDC_MOUSE_MINUTES_SPIN, IDC_MOUSE_AFTER,
                                   IDC_MOUSE_MINUTES_UNIT};
constexpr COptionGroup kShutDownGroup{IDC_SHUT_DOWN, IDC_SHUT_DOWN_HOURS, IDC_SHUT_DOWN_HOURS_SPIN, IDC_SHUT_DOWN_AFTER,
                                      IDC_SHUT_DOWN_HOURS_UNIT};

// An interval of an option. While the option's box is ticked its edit is
// checked as usual; unticked, the edit is disabled and the saver does not use
// it, so it is read without a message (the user could not correct it there)
// and the member keeps its last accepted value unless the edit holds a valid
// one. A refused value never reaches the member.
void ExchangeInterval(CDataExchange* pDX, int nIDC, int& value, int minVal, int maxVal, BOOL bInUse)
{
    if (pDX->m_bFailed)
        return;
    if (pDX->m_bSaveAndValidate && !bInUse) {
        int read = 0;
        if (ReadIntText(::GetDlgItem(pDX->m_pDlgWnd->m_hWnd, nIDC), read) && read >= minVal && read <= maxVal)
            value = read;
        return;
    }
    int exchanged = value;
    DDX_Text(pDX, nIDC, exchanged);
    DDV_MinMaxInt(pDX, exchanged, minVal, maxVal);
    if (!pDX->m_bFailed)
        value = exchanged;
}
}  // namespace

CSettingsDlg::CSettingsDlg(CWnd* pParent) : CDialog(IDD_SETTINGS, pParent) { SetLanguage(m_language.GetLanguage()); }

CSettingsDlg::~CSettingsDlg() = default;

void CSettingsDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_MAIL_LINK, m_linkMail);
    DDX_Check(pDX, IDC_SHOW_MAIL, m_bShowMail);
    DDX_Check(pDX, IDC_LEFT_TO_RIGHT, m_bAlwaysLeftToRight);
    DDX_Check(pDX, IDC_EXIT_ON_MOUSE, m_bMouseExit);
    ExchangeInterval(pDX, IDC_MOUSE_MINUTES, m_nMouseMinutes, 0, 120, m_bMouseExit);
    DDX_Check(pDX, IDC_SHUT_DOWN, m_bShutDown);
    ExchangeInterval(pDX, IDC_SHUT_DOWN_HOURS, m_nShutDownHours, 1, 24, m_bShutDown);
    m_pickers.Attach(pDX);
    m_customText.Attach(pDX);
}

// In the order the dialog sets them up.
const CSettingsDlg::RecordPair CSettingsDlg::kRecordPairs[] = {
    {&CSettingsDlg::m_bMouseExit, &CClockSettings::m_bExitOnMouse},
    {&CSettingsDlg::m_nMouseMinutes, &CClockSettings::m_nMouseTimeOutInterval},
    {&CSettingsDlg::m_bShowMail, &CClockSettings::m_bShowNewMailNotification},
    {&CSettingsDlg::m_bShutDown, &CClockSettings::m_bShutDownComputer},
    {&CSettingsDlg::m_nShutDownHours, &CClockSettings::m_nShutDownComputerInterval},
    {&CSettingsDlg::m_bAlwaysLeftToRight, &CClockSettings::m_bForceLeftToRight},
};

void CSettingsDlg::OptionsFromRecord()
{
    for (const RecordPair& pair : kRecordPairs)
        this->*pair.dialog = m_settings.*pair.record;
}

void CSettingsDlg::OptionsToRecord()
{
    for (const RecordPair& pair : kRecordPairs)
        m_settings.*pair.record = this->*pair.dialog;
}

BOOL CSettingsDlg::OnInitDialog()
{
    CCustomTextChoice::PrepareEdit(m_hWnd);
    CDialog::OnInitDialog();
    m_language.ApplyTo(m_hWnd);

    HICON hIcon = ::LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(IDI_SETTINGS_ICON));
    SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(hIcon));
    m_fontLabel.Reset();
    SetUpMailLink();
    CVersionLabel::Show(m_hWnd, m_language);

    m_settings.Load();
    ShowFaceAndSpeeds();
    ShowOptions();
    m_pickers.Show(m_language, m_settings);
    m_customText.ShowChoice(m_settings);
    ::SendDlgItemMessageA(m_hWnd, IDC_DATE_IN_MY_LANGUAGE, BM_SETCHECK,
                          m_settings.m_bDateInMyLanguage ? BST_CHECKED : BST_UNCHECKED, 0);
    CMonitorsChoice::Fill(m_hWnd, m_language, static_cast<int>(m_settings.GetMonitorMode()));
    m_customText.ShowText(m_settings);
    m_preview.Create(this);
    ShowStoredFont();

    // Setting the controls above may have sent change notifications.
    ::EnableWindow(::GetDlgItem(m_hWnd, IDOK), FALSE);

    m_bInitialized = true;
    return TRUE;
}

void CSettingsDlg::SetUpMailLink()
{
    m_linkMail.SetUnderline(TRUE);
    m_linkMail.SetTextColour(RGB(0, 0, 255));
    m_linkMail.ModifyStyle(0, SS_NOTIFY);
    m_linkMail.SetTarget(("mailto:" + m_linkMail.GetWindowText()).c_str());
}

void CSettingsDlg::ShowFaceAndSpeeds()
{
    ::SendDlgItemMessageA(m_hWnd, m_settings.m_nFace == 0 ? IDC_FACE_NUMERIC : IDC_FACE_ROMAN, BM_SETCHECK, BST_CHECKED,
                          0);
    CSpeedTrackbars::Show(m_hWnd, m_settings);
    ::SendDlgItemMessageA(m_hWnd, IDC_MOUSE_MINUTES_SPIN, UDM_SETRANGE, 0, MAKELPARAM(60, 0));
    ::SendDlgItemMessageA(m_hWnd, IDC_SHUT_DOWN_HOURS_SPIN, UDM_SETRANGE, 0, MAKELPARAM(24, 1));
}

void CSettingsDlg::ShowOptions()
{
    OptionsFromRecord();
    UpdateData(FALSE);
    kMouseGroup.Enable(m_hWnd);
    kShutDownGroup.Enable(m_hWnd);
}

void CSettingsDlg::ShowStoredFont()
{
    LOGFONTA lfStored{};
    if (m_settings.GetStoredLogFont(&lfStored) == sizeof lfStored)
        m_fontLabel.Show(this, m_language, lfStored);
}

LRESULT CSettingsDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == CPN_SELENDOK)
        return OnColourSelEndOK(wParam, lParam);
    LRESULT r = CDialog::WindowProc(message, wParam, lParam);
    if (message == kWmDpiChanged)
        OnDpiChanged();
    return r;
}

void CSettingsDlg::OnDpiChanged()
{
    // The system has scaled the template's controls; the preview follows its
    // group box and rescales itself, the label takes the new size of 10 points.
    m_preview.FollowArea(this);
    ShowStoredFont();
}

BOOL CSettingsDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam), code = HIWORD(wParam);
    if (code == BN_CLICKED) {
        switch (id) {
            case IDC_CHOOSE_FONT: OnChooseFont(); return TRUE;
            case IDC_FACE_NUMERIC: OnFace(0); return TRUE;
            case IDC_FACE_ROMAN: OnFace(1); return TRUE;
            case IDC_EXIT_ON_MOUSE: OnExitOnMouse(); return TRUE;
            case IDC_SHOW_MAIL: OnShowNewMail(); return TRUE;
            case IDC_SHUT_DOWN: OnShutDown(); return TRUE;
            case IDC_LEFT_TO_RIGHT: OnLeftToRight(); return TRUE;
            case IDC_CUSTOM_TEXT: OnCustomText(); return TRUE;
            case IDC_DATE_IN_MY_LANGUAGE: OnDateInMyLanguage(); return TRUE;
            default: break;
        }
    } else if (code == CBN_SELCHANGE && id == IDC_MONITORS) {
        OnMonitorsChange();
        return TRUE;
    } else if (code == EN_CHANGE) {
        switch (id) {
            case IDC_MOUSE_MINUTES:
            case IDC_SHUT_DOWN_HOURS: OnIntervalChange(); return TRUE;
            case IDC_CUSTOM_TEXT_EDIT: OnCustomTextChange(); return TRUE;
            default: break;
        }
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CSettingsDlg::RefreshPreview() { m_preview.Show(m_settings); }

void CSettingsDlg::Changed()
{
    RefreshPreview();
    EnableOK();
}

void CSettingsDlg::EnableOK() { ::EnableWindow(::GetDlgItem(m_hWnd, IDOK), TRUE); }

void CSettingsDlg::OnHScroll(UINT nSBCode, UINT nPos, CWnd* pScrollBar)
{
    // A drag takes effect when the thumb is released.
    if (nSBCode != TB_ENDTRACK || !pScrollBar)
        return;
    const int pos = static_cast<int>(pScrollBar->SendMessage(TBM_GETPOS));
    if (CSpeedTrackbars::Released(pScrollBar->GetDlgCtrlID(), pos, m_settings))
        Changed();
}

void CSettingsDlg::OnFace(int nFace)
{
    m_settings.m_nFace = nFace;
    Changed();
}

LRESULT CSettingsDlg::OnColourSelEndOK(WPARAM wParam, LPARAM lParam)
{
    m_pickers.Picked(static_cast<int>(lParam), static_cast<COLORREF>(wParam), m_settings);
    Changed();
    return 0;
}

void CSettingsDlg::OnChooseFont()
{
    LOGFONTA lfStored{};
    m_settings.GetStoredLogFont(&lfStored);
    LOGFONTA lfChosen{};
    if (!CFontChoice(CFontChoice::ScreenDpi(this)).Choose(this, lfStored, lfChosen))
        return;
    m_settings.SetFont(lfChosen);
    ShowStoredFont();
    Changed();
}

void CSettingsDlg::OnExitOnMouse()
{
    UpdateData(TRUE);
    kMouseGroup.Enable(m_hWnd);
    EnableOK();
}

void CSettingsDlg::OnShutDown()
{
    UpdateData(TRUE);
    kShutDownGroup.Enable(m_hWnd);
    EnableOK();
}

void CSettingsDlg::OnShowNewMail()
{
    UpdateData(TRUE);
    EnableOK();
}

void CSettingsDlg::OnLeftToRight()
{
    UpdateData(TRUE);
    m_settings.m_bForceLeftToRight = m_bAlwaysLeftToRight;
    Changed();
}

void CSettingsDlg::OnDateInMyLanguage()
{
    m_settings.m_bDateInMyLanguage =
        ::SendDlgItemMessageA(m_hWnd, IDC_DATE_IN_MY_LANGUAGE, BM_GETCHECK, 0, 0) == BST_CHECKED;
    Changed();
}

void CSettingsDlg::OnMonitorsChange()
{
    if (!CMonitorsChoice::Picked(m_hWnd, m_settings.m_nMonitors))
        return;
    Changed();
}

void CSettingsDlg::SetLanguage(LANGID wLanguage)
{
    m_language = CDialogLanguage(wLanguage);
    // Mirrored as the system mirrors the dialogs of a language written
    // right to left.
    m_dwTemplateExStyle = m_language.IsRightToLeft() ? WS_EX_LAYOUTRTL : 0;
}

std::string CSettingsDlg::LocalizeText(const char* lpszEnglish) const
{
    const UINT id = CDialogLanguage::IdOf(lpszEnglish);
    return id ? m_language.TextUtf8(id) : lpszEnglish;
}

void CSettingsDlg::OnCustomText()
{
    m_settings.m_bUseCustomText = m_customText.Toggled(m_hWnd);
    Changed();
}

void CSettingsDlg::OnIntervalChange() { EnableOK(); }

void CSettingsDlg::OnCustomTextChange()
{
    // The text set while the dialog starts is no change.
    if (!m_bInitialized)
        return;
    m_settings.m_strCustomText = m_customText.Text();
    KillTimer(m_nTextTimer);
    m_nTextTimer = SetTimer(kTextTimer, kTextDelay, nullptr);
}

void CSettingsDlg::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kTextTimer) {
        CDialog::OnTimer(nIDEvent);
        return;
    }
    Changed();
    KillTimer(m_nTextTimer);
}

void CSettingsDlg::OnDestroy()
{
    m_fontLabel.Release();
    m_preview.Destroy();
    CDialog::OnDestroy();
}

void CSettingsDlg::SaveSettings()
{
    OptionsToRecord();
    m_settings.Save();
}
