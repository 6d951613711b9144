#pragma once
#include "framework/Wnd.h"

// An edit control of a dialog (attached through DDX_Control).
class CEdit : public CWnd {
public:
    void LimitText(int nChars = 0) { SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(nChars)); }
};
