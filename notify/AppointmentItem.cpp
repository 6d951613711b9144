/*
 * Builds lines such as "Appointment: Dentist, today at 02:30 PM" from one clock reading.
 */
#include "notify/AppointmentItem.h"

void CAppointmentItem::GetText(std::string& strText) const
{
    strText = StartLine("Appointment: ") + WhenPhrase(COleDateTime::GetCurrentTime());
}
