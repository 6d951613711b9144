#pragma once
#include <windows.h>

class CDialogLanguage;

// The label that names this program's version, read from its module's
// version resource, its first word in the dialog's language.
class CVersionLabel {
public:
    static void Show(HWND hDlg, CDialogLanguage& language);
};
