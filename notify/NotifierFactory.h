#pragma once
#include <memory>

#include "notify/Notifier.h"

// The notification source for the window, connected, or null when none
// works. The source keeps pWnd for its lifetime.
std::unique_ptr<CNotifier> CreateNotifier(INotificationSink* pWnd);
