#include "clock/DateRing.h"

#include "framework/Unicode.h"

CDateRing::CDateRing(COLORREF crColour, const COleDateTime& dtDate, double dRadiusX, double dRadiusY,
                     bool bUserLanguage)
    : CRotatingTextRing(crColour, dRadiusX, dRadiusY), m_dtDate(dtDate), m_bUserLanguage(bUserLanguage)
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

std::string CDateRing::LongDateText(const COleDateTime& dt, LCID lcid)
{
    if (dt.GetStatus() != COleDateTime::valid)
        return {};
    SYSTEMTIME st{};
    st.wYear = static_cast<WORD>(dt.GetYear());
    st.wMonth = static_cast<WORD>(dt.GetMonth());
    st.wDay = static_cast<WORD>(dt.GetDay());
    st.wDayOfWeek = static_cast<WORD>(dt.GetDayOfWeek() - 1);
    wchar_t text[128] = L"";
    if (::GetDateFormatW(lcid, DATE_LONGDATE, &st, nullptr, text, 128) <= 1)
        return {};
    return Utf8FromWide(text);
}

void CDateRing::SetDateText()
{
    // The user's own long date on the NT line, one glyph per character a
    // reader sees; otherwise (and should the locale fail) the long English
    // date, whatever the locale. Either with one trailing space.
    if (m_bUserLanguage && IsUnicodePlatform()) {
        const std::string text = LongDateText(m_dtDate, LOCALE_USER_DEFAULT);
        if (!text.empty()) {
            SetUnicodeText(text + " ");
            return;
        }
    }
    SetText(m_dtDate.GetStatus() == COleDateTime::valid ? m_dtDate.Format("%#x ") : std::string("Invalid DateTime"));
}
