#pragma once
#include <windows.h>

// An option's box and the controls of its interval, enabled while the box is
// ticked as shown (also when a refused exchange left the dialog's members
// behind).
class COptionGroup {
public:
    constexpr COptionGroup(int box, int edit, int spin, int before, int after)
        : m_box(box), m_items{edit, spin, before, after}
    {
    }

    int Box() const { return m_box; }
    void Enable(HWND hDlg) const;

private:
    int m_box;
    int m_items[4];
};
