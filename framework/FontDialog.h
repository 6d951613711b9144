#pragma once
#include <windows.h>
// ...before the common dialogs.
#include <commdlg.h>

#include "base/Object.h"

class CDC;
class CWnd;

// The system's font chooser, run modally over its parent.
class CFontDialog : public CObject {
public:
    // With an initial font the chooser starts on it (CF_INITTOLOGFONTSTRUCT).
    explicit CFontDialog(const LOGFONTA* lplfInitial = nullptr, DWORD dwFlags = CF_EFFECTS | CF_SCREENFONTS,
                         CDC* pdcPrinter = nullptr, CWnd* pParentWnd = nullptr);

    // IDOK with the choice in m_lf, or IDCANCEL.
    virtual INT_PTR DoModal();
    void GetCurrentFont(LOGFONTA* lplf) const { *lplf = m_lf; }
    int GetSize() const { return m_cf.iPointSize; }  // tenths of a point

    CHOOSEFONTA m_cf{};
    LOGFONTA m_lf{};

private:
    CWnd* m_pParentWnd;
};
