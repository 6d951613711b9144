#pragma once
#include <windows.h>
// ...which the system header below needs first.
#include <commctrl.h>

#include <string>

#include "base/Types.h"
#include "controls/PaletteAccessibility.h"
#include "controls/PaletteLayout.h"
#include "controls/PalettePainter.h"
#include "controls/PaletteToolTips.h"
#include "framework/AccessibleSource.h"
#include "framework/Wnd.h"

class CDC;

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

    // A list to a reader (CPaletteAccessibility), the keyboard highlight the focus.
    int GetAccChildCount() override;
    bool GetAccName(int nChild, std::wstring* pName) override;
    bool GetAccRole(int nChild, long* pRole) override;
    long GetAccState(int nChild, long lSystemState) override;
    bool GetAccLocation(int nChild, RECT* pScreen) override;
    int GetAccFocus() override;
    int GetAccSelection() override;

protected:
    void LayoutWindow();
    void SetHotBox(int nIndex);
    void DrawBox(int nIndex, CDC* pDC);
    void EndSelection(UINT nMessage);

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnPaint() override;
    void OnMouseMove(UINT nFlags, CPoint point) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnKillFocus(CWnd* pNewWnd) override;
    void OnActivateApp(BOOL bActive, DWORD dwThreadID) override;
    void PostNcDestroy() override;

    std::string m_strDefaultBoxText;
    std::string m_strCustomBoxText;
    CPaletteLayout m_layout;
    CPaletteAccessibility m_access{m_layout, m_strDefaultBoxText, m_strCustomBoxText};
    BOOL m_bXPOrLater;
    CPalettePainter m_painter;
    CPaletteToolTips m_toolTips;
    int m_nHotBox = NO_BOX;
    int m_nMarkedBox = NO_BOX;
    CRect m_rcWindow;  // on the screen
    COLORREF m_crInitial;
    COLORREF m_crCurrent;
    COLORREF m_crDefault;  // shown by the picker for CLR_DEFAULT
    CWnd* m_pPicker;
    HWND m_hPicker;  // checked before each notification: the picker may be gone
    BOOL m_bColourDialogOpen = FALSE;
    bool* m_pbDeleted = nullptr;  // set by the destructor while EndSelection runs
    std::string m_strRegSection;
};
