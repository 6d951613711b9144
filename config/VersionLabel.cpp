#include "config/VersionLabel.h"

#include <string>

#include "config/DialogLanguage.h"
#include "config/FileVersionInfo.h"
#include "framework/Unicode.h"
#include "framework/WinApp.h"
#include "res/resource.h"

void CVersionLabel::Show(HWND hDlg, CDialogLanguage& language)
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
                                  ? language.Text(IDS_VERSION_WORD) + WideFromAnsi(label.substr(word.size()))
                                  : WideFromAnsi(label);
    if (HWND hLabel = ::GetDlgItem(hDlg, IDC_VERSION))
        language.SetControlText(hDlg, hLabel, text);
}
