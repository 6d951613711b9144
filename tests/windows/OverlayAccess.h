#pragma once
#include <memory>
#include <string>
#include <vector>

#include "windows/NotificationOverlay.h"

// What the tests reach of the overlay beyond its public surface: the texts a
// source gave it (its pixels cannot tell them exactly), the source itself,
// and the images the blink alternates.
struct CNotificationOverlay::TestAccess {
    static CStatic& Icon(CNotificationOverlay& o) { return o.m_wndIcon; }
    static HICON BlinkA(const CNotificationOverlay& o) { return o.m_hBlinkA; }
    static HICON BlinkB(const CNotificationOverlay& o) { return o.m_hBlinkB; }
    static std::string& Calendar(CNotificationOverlay& o) { return o.m_strCalendar; }
    static std::vector<std::unique_ptr<CNotificationItem>>& Items(CNotificationOverlay& o) { return o.m_items; }
    static CNotifier* Notifier(const CNotificationOverlay& o) { return o.m_pNotifier.get(); }
};
using OverlayAccess = CNotificationOverlay::TestAccess;
