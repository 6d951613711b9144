#pragma once
#include <windows.h>
// ...which the system header below needs first.
#include <commctrl.h>

#include <string>

#include "base/Types.h"
#include "controls/ColourTable.h"
#include "framework/AccessibleSource.h"
#include "framework/GdiObject.h"
#include "framework/Wnd.h"

class CDC;

constexpr int MAX_COLOURS = 100;
constexpr int NO_BOX = -1;
constexpr int CUSTOM_BOX = -2;
constexpr int DEFAULT_BOX = -3;

// The drop-down palette of a colour picker: a default box, the 40 colours and
// a custom box. It grabs the mouse while open, reports to the picker with
// CPN_SELCHANGE / CPN_SELENDOK / CPN_SELENDCANCEL, and deletes itself when its
// window is destroyed.
class CColourPopupWnd : public CWnd, public CAccessibleSource {
public:
    // A new palette on the heap, shown at the screen point pt below the
    // picker. FALSE when its window could not be made; the object is then
    // already gone. crDefault is the colour the picker shows for CLR_DEFAULT.
    static BOOL Open(CPoint pt, COLORREF crColour, CWnd* pParentWnd, const char* szDefaultText,
                     const char* szCustomText, const char* szRegSection, COLORREF crDefault = CLR_DEFAULT);

    CColourPopupWnd(COLORREF crColour, CWnd* pParentWnd, const char* szDefaultText, const char* szCustomText,
                    const char* szRegSection, COLORREF crDefault = CLR_DEFAULT);
    ~CColourPopupWnd() override;

    // Makes the window; on failure the object deletes itself.
    BOOL Create(CPoint pt);
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // A list to a reader, its boxes the items in drawing order (default box,
    // the colours, custom box), the keyboard highlight the focus.
    int GetAccChildCount() override;
    bool GetAccName(int nChild, std::wstring* pName) override;
    bool GetAccRole(int nChild, long* pRole) override;
    long GetAccState(int nChild, long lSystemState) override;
    bool GetAccLocation(int nChild, RECT* pScreen) override;
    int GetAccFocus() override;
    int GetAccSelection() override;

protected:
    int BoxOfChild(int nChild) const;
    int ChildOfBox(int nIndex) const;
    void LayoutWindow();
    void CreateToolTips();
    int FindBoxForColour(COLORREF crColour) const;
    BOOL GetBoxRect(int nIndex, RECT* pRect) const;
    int BoxFromRowColumn(int nRow, int nColumn) const;
    int RowOf(int nIndex) const;
    int ColumnOf(int nIndex) const;
    int HitTest(CPoint point) const;
    void SetHotBox(int nIndex);
    void DrawBox(int nIndex, CDC* pDC);
    void DrawFrameEdge(CDC* pDC, RECT rc, UINT nEdge, UINT nFlags);
    void EndSelection(UINT nMessage);

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnPaint() override;
    void OnMouseMove(UINT nFlags, CPoint point) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnKillFocus(CWnd* pNewWnd) override;
    void OnActivateApp(BOOL bActive, DWORD dwThreadID) override;
    void PostNcDestroy() override;

    int m_nCount;
    int m_nColumns = 8;
    int m_nRows;
    int m_nBoxSize = 18;
    int m_nMargin;
    int m_nHotBox = NO_BOX;
    int m_nMarkedBox = NO_BOX;
    std::string m_strDefaultBoxText;
    std::string m_strCustomBoxText;
    CRect m_rcCustomBox;
    CRect m_rcDefaultBox;
    CRect m_rcWindow;
    CRect m_rcGrid;
    CFont m_font;
    CPalette m_palette;
    COLORREF m_crInitial;
    COLORREF m_crCurrent;
    COLORREF m_crDefault;  // shown by the picker for CLR_DEFAULT
    HWND m_toolTip = nullptr;
    CWnd* m_pPicker;
    HWND m_hPicker;  // checked before each notification: the picker may be gone
    BOOL m_bColourDialogOpen = FALSE;
    bool* m_pbDeleted = nullptr;  // set by the destructor while EndSelection runs
    BOOL m_bXPOrLater;
    BOOL m_bFlatMenus;
    COLORREF m_crMenu;
    COLORREF m_crHighlight;
    COLORREF m_crHighlightText;
    COLORREF m_crMenuText;
    COLORREF m_crMenuHighlight;
    COLORREF m_crMarkedFill;
    std::string m_strRegSection;
};
