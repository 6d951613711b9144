#pragma once
#include <string>

#include "framework/AccessibleSource.h"
#include "framework/GdiObject.h"
#include "framework/Static.h"

class CDC;

// A static text drawn as a link in its own font and colour, with a hand
// cursor; a click released on it opens the target through the shell.
// The owner gives the static SS_NOTIFY so that it sees the clicks.
class CLinkLabel : public CStatic, public CAccessibleSource {
public:
    CLinkLabel();
    ~CLinkLabel() override;

    void SetTarget(const char* lpszTarget);
    void SetUnderline(BOOL bUnderline);
    void SetTextColour(COLORREF crText);

    // A link to a reader: its address as the name, "open" as what it does.
    bool GetAccName(int nChild, std::wstring* pName) override;
    bool GetAccRole(int nChild, long* pRole) override;
    long GetAccState(int nChild, long lSystemState) override;
    bool GetAccDefaultAction(int nChild, std::wstring* pAction) override;
    bool DoAccDefaultAction(int nChild) override;

protected:
    void PreSubclassWindow() override;
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;
    void Open();

    COLORREF m_crText;
    LOGFONTA m_logFont{};
    CFont m_font;
    HCURSOR m_hLinkCursor = nullptr;
    std::string m_strTarget;
};
