#include "controls/PaletteAccessibility.h"

#include <oleacc.h>

#include "controls/ColourTable.h"
#include "controls/PaletteLayout.h"
#include "framework/Unicode.h"

CPaletteAccessibility::CPaletteAccessibility(const CPaletteLayout& layout, const std::string& strDefaultText,
                                             const std::string& strCustomText)
    : m_layout(layout), m_strDefaultText(strDefaultText), m_strCustomText(strCustomText)
{
}

int CPaletteAccessibility::ChildCount() const
{
    return m_layout.Count() + (m_layout.HasDefaultBox() ? 1 : 0) + (m_layout.HasCustomBox() ? 1 : 0);
}

int CPaletteAccessibility::BoxOfChild(int nChild) const
{
    const int count = m_layout.Count();
    int n = nChild - 1;
    if (m_layout.HasDefaultBox()) {
        if (n == 0)
            return DEFAULT_BOX;
        --n;
    }
    if (n >= 0 && n < count)
        return n;
    return n == count && m_layout.HasCustomBox() ? CUSTOM_BOX : NO_BOX;
}

int CPaletteAccessibility::ChildOfBox(int nIndex) const
{
    const int first = m_layout.HasDefaultBox() ? 2 : 1;
    if (nIndex == DEFAULT_BOX)
        return m_layout.HasDefaultBox() ? 1 : 0;
    if (nIndex == CUSTOM_BOX)
        return m_layout.HasCustomBox() ? first + m_layout.Count() : 0;
    return nIndex >= 0 && nIndex < m_layout.Count() ? first + nIndex : 0;
}

bool CPaletteAccessibility::Name(int nChild, std::wstring* pName) const
{
    const int box = nChild == 0 ? NO_BOX : BoxOfChild(nChild);
    if (nChild == 0)
        *pName = L"Colors";
    else if (box == DEFAULT_BOX)
        *pName = WideFromAnsi(m_strDefaultText);
    else if (box == CUSTOM_BOX)
        *pName = WideFromAnsi(m_strCustomText);
    else if (box >= 0)
        *pName = WideFromAnsi(g_colourTable[box].szName);
    else
        return false;
    return true;
}

long CPaletteAccessibility::Role(int nChild) const { return nChild == 0 ? ROLE_SYSTEM_LIST : ROLE_SYSTEM_LISTITEM; }

long CPaletteAccessibility::State(int nChild, long lSystemState, int nHotBox, int nMarkedBox) const
{
    if (nChild == 0)
        return lSystemState;
    const int box = BoxOfChild(nChild);
    long state = STATE_SYSTEM_SELECTABLE | STATE_SYSTEM_FOCUSABLE;
    if (box == nMarkedBox)
        state |= STATE_SYSTEM_SELECTED;
    if (box == nHotBox)
        state |= STATE_SYSTEM_FOCUSED;
    return state;
}

bool CPaletteAccessibility::Location(int nChild, RECT* pClient) const
{
    return nChild != 0 && m_layout.GetBoxRect(BoxOfChild(nChild), pClient);
}

int CPaletteAccessibility::Focus(int nHotBox) const { return nHotBox == NO_BOX ? 0 : ChildOfBox(nHotBox); }

int CPaletteAccessibility::Selection(int nMarkedBox) const
{
    return nMarkedBox == NO_BOX ? -1 : ChildOfBox(nMarkedBox);
}
