#pragma once
#include <windows.h>

#include <string>

class CPaletteLayout;

// The palette as a reader sees it: a list named "Colors" whose items are the
// boxes in drawing order (default box, the colours, custom box), the keyboard
// highlight focused and the opening colour's box selected. Children count from
// 1 as the accessibility interfaces do; a box's place is in client pixels.
class CPaletteAccessibility {
public:
    CPaletteAccessibility(const CPaletteLayout& layout, const std::string& strDefaultText,
                          const std::string& strCustomText);

    int BoxOfChild(int nChild) const;
    int ChildOfBox(int nIndex) const;  // 0 for no box

    int ChildCount() const;
    bool Name(int nChild, std::wstring* pName) const;
    long Role(int nChild) const;
    long State(int nChild, long lSystemState, int nHotBox, int nMarkedBox) const;
    bool Location(int nChild, RECT* pClient) const;
    int Focus(int nHotBox) const;
    int Selection(int nMarkedBox) const;

private:
    const CPaletteLayout& m_layout;
    const std::string& m_strDefaultText;
    const std::string& m_strCustomText;
};
