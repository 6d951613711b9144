#pragma once
#include "notify/NotificationItem.h"

// A flagged e-mail's reminder; the date is its reminder time.
class CEmailItem : public CNotificationItem {
public:
    using CNotificationItem::CNotificationItem;
    void GetText(std::string& strText) const override;
};
