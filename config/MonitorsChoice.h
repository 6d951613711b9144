#pragma once
#include <windows.h>

class CDialogLanguage;

// The list of where the clocks go: its choices in the dialog's language with
// the stored one selected, and the one the user picks.
class CMonitorsChoice {
public:
    // In the order of the stored values.
    static const UINT kChoices[3];

    // The dialog's list filled, the stored mode selected.
    static void Fill(HWND hDlg, CDialogLanguage& language, int storedMode);
    // The mode the list's selection stands for; false for none.
    static bool Picked(HWND hDlg, int& mode);
};
