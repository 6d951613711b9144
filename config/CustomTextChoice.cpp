#include "config/CustomTextChoice.h"

#include "framework/DataExchange.h"
#include "framework/Unicode.h"
#include "res/resource.h"
#include "settings/ClockSettings.h"
#include "settings/SettingsTable.h"

namespace {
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
}  // namespace

void CCustomTextChoice::PrepareEdit(HWND hDlg)
{
    if (IsUnicodePlatform())
        MakeUnicodeEdit(hDlg, IDC_CUSTOM_TEXT_EDIT);
}

void CCustomTextChoice::Attach(CDataExchange* pDX)
{
    DDX_Control(pDX, IDC_CUSTOM_TEXT, m_box);
    DDX_Control(pDX, IDC_CUSTOM_TEXT_EDIT, m_edit);
}

void CCustomTextChoice::ShowChoice(const CClockSettings& settings)
{
    m_box.SetCheck(settings.m_bUseCustomText ? BST_CHECKED : BST_UNCHECKED);
    m_edit.EnableWindow(settings.m_bUseCustomText);
}

void CCustomTextChoice::ShowText(const CClockSettings& settings)
{
    m_edit.LimitText(kCustomTextChars);
    // The NT line's record holds the text in UTF-8, the 9x line's in its code page.
    if (IsUnicodePlatform())
        ::SetWindowTextW(m_edit, WideFromUtf8(settings.m_strCustomText).c_str());
    else
        m_edit.SetWindowText(settings.m_strCustomText);
}

BOOL CCustomTextChoice::Toggled(HWND hDlg)
{
    const BOOL checked = ::SendDlgItemMessageA(hDlg, IDC_CUSTOM_TEXT, BM_GETCHECK, 0, 0) == BST_CHECKED;
    m_edit.EnableWindow(checked);
    return checked;
}

std::string CCustomTextChoice::Text() const
{
    return IsUnicodePlatform() ? Utf8FromWide(m_edit.GetWindowTextWide()) : m_edit.GetWindowText();
}
