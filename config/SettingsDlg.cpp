#include "config/SettingsDlg.h"

#include <commctrl.h>
#include <oleauto.h>

#include <cmath>
#include <cstdlib>
#include <iterator>
#include <string>
#include <utility>

#include "base/Numeric.h"
#include "config/FileVersionInfo.h"
#include "config/PreviewWnd.h"
#include "framework/DC.h"
#include "framework/DataExchange.h"
#include "framework/Dpi.h"
#include "framework/FontDialog.h"
#include "framework/Unicode.h"
#include "framework/WinApp.h"
#include "res/resource.h"
#include "settings/SettingsTable.h"
#include "windows/ClockWnd.h"

namespace {
constexpr int kMouseGroup[] = {IDC_MOUSE_MINUTES, IDC_MOUSE_MINUTES_SPIN, IDC_MOUSE_AFTER, IDC_MOUSE_MINUTES_UNIT};
constexpr int kShutDownGroup[] = {IDC_SHUT_DOWN_HOURS, IDC_SHUT_DOWN_HOURS_SPIN, IDC_SHUT_DOWN_AFTER,
                                  IDC_SHUT_DOWN_HOURS_UNIT};
constexpr DWORD kFontFlags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | CF_FORCEFONTEXIST | CF_NOVERTFONTS;
static_assert(kFontFlags == 0x01010041);
static_assert(kFollowFace == CLR_DEFAULT);

// A speed's trackbar: its range, and a speed of one position per divisor
// (the rotation's negative: the dialog turns the clock counter-clockwise, and
// its trackbar shows a stored speed of either sense by its size).
struct SpeedTrackbar {
    int id;
    int minPos;
    int maxPos;
    double CClockSettings::*speed;
    double divisor;
    bool bMagnitude;

    // The nearest position, since a speed stored from a position need not
    // scale back to it exactly (0.0006 x 5000 is just below 3).
    int PositionOf(double value) const
    {
        const double scaled = value * divisor;
        return TruncateToInt(std::round(bMagnitude ? std::fabs(scaled) : scaled));
    }
    double SpeedOf(int pos) const { return pos / divisor; }
};

constexpr SpeedTrackbar kSpeedTrackbars[] = {
    {IDC_TRACKING_SPEED, 1, 10, &CClockSettings::m_dTrackingSpeed, 10.0, false},
    {IDC_ROTATION_SPEED, 0, 15, &CClockSettings::m_dRotationSpeed, -5000.0, true},
};

void EnableItems(HWND hDlg, const int (&ids)[4], BOOL bEnable)
{
    for (int id : ids)
        ::EnableWindow(::GetDlgItem(hDlg, id), bEnable);
}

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

// An integer as the system's variant conversion writes it.
std::string IntegerText(int n)
{
    VARIANT v;
    ::VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = n;
    std::string text;
    if (SUCCEEDED(::VariantChangeType(&v, &v, 0, VT_BSTR)) && v.vt == VT_BSTR && v.bstrVal) {
        int len = ::WideCharToMultiByte(CP_ACP, 0, v.bstrVal, -1, nullptr, 0, nullptr, nullptr);
        if (len > 1) {
            text.resize(static_cast<size_t>(len));
            ::WideCharToMultiByte(CP_ACP, 0, v.bstrVal, -1, text.data(), len, nullptr, nullptr);
            text.resize(static_cast<size_t>(len - 1));
        }
    }
    ::VariantClear(&v);
    return text.empty() ? std::to_string(n) : text;
}

// The template's edit in the same place, style, font and tab order, made by
// the UTF-16 functions, so that it holds any text. The narrow one stays when
// that fails.
void MakeUnicodeEdit(HWND hDlg, int id)
{
    HWND hOld = ::GetDlgItem(hDlg, id);
    if (!hOld || ::IsWindowUnicode(hOld))
        return;
    RECT rc{};
    ::GetWindowRect(hOld, &rc);
    ::MapWindowPoints(nullptr, hDlg, reinterpret_cast<POINT*>(&rc), 2);
    const auto style = static_cast<DWORD>(::GetWindowLongPtrW(hOld, GWL_STYLE));
    const auto exStyle = static_cast<DWORD>(::GetWindowLongPtrW(hOld, GWL_EXSTYLE));
    auto hInst = reinterpret_cast<HINSTANCE>(::GetWindowLongPtrW(hOld, GWLP_HINSTANCE));
    HWND hNew = ::CreateWindowExW(exStyle, L"EDIT", L"", style, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top,
                                  hDlg, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), hInst, nullptr);
    if (!hNew)
        return;
    ::SendMessageW(hNew, WM_SETFONT, static_cast<WPARAM>(::SendMessageW(hOld, WM_GETFONT, 0, 0)), FALSE);
    ::SetWindowPos(hNew, hOld, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ::DestroyWindow(hOld);
}

// The size of a stored font height, whatever the screen: points at 96 DPI.
int StoredPoints(int height)
{
    return SaturateToInt(std::llabs(static_cast<long long>(::MulDiv(72, height, static_cast<int>(kDefaultDpi)))));
}

// What the chooser lets the user change, other than the size, is the same:
// face, weight, slant and script (a stored default script reads as the
// font's own).
bool SameChoice(const LOGFONTA& stored, const LOGFONTA& chosen)
{
    return ::lstrcmpiA(stored.lfFaceName, chosen.lfFaceName) == 0 && stored.lfWeight == chosen.lfWeight &&
           !stored.lfItalic == !chosen.lfItalic &&
           (stored.lfCharSet == chosen.lfCharSet || stored.lfCharSet == DEFAULT_CHARSET);
}

// The DPI the font chooser turns sizes into points with, and the label's.
int ScreenDpi(CWnd* pDlg)
{
    CClientDC dc(pDlg);
    int dpi = dc.GetDeviceCaps(LOGPIXELSY);
    return dpi > 0 ? dpi : static_cast<int>(kDefaultDpi);
}
}  // namespace

CSettingsDlg::CSettingsDlg(CWnd* pParent) : CDialog(IDD_SETTINGS, pParent)
{
    m_fontLabel.Attach(::GetStockObject(SYSTEM_FONT));
    SetLanguage(m_language.GetLanguage());
}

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
    DDX_Control(pDX, IDC_FACE_COLOUR, m_pickFace);
    DDX_Control(pDX, IDC_DATE_COLOUR, m_pickDate);
    DDX_Control(pDX, IDC_SECOND_COLOUR, m_pickSecond);
    DDX_Control(pDX, IDC_CUSTOM_TEXT, m_btnCustomText);
    DDX_Control(pDX, IDC_CUSTOM_TEXT_EDIT, m_editCustomText);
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

const CSettingsDlg::FollowerPicker CSettingsDlg::kFollowers[] = {
    {IDC_DATE_COLOUR, &CSettingsDlg::m_pickDate, &CClockSettings::m_crDate},
    {IDC_SECOND_COLOUR, &CSettingsDlg::m_pickSecond, &CClockSettings::m_crSecondHand},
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
    // Before the data exchange attaches it.
    if (IsUnicodePlatform())
        MakeUnicodeEdit(m_hWnd, IDC_CUSTOM_TEXT_EDIT);
    CDialog::OnInitDialog();
    m_language.ApplyTo(m_hWnd);

    HICON hIcon = ::LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(IDI_SETTINGS_ICON));
    SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(hIcon));
    m_fontLabel.Attach(::GetStockObject(SYSTEM_FONT));
    SetUpMailLink();
    UpdateVersionLabel();

    m_settings.Load();
    ShowFaceAndSpeeds();
    ShowOptions();
    SetUpColourPickers();
    ShowCustomTextChoice();
    ::SendDlgItemMessageA(m_hWnd, IDC_DATE_IN_MY_LANGUAGE, BM_SETCHECK,
                          m_settings.m_bDateInMyLanguage ? BST_CHECKED : BST_UNCHECKED, 0);
    FillMonitorsList();
    ShowCustomText();
    CreatePreview();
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
    for (const SpeedTrackbar& bar : kSpeedTrackbars) {
        ::SendDlgItemMessageA(m_hWnd, bar.id, TBM_SETRANGEMIN, FALSE, bar.minPos);
        ::SendDlgItemMessageA(m_hWnd, bar.id, TBM_SETRANGEMAX, FALSE, bar.maxPos);
        ::SendDlgItemMessageA(m_hWnd, bar.id, TBM_SETPOS, TRUE, bar.PositionOf(m_settings.*bar.speed));
    }
    ::SendDlgItemMessageA(m_hWnd, IDC_MOUSE_MINUTES_SPIN, UDM_SETRANGE, 0, MAKELPARAM(60, 0));
    ::SendDlgItemMessageA(m_hWnd, IDC_SHUT_DOWN_HOURS_SPIN, UDM_SETRANGE, 0, MAKELPARAM(24, 1));
}

void CSettingsDlg::ShowOptions()
{
    OptionsFromRecord();
    UpdateData(FALSE);
    EnableMouseGroup();
    EnableShutDownGroup();
}

void CSettingsDlg::SetUpColourPickers()
{
    const std::string faceColour = m_language.TextAnsi(IDS_FACE_COLOUR);
    const std::string moreColours = m_language.TextAnsi(IDS_MORE_COLOURS);
    for (CColourPickerXP* picker : {&m_pickFace, &m_pickDate, &m_pickSecond})
        picker->SetCustomText(moreColours.c_str());
    m_pickFace.SetRegistrySection(kCustomColoursSection);
    m_pickFace.SetDefaultText("");
    m_pickFace.SetColour(m_settings.m_crFace);
    for (const FollowerPicker& follower : kFollowers) {
        CColourPickerXP& picker = this->*follower.picker;
        picker.SetRegistrySection(kCustomColoursSection);
        picker.SetDefaultText(faceColour.c_str());
        picker.SetDefaultColour(m_settings.m_crFace);
        picker.SetColour(ShownFollowerColour(m_settings.*follower.colour, m_settings.m_crFace));
    }
}

void CSettingsDlg::ShowCustomTextChoice()
{
    m_btnCustomText.SetCheck(m_settings.m_bUseCustomText ? BST_CHECKED : BST_UNCHECKED);
    m_editCustomText.EnableWindow(m_settings.m_bUseCustomText);
}

void CSettingsDlg::ShowCustomText()
{
    m_editCustomText.LimitText(kCustomTextChars);
    // The NT line's record holds the text in UTF-8, the 9x line's in its code page.
    if (IsUnicodePlatform())
        ::SetWindowTextW(m_editCustomText, WideFromUtf8(m_settings.m_strCustomText).c_str());
    else
        m_editCustomText.SetWindowText(m_settings.m_strCustomText);
}

RECT CSettingsDlg::PreviewArea()
{
    RECT rc{};
    if (CWnd* pArea = GetDlgItem(IDC_PREVIEW_AREA)) {
        pArea->GetWindowRect(&rc);
        ScreenToClient(&rc);
    }
    // In a mirrored dialog the corners change sides.
    if (rc.left > rc.right)
        std::swap(rc.left, rc.right);
    return rc;
}

void CSettingsDlg::CreatePreview()
{
    RECT rc = PreviewArea();
    m_pPreview = new CPreviewWnd;  // deletes itself when its window is gone
    // A failed creation has already deleted the object.
    if (!m_pPreview->Create(0, "clockrect", WS_CHILD | WS_VISIBLE, rc, this, 0)) {
        m_pPreview = nullptr;
        return;
    }
    // The clock reads as it does on the screen in a mirrored dialog too.
    const LONG_PTR exStyle = ::GetWindowLongPtrW(m_pPreview->m_hWnd, GWL_EXSTYLE);
    if (exStyle & WS_EX_LAYOUTRTL)
        ::SetWindowLongPtrW(m_pPreview->m_hWnd, GWL_EXSTYLE, exStyle & ~static_cast<LONG_PTR>(WS_EX_LAYOUTRTL));
}

void CSettingsDlg::ShowStoredFont()
{
    LOGFONTA lfStored{};
    if (m_settings.GetStoredLogFont(&lfStored) == sizeof lfStored)
        UpdateFontLabel(lfStored);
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
    if (m_pPreview && GetDlgItem(IDC_PREVIEW_AREA)) {
        RECT rc = PreviewArea();
        m_pPreview->MoveWindow(&rc);
    }
    ShowStoredFont();
}

BOOL CSettingsDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam), code = HIWORD(wParam);
    if (code == BN_CLICKED) {
        switch (id) {
            case IDC_CHOOSE_FONT: OnChooseFont(); return TRUE;
            case IDC_FACE_NUMERIC: OnFaceNumeric(); return TRUE;
            case IDC_FACE_ROMAN: OnFaceRoman(); return TRUE;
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

void CSettingsDlg::RefreshPreview()
{
    if (m_pPreview)
        m_pPreview->ApplySettings(m_settings);
}

void CSettingsDlg::EnableOK() { ::EnableWindow(::GetDlgItem(m_hWnd, IDOK), TRUE); }

// The groups follow their boxes as shown, also when a refused exchange left
// the members behind.
void CSettingsDlg::EnableMouseGroup()
{
    EnableItems(m_hWnd, kMouseGroup, ::IsDlgButtonChecked(m_hWnd, IDC_EXIT_ON_MOUSE) == BST_CHECKED);
}

void CSettingsDlg::EnableShutDownGroup()
{
    EnableItems(m_hWnd, kShutDownGroup, ::IsDlgButtonChecked(m_hWnd, IDC_SHUT_DOWN) == BST_CHECKED);
}

void CSettingsDlg::OnHScroll(UINT nSBCode, UINT nPos, CWnd* pScrollBar)
{
    // A drag takes effect when the thumb is released.
    if (nSBCode != TB_ENDTRACK || !pScrollBar)
        return;
    const int pos = static_cast<int>(pScrollBar->SendMessage(TBM_GETPOS));
    const int id = pScrollBar->GetDlgCtrlID();
    for (const SpeedTrackbar& bar : kSpeedTrackbars) {
        if (bar.id != id)
            continue;
        m_settings.*bar.speed = bar.SpeedOf(pos);
        RefreshPreview();
        EnableOK();
        return;
    }
}

void CSettingsDlg::OnFaceNumeric()
{
    m_settings.m_nFace = 0;
    RefreshPreview();
    EnableOK();
}

void CSettingsDlg::OnFaceRoman()
{
    m_settings.m_nFace = 1;
    RefreshPreview();
    EnableOK();
}

LRESULT CSettingsDlg::OnColourSelEndOK(WPARAM wParam, LPARAM lParam)
{
    const COLORREF cr = static_cast<COLORREF>(wParam);
    const int id = static_cast<int>(lParam);
    if (id == IDC_FACE_COLOUR) {
        m_settings.m_crFace = cr;
        for (const FollowerPicker& follower : kFollowers)
            (this->*follower.picker).SetDefaultColour(cr);
        // A picker left on its default box goes on following the face colour.
        for (const FollowerPicker& follower : kFollowers)
            if ((this->*follower.picker).GetColour() == kFollowFace)
                m_settings.*follower.colour = cr;
    }
    for (const FollowerPicker& follower : kFollowers)
        if (follower.id == id)
            m_settings.*follower.colour = StoredFollowerColour(cr, m_settings.m_crFace);
    RefreshPreview();
    EnableOK();
    return 0;
}

void CSettingsDlg::OnChooseFont()
{
    // The stored font is sized at 96 DPI and the chooser works in pixels of
    // the screen, where a height need not be a whole number of points: it
    // opens on the stored size in points (the label's), and its choice goes
    // back as that many points at 96 DPI.
    const int dpi = ScreenDpi(this);
    LOGFONTA lfStored{};
    m_settings.GetStoredLogFont(&lfStored);
    const int points = StoredPoints(lfStored.lfHeight);
    LOGFONTA lf = lfStored;
    if (points != 0)
        lf.lfHeight = -::MulDiv(points, dpi, 72);
    lf.lfWidth = ScaleToDpi(lf.lfWidth, static_cast<UINT>(dpi));
    CFontDialog dlg(&lf, kFontFlags, nullptr, this);
    if (dlg.DoModal() != IDOK)
        return;
    LOGFONTA lfChosen{};
    dlg.GetCurrentFont(&lfChosen);
    const int tenths = dlg.GetSize();
    lfChosen.lfHeight = tenths > 0 ? -::MulDiv(tenths, static_cast<int>(kDefaultDpi), 720)
                                   : ::MulDiv(lfChosen.lfHeight, static_cast<int>(kDefaultDpi), dpi);
    lfChosen.lfWidth = ::MulDiv(lfChosen.lfWidth, static_cast<int>(kDefaultDpi), dpi);
    // Accepted as it opened, the font stays as stored, byte for byte: the
    // chooser fills in fields of its own (pitch, precision) and sizes in
    // whole pixels.
    if (tenths == points * 10 && SameChoice(lfStored, lfChosen))
        lfChosen = lfStored;
    m_settings.SetFont(lfChosen);
    ShowStoredFont();
    RefreshPreview();
    EnableOK();
}

void CSettingsDlg::UpdateFontLabel(const LOGFONTA& lfStored)
{
    LOGFONTA lf = lfStored;
    const int height = lf.lfHeight;
    const int dpi = ScreenDpi(this);
    lf.lfHeight = -::MulDiv(10, dpi, 72);
    // The old font goes only once the label holds the new one.
    CFont previous;
    CFont next;
    if (next.CreateFontIndirect(&lf)) {
        if (m_fontLabel.IsOwned())
            previous.AttachOwned(m_fontLabel.Detach());
        m_fontLabel.AttachOwned(next.Detach());
    }
    const std::wstring text = WideFromAnsi(lf.lfFaceName) + L", " + WideFromAnsi(IntegerText(StoredPoints(height))) +
                              L" " + m_language.Text(IDS_POINTS);
    if (CWnd* pLabel = GetDlgItem(IDC_FONT_LABEL)) {
        CDialogLanguage::SetText(pLabel->m_hWnd, text);
        // The chosen font shows itself, unless it lacks the letters of the
        // dialog's language: then a font of that script at its height.
        auto font = static_cast<HFONT>(m_fontLabel.GetSafeHandle());
        LOGFONTW lfWide{};
        std::shared_ptr<CFontFallback> fallback;
        if (::GetObjectW(font, sizeof lfWide, &lfWide) == sizeof lfWide) {
            fallback = std::make_shared<CFontFallback>(m_language.GetLanguage(), lfWide);
            CClientDC dc(pLabel);
            if (HFONT linked = dc.m_hDC ? fallback->For(dc.m_hDC, font, text) : nullptr)
                font = linked;
        }
        pLabel->SetFont(font, TRUE);
        m_pLabelFallback = fallback;
    }
}

void CSettingsDlg::OnExitOnMouse()
{
    UpdateData(TRUE);
    EnableMouseGroup();
    EnableOK();
}

void CSettingsDlg::OnShutDown()
{
    UpdateData(TRUE);
    EnableShutDownGroup();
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
    RefreshPreview();
    EnableOK();
}

void CSettingsDlg::OnDateInMyLanguage()
{
    m_settings.m_bDateInMyLanguage =
        ::SendDlgItemMessageA(m_hWnd, IDC_DATE_IN_MY_LANGUAGE, BM_GETCHECK, 0, 0) == BST_CHECKED;
    RefreshPreview();
    EnableOK();
}

// In the order of the stored values.
const UINT CSettingsDlg::kMonitorChoices[] = {IDS_ONE_CLOCK_ACROSS, IDS_CLOCK_ON_EVERY, IDS_MAIN_MONITOR_ONLY};

void CSettingsDlg::FillMonitorsList()
{
    HWND hList = ::GetDlgItem(m_hWnd, IDC_MONITORS);
    if (!hList)
        return;
    std::wstring all;
    for (UINT choice : kMonitorChoices) {
        all += m_language.Text(choice);
        if (IsUnicodePlatform())
            ::SendMessageW(hList, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(m_language.Text(choice).c_str()));
        else
            ::SendMessageA(hList, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(m_language.TextAnsi(choice).c_str()));
    }
    // The list and its field draw every choice in the same font.
    m_language.FitFont(m_hWnd, hList, all);
    // A value no build knows shows as the default, and is kept unless the user picks another.
    ::SendMessageA(hList, CB_SETCURSEL, static_cast<WPARAM>(m_settings.GetMonitorMode()), 0);
}

void CSettingsDlg::OnMonitorsChange()
{
    LRESULT sel = ::SendDlgItemMessageA(m_hWnd, IDC_MONITORS, CB_GETCURSEL, 0, 0);
    if (sel < 0 || sel >= static_cast<LRESULT>(std::size(kMonitorChoices)))
        return;
    m_settings.m_nMonitors = static_cast<int>(sel);
    RefreshPreview();
    EnableOK();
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
    const BOOL checked = ::SendDlgItemMessageA(m_hWnd, IDC_CUSTOM_TEXT, BM_GETCHECK, 0, 0) == BST_CHECKED;
    m_editCustomText.EnableWindow(checked);
    m_settings.m_bUseCustomText = checked;
    RefreshPreview();
    EnableOK();
}

void CSettingsDlg::OnIntervalChange() { EnableOK(); }

void CSettingsDlg::OnCustomTextChange()
{
    // The text set while the dialog starts is no change.
    if (!m_bInitialized)
        return;
    m_settings.m_strCustomText =
        IsUnicodePlatform() ? Utf8FromWide(m_editCustomText.GetWindowTextWide()) : m_editCustomText.GetWindowText();
    KillTimer(m_nTextTimer);
    m_nTextTimer = SetTimer(kTextTimer, kTextDelay, nullptr);
}

void CSettingsDlg::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kTextTimer) {
        CDialog::OnTimer(nIDEvent);
        return;
    }
    RefreshPreview();
    EnableOK();
    KillTimer(m_nTextTimer);
}

void CSettingsDlg::OnDestroy()
{
    m_fontLabel.DeleteObject();
    if (m_pPreview) {
        m_pPreview->DestroyWindow();
        m_pPreview = nullptr;
    }
    CDialog::OnDestroy();
}

void CSettingsDlg::UpdateVersionLabel()
{
    char path[MAX_PATH] = "";
    DWORD n = ::GetModuleFileNameA(AfxGetInstanceHandle(), path, sizeof path);
    if (n == 0 || n >= sizeof path)
        return;
    // The file name and extension, split off by hand: Windows XP's C runtime
    // has no _splitpath_s, and _splitpath could overrun on a long folder.
    const char* name = path;
    for (const char* p = path; *p; p = ::CharNextA(p))
        if (*p == '\\' || *p == '/' || (p == path + 1 && *p == ':'))
            name = p + 1;
    CFileVersionInfo info;
    info.Create(name);
    // The label's first word in the dialog's language.
    const std::string label = FormatVersionLabel(info);
    const std::string word = "version";
    const std::wstring text = label.compare(0, word.size(), word) == 0
                                  ? m_language.Text(IDS_VERSION_WORD) + WideFromAnsi(label.substr(word.size()))
                                  : WideFromAnsi(label);
    if (CWnd* pLabel = GetDlgItem(IDC_VERSION))
        m_language.SetControlText(m_hWnd, pLabel->m_hWnd, text);
}

void CSettingsDlg::SaveSettings()
{
    OptionsToRecord();
    m_settings.Save();
}
