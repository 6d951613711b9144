#pragma once
#include <windows.h>

#include "base/Object.h"

class CDC;

// Owns the GDI object it created; an attached handle is only borrowed.
class CGdiObject : public CObject {
public:
    CGdiObject() = default;
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;
    ~CGdiObject() override;

    HGDIOBJ GetSafeHandle() const { return m_hObject; }
    bool IsOwned() const { return m_bOwned; }

    // Borrow a handle (a stock object, a caller's object): never deleted here.
    BOOL Attach(HGDIOBJ hObject);
    // Adopt a handle this wrapper now owns and will delete.
    BOOL AttachOwned(HGDIOBJ hObject);
    HGDIOBJ Detach();
    // Deletes an owned object; a borrowed one is only dropped.
    BOOL DeleteObject();
    int GetObject(int nCount, void* pObject) const;

    // Objects created through the wrappers since the process started.
    static long CreatedCount();
    // Counts a GDI handle made outside the wrappers (a memory DC).
    static void NoteCreated();

protected:
    BOOL Adopt(HGDIOBJ hObject);

    HGDIOBJ m_hObject = nullptr;
    bool m_bOwned = false;
};

class CFont : public CGdiObject {
public:
    BOOL CreateFontIndirect(const LOGFONTA* lf);
    int GetLogFont(LOGFONTA* lf) const { return GetObject(sizeof(LOGFONTA), lf); }
    operator HFONT() const { return static_cast<HFONT>(m_hObject); }
};

class CBitmap : public CGdiObject {
public:
    BOOL CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight);
    operator HBITMAP() const { return static_cast<HBITMAP>(m_hObject); }
};

class CPen : public CGdiObject {
public:
    CPen() = default;
    CPen(int nStyle, int nWidth, COLORREF cr) { CreatePen(nStyle, nWidth, cr); }
    BOOL CreatePen(int nStyle, int nWidth, COLORREF cr);
    operator HPEN() const { return static_cast<HPEN>(m_hObject); }
};

class CBrush : public CGdiObject {
public:
    CBrush() = default;
    explicit CBrush(COLORREF cr) { CreateSolidBrush(cr); }
    BOOL CreateSolidBrush(COLORREF cr);
    operator HBRUSH() const { return static_cast<HBRUSH>(m_hObject); }
};

class CPalette : public CGdiObject {
public:
    BOOL CreatePalette(const LOGPALETTE* lp);
    operator HPALETTE() const { return static_cast<HPALETTE>(m_hObject); }
};
