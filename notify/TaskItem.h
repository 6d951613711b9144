#pragma once
#include "notify/NotificationItem.h"

// A task's reminder; the date is its due date.
class CTaskItem : public CNotificationItem {
public:
    using CNotificationItem::CNotificationItem;
    void GetText(std::string& strText) const override;
};
