#include "config/OptionGroup.h"

void COptionGroup::Enable(HWND hDlg) const
{
    const BOOL bEnable = ::IsDlgButtonChecked(hDlg, m_box) == BST_CHECKED;
    for (int id : m_items)
        ::EnableWindow(::GetDlgItem(hDlg, id), bEnable);
}
