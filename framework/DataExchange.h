#pragma once
#include <windows.h>

#include <initializer_list>
#include <string>

class CWnd;

// One pass of a dialog's data exchange: controls to members when saving
// (with validation), members to controls otherwise. A failed validation has
// told the user, put the focus back on the control and ends the pass: every
// later exchange of the pass does nothing.
class CDataExchange {
public:
    CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate) : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {}

    // The control, remembered as the one a failure returns to; null when the
    // dialog has no such control.
    HWND PrepareCtrl(int nIDC);
    HWND PrepareEditCtrl(int nIDC);
    // Ends the pass as failed; an edit control gets the focus with its text selected.
    void Fail();

    BOOL m_bSaveAndValidate;
    CWnd* m_pDlgWnd;
    bool m_bFailed = false;

private:
    HWND m_hWndLastControl = nullptr;
    bool m_bEditLastControl = false;
};

// An integer in an edit control: written as "%d"; read with optional blanks
// around an optionally signed decimal number, anything else refused with
// "Please enter an integer.".
void DDX_Text(CDataExchange* pDX, int nIDC, int& value);
// The integer an edit holds, read as DDX_Text reads it but without a
// message; false when it holds none.
bool ReadIntText(HWND hWnd, int& value);
// When saving, a value outside [minVal, maxVal] is refused with
// "Please enter an integer between <min> and <max>.".
void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal);
// A check box's state (0, 1 or 2 for indeterminate).
void DDX_Check(CDataExchange* pDX, int nIDC, int& value);
// Routes the dialog's control through the object the first time.
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);

// The framework's exact texts; %1 and %2 stand for the bounds.
extern const char kDdxIntegerMessage[];
extern const char kDdvIntegerRangeMessage[];
// "%1", "%2"... of the format replaced by the arguments, in order.
std::string AfxFormatString(const char* lpszFormat, std::initializer_list<std::string> args);
// A message box owned by the given window with the application's title; the
// text in UTF-8 (the 9x line shows it in its code page).
int AfxMessageBox(CWnd* pOwner, const std::string& text, UINT nType = MB_OK | MB_ICONEXCLAMATION);
