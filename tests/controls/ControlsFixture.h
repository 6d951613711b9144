#pragma once
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "controls/ColourPickerXP.h"
#include "controls/ColourPopupWnd.h"
#include "controls/ColourTable.h"
#include "framework/Wnd.h"
#include "support/Messages.h"

// One notification as the parent received it.
struct Notice {
    UINT message;
    COLORREF colour;
    LPARAM id;
    bool operator==(const Notice& o) const { return message == o.message && colour == o.colour && id == o.id; }
};
std::ostream& operator<<(std::ostream& os, const Notice& n);

// A plain top-level window standing for the dialog: it records the picker
// notifications and every WM_COMMAND its own handler sees.
class RecordingParent : public CWnd {
public:
    // Top-level, or a child of pParent standing for a picker.
    explicit RecordingParent(CWnd* pParent = nullptr);
    std::vector<Notice> notices;
    std::vector<WPARAM> commands;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
};

// The picker with its state open to the tests.
class TestPicker : public CColourPickerXP {
public:
    int keyDowns = 0;  // WM_KEYDOWN that reached the window procedure
    int dlgCodes = 0;  // WM_GETDLGCODE: the dialog manager looked at a key
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        keyDowns += message == WM_KEYDOWN;
        dlgCodes += message == WM_GETDLGCODE;
        return CColourPickerXP::WindowProc(message, wParam, lParam);
    }
    using CColourPickerXP::m_bComboStyle;
    using CColourPickerXP::m_bFlatMenus;
    using CColourPickerXP::m_bMouseOver;
    using CColourPickerXP::m_bPopupActive;
    using CColourPickerXP::m_crDefault;
    using CColourPickerXP::m_strCustomBoxText;
    using CColourPickerXP::m_strDefaultBoxText;
    using CColourPickerXP::m_strRgbText;
    using CColourPickerXP::m_themeButton;
    using CColourPickerXP::m_themeComboBox;
    using CColourPickerXP::m_themeEdit;
};

// A push button made the way a dialog has it, subclassed by the picker.
struct PickerOnParent {
    static constexpr int kId = 1008;
    RecordingParent parent;
    TestPicker picker;
    HWND other = nullptr;  // a second button beside the picker
    explicit PickerOnParent(int width = 60, int height = 22);
    ~PickerOnParent();
};

// The palette with its state open to the tests; counts deletions.
class PopupProbe : public CColourPopupWnd {
public:
    static int s_nDeleted;
    PopupProbe(COLORREF crColour, CWnd* pPicker, const char* szDefault, const char* szCustom, const char* szSection,
               int nTextHeight = 0);
    ~PopupProbe() override { ++s_nDeleted; }
    int deactivations = 0;  // WM_ACTIVATEAPP with FALSE

protected:
    void OnActivateApp(BOOL bActive, DWORD dwThreadID) override
    {
        deactivations += !bActive;
        CColourPopupWnd::OnActivateApp(bActive, dwThreadID);  // may delete this
    }

public:
    using CColourPopupWnd::m_layout;
    using CColourPopupWnd::m_nHotBox;
    using CColourPopupWnd::m_nMarkedBox;
    using CColourPopupWnd::m_rcWindow;
    using CColourPopupWnd::m_toolTips;
    using CColourPopupWnd::SetHotBox;
};

// The palette window now open (it holds the mouse capture), or null.
HWND OpenPopup();

// Real input: the pointer to a screen point, a left click there.
void MoveMouseTo(POINT screen);
void ClickAt(POINT screen);

// Takes the activation away from this thread: a window of another thread
// comes to the foreground, as when the user switches applications.
class OtherApplication {
public:
    OtherApplication();
    ~OtherApplication();
    void Activate();

private:
    HANDLE m_thread = nullptr;
    HWND m_hWnd = nullptr;
    DWORD m_threadId = 0;
};
