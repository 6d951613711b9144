#pragma once
#include <windows.h>

#include <string>

#include "framework/Button.h"
#include "framework/Edit.h"

class CClockSettings;
class CDataExchange;

// The custom text's box and edit: the edit made to hold any text, the stored
// choice and text shown, the text read back in the record's encoding.
class CCustomTextChoice {
public:
    // On the NT line the template's edit is replaced by a UTF-16 one; before
    // the data exchange attaches it.
    static void PrepareEdit(HWND hDlg);
    // The box and the edit on the dialog's controls.
    void Attach(CDataExchange* pDX);
    // The stored choice: the box ticked or not, the edit enabled with it.
    void ShowChoice(const CClockSettings& settings);
    // The stored text in the edit, held to the stored length.
    void ShowText(const CClockSettings& settings);
    // The box as the user left it, the edit enabled with it; ticked or not.
    BOOL Toggled(HWND hDlg);
    // The edit's text as the record holds it.
    std::string Text() const;

    CEdit& Edit() { return m_edit; }

private:
    CButton m_box;
    CEdit m_edit;
};
