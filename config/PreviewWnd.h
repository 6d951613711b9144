#pragma once
#include "framework/AccessibleSource.h"
#include "windows/ClockWnd.h"

// The dialog's live preview: the clock window, named for a screen reader.
class CPreviewWnd : public CClockWnd, public CAccessibleSource {
public:
    bool GetAccName(int nChild, std::wstring* pName) override;
    bool GetAccRole(int nChild, long* pRole) override;
};
