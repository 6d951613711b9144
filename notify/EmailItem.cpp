/*
 * Builds lines such as "Email: Offer, tomorrow at 09:00 AM" from one clock reading.
 */
#include "notify/EmailItem.h"

void CEmailItem::GetText(std::string& strText) const
{
    strText = StartLine("Email: ") + WhenPhrase(COleDateTime::GetCurrentTime());
}
