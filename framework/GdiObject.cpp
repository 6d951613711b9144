/*
 * Wraps GDI handles with a flag that says whether the wrapper must delete them. The creating
 * methods of the derived classes go through Adopt, which counts the new handle and stores it as
 * owned, while Attach stores one as borrowed. Whatever was held before is let go just before the
 * new handle is stored.
 */
#include "framework/GdiObject.h"

#include "framework/DC.h"

namespace {
// Only goes up, so it is a running total, not the number of live objects.
long s_nCreated = 0;
}

CGdiObject::~CGdiObject() { DeleteObject(); }

long CGdiObject::CreatedCount() { return s_nCreated; }

void CGdiObject::NoteCreated() { ++s_nCreated; }

BOOL CGdiObject::Attach(HGDIOBJ hObject)
{
    DeleteObject();
    m_hObject = hObject;
    m_bOwned = false;
    return hObject != nullptr;
}

BOOL CGdiObject::AttachOwned(HGDIOBJ hObject)
{
    DeleteObject();
    m_hObject = hObject;
    m_bOwned = hObject != nullptr;
    return hObject != nullptr;
}

HGDIOBJ CGdiObject::Detach()
{
    HGDIOBJ h = m_hObject;
    m_hObject = nullptr;
    m_bOwned = false;
    return h;
}

BOOL CGdiObject::DeleteObject()
{
    if (!m_hObject)
        return FALSE;
    // Dropping a borrowed handle counts as success. The wrapper ends up empty even when the system
    // refuses the deletion.
    BOOL ok = m_bOwned ? ::DeleteObject(m_hObject) : TRUE;
    m_hObject = nullptr;
    m_bOwned = false;
    return ok;
}

int CGdiObject::GetObject(int nCount, void* pObject) const
{
    return m_hObject ? ::GetObjectA(m_hObject, nCount, pObject) : 0;
}

BOOL CGdiObject::Adopt(HGDIOBJ hObject)
{
    // A failed creation isn't counted, but it still empties the wrapper.
    if (hObject)
        ++s_nCreated;
    return AttachOwned(hObject);
}

BOOL CFont::CreateFontIndirect(const LOGFONTA* lf) { return Adopt(::CreateFontIndirectA(lf)); }

BOOL CBitmap::CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight)
{
    return Adopt(::CreateCompatibleBitmap(pDC->m_hDC, nWidth, nHeight));
}

BOOL CPen::CreatePen(int nStyle, int nWidth, COLORREF cr) { return Adopt(::CreatePen(nStyle, nWidth, cr)); }

BOOL CBrush::CreateSolidBrush(COLORREF cr) { return Adopt(::CreateSolidBrush(cr)); }

BOOL CPalette::CreatePalette(const LOGPALETTE* lp) { return Adopt(::CreatePalette(lp)); }
