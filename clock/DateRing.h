#pragma once
#include "base/OleDateTime.h"
#include "clock/RotatingTextRing.h"

// The rotating ring showing the current date, rebuilt when the day changes.
class CDateRing : public CRotatingTextRing {
public:
    // bUserLanguage: the user's long date (names and order of their locale)
    // instead of the English one.
    CDateRing(COLORREF crColour, const COleDateTime& dtDate, double dRadiusX, double dRadiusY,
              bool bUserLanguage = false);

    void SetDateTime(const COleDateTime& dt) override;
    // The long date as the locale writes it, in UTF-8; empty when it cannot.
    static std::string LongDateText(const COleDateTime& dt, LCID lcid);

private:
    COleDateTime m_dtDate;
    bool m_bUserLanguage;

    void SetDateText();
};
