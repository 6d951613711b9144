#pragma once
#include <windows.h>

#include "framework/DC.h"
#include "framework/GdiObject.h"

// One object selected into a device context for a scope: the object it
// replaced goes back when the scope ends, so no path can forget the restore.
// Declare it after the object it selects, so the object outlives the
// selection.
class CScopedSelect {
public:
    CScopedSelect() = default;
    CScopedSelect(CDC& dc, HGDIOBJ hObject) { Select(dc, hObject); }
    CScopedSelect(CDC& dc, CGdiObject& object) { Select(dc, object.GetSafeHandle()); }
    CScopedSelect(HDC hDC, HGDIOBJ hObject) { Select(hDC, hObject); }
    CScopedSelect(const CScopedSelect&) = delete;
    CScopedSelect& operator=(const CScopedSelect&) = delete;
    ~CScopedSelect() { Restore(); }

    // Selects into a wrapper (both its output and attribute contexts); a null
    // object selects nothing.
    void Select(CDC& dc, HGDIOBJ hObject)
    {
        Restore();
        if (hObject) {
            m_pDC = &dc;
            m_hOld = dc.SelectObject(hObject);
        }
    }
    void Select(HDC hDC, HGDIOBJ hObject)
    {
        Restore();
        if (hDC && hObject) {
            m_hDC = hDC;
            m_hOld = ::SelectObject(hDC, hObject);
        }
    }
    void Restore()
    {
        if (m_hOld) {
            if (m_pDC)
                m_pDC->SelectObject(m_hOld);
            else
                ::SelectObject(m_hDC, m_hOld);
        }
        m_pDC = nullptr;
        m_hDC = nullptr;
        m_hOld = nullptr;
    }
    // The object that was selected before, or null.
    HGDIOBJ Old() const { return m_hOld; }

private:
    CDC* m_pDC = nullptr;
    HDC m_hDC = nullptr;
    HGDIOBJ m_hOld = nullptr;
};

// A palette selected into a device context for a scope (palettes are not
// selected through SelectObject).
class CScopedPalette {
public:
    CScopedPalette(HDC hDC, HPALETTE hPalette, BOOL bBackground = FALSE)
        : m_hDC(hDC), m_hOld(hDC && hPalette ? ::SelectPalette(hDC, hPalette, bBackground) : nullptr)
    {
    }
    CScopedPalette(const CScopedPalette&) = delete;
    CScopedPalette& operator=(const CScopedPalette&) = delete;
    ~CScopedPalette()
    {
        if (m_hOld)
            ::SelectPalette(m_hDC, m_hOld, FALSE);
    }

private:
    HDC m_hDC;
    HPALETTE m_hOld;
};

// A context's state (clipping, origins, selections) saved for a scope and
// put back when it ends.
class CScopedSavedDC {
public:
    explicit CScopedSavedDC(HDC hDC) : m_hDC(hDC), m_nSaved(hDC ? ::SaveDC(hDC) : 0) {}
    CScopedSavedDC(const CScopedSavedDC&) = delete;
    CScopedSavedDC& operator=(const CScopedSavedDC&) = delete;
    ~CScopedSavedDC()
    {
        if (m_nSaved)
            ::RestoreDC(m_hDC, m_nSaved);
    }

private:
    HDC m_hDC;
    int m_nSaved;
};
