#pragma once
#include <windows.h>

class CClockSettings;
class CClockWnd;
class CWnd;

// Where the dialog's live preview lives: made on the group box drawn for it,
// kept there when the system rescales the dialog, shown each change of the
// record.
class CPreviewHost {
public:
    // The preview over the dialog's group box; none when it cannot be made.
    void Create(CWnd* pDlg);
    // Back on its group box, after the dialog's controls were rescaled.
    void FollowArea(CWnd* pDlg);
    // The preview takes a copy of the record.
    void Show(const CClockSettings& settings);
    void Destroy();

    CClockWnd* Window() const { return m_pPreview; }

private:
    // The group box, in the dialog's client coordinates.
    static RECT Area(CWnd* pDlg);

    CClockWnd* m_pPreview = nullptr;  // deletes itself with its window
};
