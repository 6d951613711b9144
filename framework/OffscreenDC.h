#pragma once
#include <windows.h>

#include "base/Types.h"
#include "framework/DC.h"
#include "framework/GdiObject.h"
#include "framework/OffscreenBuffer.h"
#include "framework/ScopedSelect.h"

// Stands in for a target context during one paint: drawing goes to a memory
// bitmap over the painted area, pre-filled with the target's background
// colour, and reaches the target in one block copy at destruction. A
// printing target is drawn into directly.
class COffscreenDC : public CDC {
public:
    // With no area the target's clip box is covered.
    explicit COffscreenDC(CDC* pDC, const RECT* pRect = nullptr);
    // The same, drawn in the kept buffer when the area fits it (the buffer
    // outlives the object).
    COffscreenDC(CDC* pDC, COffscreenBuffer* pBuffer, const RECT* pRect = nullptr);
    COffscreenDC(const COffscreenDC&) = delete;
    COffscreenDC& operator=(const COffscreenDC&) = delete;
    ~COffscreenDC() override;

    // Drawing goes to the kept buffer's context, with the font it keeps.
    bool IsBorrowed() const { return m_bBorrowed; }

private:
    void Init(COffscreenBuffer* pBuffer);

    CBitmap m_bmpBuffer;
    // The buffer's selection; what it replaced goes back before the buffer is released.
    CScopedSelect m_pOldBitmap;
    CDC* m_pTargetDC;
    CRect m_rcArea;
    BOOL m_bBuffered;
    bool m_bBorrowed = false;  // drawing goes to the kept buffer's context
};
