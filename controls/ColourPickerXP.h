#pragma once
#include <windows.h>
#include <commctrl.h>

#include <string>

#include "controls/ThemeHelper.h"
#include "framework/AccessibleSource.h"
#include "framework/Button.h"

// Notifications of a colour picker to its parent (and of the palette to its
// picker): wParam the colour, lParam the picker's control id (0 from the palette).
constexpr UINT CPN_SELCHANGE = WM_USER + 1001;
constexpr UINT CPN_DROPDOWN = WM_USER + 1002;
constexpr UINT CPN_CLOSEUP = WM_USER + 1003;
constexpr UINT CPN_SELENDOK = WM_USER + 1004;
constexpr UINT CPN_SELENDCANCEL = WM_USER + 1005;

// An owner-drawn button showing a colour; a click drops down the palette.
// Attach it to a push button (SubclassWindow / SubclassDlgItem) or create it
// with Create; the owner-draw style is added on attaching.
class CColourPickerXP : public CButton, public CAccessibleSource {
public:
    CColourPickerXP();
    ~CColourPickerXP() override;

    virtual COLORREF GetColour(BOOL bResolveDefault);  // CLR_DEFAULT resolved when asked
    virtual COLORREF GetColour();                      // as stored, may be CLR_DEFAULT
    virtual void SetColour(COLORREF crColour);
    virtual COLORREF GetDefaultColour();
    virtual void SetDefaultColour(COLORREF crColour);
    virtual void SetCustomText(const char* lpszText);   // "" or null: no custom box
    virtual void SetDefaultText(const char* lpszText);  // "" or null: no default box
    virtual void SetRegistrySection(const char* lpszSection);
    virtual void SetTrackSelection(BOOL bTrack);
    virtual BOOL GetTrackSelection();
    virtual void SetComboStyle(BOOL bComboStyle);
    virtual BOOL GetComboStyle();
    virtual void SetRgbText(const char* lpszText);
    virtual void SetShowColourName(BOOL bShow);
    virtual BOOL GetShowColourName();
    virtual void DrawComboArrow(BOOL bHot);

    BOOL PreTranslateMessage(MSG* pMsg) override;
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // What a screen reader hears: the label's name, the colour as the
    // combo-box look writes it, a button with a popup.
    bool GetAccName(int nChild, std::wstring* pName) override;
    bool GetAccValue(int nChild, std::wstring* pValue) override;
    bool GetAccRole(int nChild, long* pRole) override;
    long GetAccState(int nChild, long lSystemState) override;

protected:
    // A colour as the combo-box look names it: its table name (with its RGB
    // text when asked) or its RGB text.
    std::string ColourText(COLORREF crColour) const;

    void PreSubclassWindow() override;
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void OnMouseMove(UINT nFlags, CPoint point) override;
    LRESULT OnMouseLeave(WPARAM wParam, LPARAM lParam) override;

    virtual BOOL OnClicked();
    LRESULT OnSelEndOK(WPARAM wParam, LPARAM lParam);
    LRESULT OnSelEndCancel(WPARAM wParam, LPARAM lParam);
    LRESULT OnSelChange(WPARAM wParam, LPARAM lParam);

    // Sends a notification to the parent, if there is one.
    void NotifyParent(UINT message, COLORREF crColour);

    COLORREF m_crColour = CLR_DEFAULT;
    COLORREF m_crDefault;
    std::string m_strDefaultBoxText = "Automatic";
    std::string m_strCustomBoxText = "More Colors...";
    BOOL m_bPopupActive = FALSE;
    BOOL m_bTrackSelection = FALSE;
    BOOL m_bMouseOver = FALSE;
    BOOL m_bFlatMenus = FALSE;
    BOOL m_bComboStyle = FALSE;
    BOOL m_bShowColourName = FALSE;
    std::string m_strRgbText = "RGB";
    std::string m_strRegSection;
    // Opened for this window at its first paint; CPickerPainter draws with them.
    CThemeHelper m_themeButton;
    CThemeHelper m_themeEdit;
    CThemeHelper m_themeComboBox;
};
