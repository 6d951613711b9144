/*
 * Gives sources without a calendar their defaults: none, and no text.
 */
#include "notify/Notifier.h"

bool CNotifier::HasCalendar() { return false; }

void CNotifier::AppendAllDayEvents(std::string&) {}
