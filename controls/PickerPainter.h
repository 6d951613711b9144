#pragma once
#include <windows.h>

#include <string>

#include "base/Types.h"
#include "controls/ThemeHelper.h"

class CDC;

// One paint of a colour picker's button, in the visual style or the classic
// look: its frame, the combo look's arrow or the button look's triangle, the
// focus, the swatch and the combo look's colour text.
class CPickerPainter {
public:
    // What the picker shows.
    struct Look {
        bool comboStyle;
        bool popupActive;
        bool mouseOver;
        bool flatMenus;
        COLORREF colour;   // on the swatch, the default resolved
        std::string text;  // the combo look's, right of the swatch; with its font
        HFONT font;
    };
    // The picker's theme handles, opened for its window.
    struct Themes {
        CThemeHelper& button;
        CThemeHelper& edit;
        CThemeHelper& comboBox;
    };

    CPickerPainter(CDC& dc, const Look& look, const Themes& themes);

    // The whole item in rcItem for the item state bits the owner draw gave.
    void Draw(const RECT& rcItem, UINT nItemState);
    // The combo look's themed arrow alone, as the pointer comes and goes.
    static void DrawComboArrow(HDC hDC, const Themes& themes, RECT client, bool bHot);

private:
    // Draw's steps, in their order; each shrinks the working rectangle past
    // what it drew.
    struct ItemLook;
    void DrawFrame(ItemLook& look);
    // The combo-box look's arrow, and the themed box's inner frame.
    void DrawArrow(ItemLook& look);
    void DrawFocus(ItemLook& look);
    // The button look's drop-down triangle and its separator.
    void DrawTriangle(ItemLook& look);
    // The shown colour; its width.
    int DrawSwatch(ItemLook& look);
    // The combo-box look's colour name or RGB text, right of the swatch.
    void DrawColourText(ItemLook& look, int nSwatchWidth);

    CDC& m_dc;
    const Look& m_look;
    Themes m_themes;
};
