#include "config/MonitorsChoice.h"

#include <iterator>
#include <string>

#include "config/DialogLanguage.h"
#include "framework/Unicode.h"
#include "res/resource.h"

const UINT CMonitorsChoice::kChoices[] = {IDS_ONE_CLOCK_ACROSS, IDS_CLOCK_ON_EVERY, IDS_MAIN_MONITOR_ONLY};

void CMonitorsChoice::Fill(HWND hDlg, CDialogLanguage& language, int storedMode)
{
    HWND hList = ::GetDlgItem(hDlg, IDC_MONITORS);
    if (!hList)
        return;
    std::wstring all;
    for (UINT choice : kChoices) {
        all += language.Text(choice);
        if (IsUnicodePlatform())
            ::SendMessageW(hList, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(language.Text(choice).c_str()));
        else
            ::SendMessageA(hList, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(language.TextAnsi(choice).c_str()));
    }
    // The list and its field draw every choice in the same font.
    language.FitFont(hDlg, hList, all);
    // A value no build knows shows as the default, and is kept unless the user picks another.
    ::SendMessageA(hList, CB_SETCURSEL, static_cast<WPARAM>(storedMode), 0);
}

bool CMonitorsChoice::Picked(HWND hDlg, int& mode)
{
    LRESULT sel = ::SendDlgItemMessageA(hDlg, IDC_MONITORS, CB_GETCURSEL, 0, 0);
    if (sel < 0 || sel >= static_cast<LRESULT>(std::size(kChoices)))
        return false;
    mode = static_cast<int>(sel);
    return true;
}
