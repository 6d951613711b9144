#include "notify/NotifierFactory.h"

std::unique_ptr<CNotifier> CreateNotifier(INotificationSink* pWnd)
{
    // No source is built into the product yet (the Outlook and Simple MAPI
    // sources come later), so the window runs without notifications.
    (void)pWnd;
    return nullptr;
}
