#pragma once
#include <string>
#include <vector>

#include "framework/Wnd.h"

class CDataExchange;

// A modal dialog from a template of the program's resources. Its window is
// routed through this object from WM_INITDIALOG on, and it runs its own
// modal loop, so the controls' PreTranslateMessage sees the keys first.
class CDialog : public CWnd {
public:
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);

    // IDOK, IDCANCEL or another EndDialog result; -1 when the dialog could
    // not be created.
    virtual INT_PTR DoModal();
    void EndDialog(int nResult);

    // Controls to members (TRUE, with validation) or members to controls.
    // FALSE when a validation failed; the user has then been told.
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);

    BOOL PreTranslateMessage(MSG* pMsg) override;

    // One of the framework's texts (the validation messages) as this dialog
    // says it, in UTF-8: the English text itself unless a dialog speaks
    // another language.
    virtual std::string LocalizeText(const char* lpszEnglish) const { return lpszEnglish; }

protected:
    // The framework's version fills the controls from the members.
    virtual BOOL OnInitDialog();
    virtual void DoDataExchange(CDataExchange* pDX) {}
    // OK: the members from the controls, then the end with IDOK when they
    // are valid. Cancel: the end with IDCANCEL.
    virtual void OnOK();
    virtual void OnCancel();

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    UINT m_nIDTemplate;
    CWnd* m_pParentWnd;
    // Extended styles the dialog gets beyond its template's (a mirrored
    // layout), so that its controls are created with them.
    DWORD m_dwTemplateExStyle = 0;

private:
    static INT_PTR CALLBACK DialogProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

    bool m_bEnded = false;
    bool m_bWideLoop = false;  // the modal loop takes messages in UTF-16
    INT_PTR m_nModalResult = -1;
};
