#pragma once
#include "notify/NotificationItem.h"

// An appointment's reminder; the date is its start.
class CAppointmentItem : public CNotificationItem {
public:
    using CNotificationItem::CNotificationItem;
    void GetText(std::string& strText) const override;
};
