#pragma once
// The settings record's font where there is no GDI: the font's description
// alone, with the operations the record uses of a GDI font object. The
// stock system font is a bold face 16 pixels high, as on the classic screen.
#include <cstring>

#include "base/Object.h"
#include "base/PlainTypes.h"

class CFont : public CObject {
public:
    BOOL Attach(HGDIOBJ hObject)
    {
        m_lf = LOGFONTA{};
        m_bOwned = false;
        m_bValid = hObject == GetStockObject(SYSTEM_FONT);
        if (m_bValid) {
            m_lf.lfHeight = 16;
            m_lf.lfWeight = 700;
            std::strcpy(m_lf.lfFaceName, "System");
        }
        return m_bValid;
    }
    BOOL CreateFontIndirect(const LOGFONTA* lf)
    {
        m_lf = *lf;
        m_bOwned = m_bValid = true;
        return TRUE;
    }
    BOOL DeleteObject()
    {
        const bool was = m_bValid;
        m_bValid = m_bOwned = false;
        return was;
    }
    int GetLogFont(LOGFONTA* lf) const
    {
        if (!m_bValid)
            return 0;
        *lf = m_lf;
        return sizeof *lf;
    }
    bool IsOwned() const { return m_bOwned; }

private:
    LOGFONTA m_lf{};
    bool m_bOwned = false;
    bool m_bValid = false;
};
