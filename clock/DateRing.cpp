#include "clock/DateRing.h"

CDateRing::CDateRing(COLORREF crColour, const COleDateTime& dtDate, double dRadiusX, double dRadiusY)
    : CRotatingTextRing(crColour, dRadiusX, dRadiusY), m_dtDate(dtDate)
{
    SetDateText();
}

void CDateRing::SetDateTime(const COleDateTime& dt)
{
    // The year as well: a clock set back or forward by whole years lands on
    // the same day of the year and would keep showing the old date.
    if (dt.GetDayOfYear() == m_dtDate.GetDayOfYear() && dt.GetYear() == m_dtDate.GetYear())
        return;
    RemoveAllGlyphs();
    m_dtDate = dt;
    SetDateText();
}

void CDateRing::SetDateText()
{
    // The long English date with one trailing space, whatever the locale.
    SetText(m_dtDate.GetStatus() == COleDateTime::valid ? m_dtDate.Format("%#x ") : std::string("Invalid DateTime"));
}
