#include "notify/TaskItem.h"

void CTaskItem::GetText(std::string& strText) const
{
    COleDateTime now = COleDateTime::GetCurrentTime();
    std::string line = StartLine("Task: ");
    if (IsToday(now))
        line += "due today";
    else if (IsTomorrow(now))
        line += "due tomorrow";
    else
        line += " due " + m_dtWhen.Format("%#x");  // the doubled blank after the comma is the known wording
    strText = line;
}
