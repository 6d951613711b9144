#pragma once
#include "clock/RotatingTextRing.h"
#include "framework/OleDateTime.h"

// The rotating ring showing the current date, rebuilt when the day changes.
class CDateRing : public CRotatingTextRing {
public:
    CDateRing(COLORREF crColour, const COleDateTime& dtDate, double dRadiusX, double dRadiusY);

    void SetDateTime(const COleDateTime& dt) override;

    COleDateTime m_dtDate;

private:
    void SetDateText();
};
