#pragma once
#include <windows.h>

#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "clock/ClockFace.h"
#include "framework/WinApp.h"
#include "notify/Notifier.h"
#include "notify/NotifierFactory.h"
#include "support/Fakes.h"
#include "support/Messages.h"
#include "support/ProfileKey.h"
#include "support/ScopedRegistryValue.h"
#include "windows/MainSaverWnd.h"
#include "windows/OverlayAccess.h"
#include "windows/TimerHost.h"

// What the tests reach of the screen-saver layer beyond its public surface.
struct CScreenSaverWnd::TestAccess {
    static BOOL CheckingPassword(const CScreenSaverWnd& w) { return w.m_bCheckingPassword; }
    static BOOL CloseRequested(const CScreenSaverWnd& w) { return w.m_bCloseRequested; }
    static POINT StartPoint(const CScreenSaverWnd& w) { return w.m_ptStart; }
    static DWORD StartTick(const CScreenSaverWnd& w) { return w.m_dwStartTick; }
    static int PasswordDelay(const CScreenSaverWnd& w) { return w.m_nPasswordDelay; }
    static int MouseThreshold(const CScreenSaverWnd& w) { return w.m_nMouseThreshold; }
};

// The full-screen window with its timer calls, close requests and WM_CLOSE
// arrivals recorded, and the overlay its source is given. Owned by the test
// (it does not delete itself).
class TestSaverWnd : public CMainSaverWnd {
public:
    explicit TestSaverWnd(NotifierFactory factory = nullptr)
        : CMainSaverWnd([this, factory = std::move(factory)](INotificationSink* sink) {
              m_pOverlay = static_cast<CNotificationOverlay*>(sink);
              return factory ? factory(sink) : CreateNotifier(sink);
          })
    {
        m_bAutoDelete = FALSE;
    }

    UINT_PTR SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer = nullptr) override
    {
        m_calls.push_back(::Set(nIDEvent, nElapse));
        UINT_PTR id = CMainSaverWnd::SetTimer(nIDEvent, nElapse, lpfnTimer);
        if (nIDEvent == kBlinkTimer)
            m_nBlinkTimer = id;
        return id;
    }
    BOOL KillTimer(UINT_PTR nIDEvent) override
    {
        m_calls.push_back(::Kill(nIDEvent));
        return CMainSaverWnd::KillTimer(nIDEvent);
    }
    void RequestClose() override
    {
        ++m_nRequests;
        CMainSaverWnd::RequestClose();
    }
    // The calls since the last look.
    std::vector<TimerCall> TakeCalls()
    {
        std::vector<TimerCall> calls;
        calls.swap(m_calls);
        return calls;
    }
    // Client coordinates of a screen point.
    POINT Client(int x, int y) const
    {
        POINT pt{x, y};
        ::ScreenToClient(m_hWnd, &pt);
        return pt;
    }
    POINT Target() const { return Face() ? POINT(Face()->GetTarget()) : POINT{INT_MIN, INT_MIN}; }
    LRESULT Timer(UINT_PTR id) { return SendMessage(WM_TIMER, id, 0); }

    BOOL CheckingPassword() const { return CScreenSaverWnd::TestAccess::CheckingPassword(*this); }
    BOOL CloseRequested() const { return CScreenSaverWnd::TestAccess::CloseRequested(*this); }
    POINT StartPoint() const { return CScreenSaverWnd::TestAccess::StartPoint(*this); }
    DWORD StartTick() const { return CScreenSaverWnd::TestAccess::StartTick(*this); }
    int PasswordDelay() const { return CScreenSaverWnd::TestAccess::PasswordDelay(*this); }
    int MouseThreshold() const { return CScreenSaverWnd::TestAccess::MouseThreshold(*this); }
    BOOL MouseCloses() const { return MouseMoveCloses(); }
    // The overlay the window's source was made for: there is one once the
    // window asked for a source.
    CNotificationOverlay& Overlay()
    {
        EXPECT_TRUE(m_pOverlay) << "the window made no source";
        return *m_pOverlay;
    }
    // What the overlay shows and keeps.
    CStatic& MailIcon() { return OverlayAccess::Icon(Overlay()); }
    HICON MailIconA() { return OverlayAccess::BlinkA(Overlay()); }
    HICON MailIconB() { return OverlayAccess::BlinkB(Overlay()); }
    std::string& Calendar() { return OverlayAccess::Calendar(Overlay()); }
    std::vector<std::unique_ptr<CNotificationItem>>& Items() { return OverlayAccess::Items(Overlay()); }
    CNotifier* Notifier() { return OverlayAccess::Notifier(Overlay()); }
    void AddNotification(std::unique_ptr<CNotificationItem> pItem) { Overlay().AddNotification(std::move(pItem)); }
    void StartMailBlink() { Overlay().StartMailBlink(); }
    // The id the last start of the mail blink's timer gave (0: never started).
    UINT_PTR BlinkTimer() const { return m_nBlinkTimer; }

    static constexpr UINT_PTR kStartTimer = SaverTimers::kStart;
    static constexpr UINT_PTR kBlinkTimer = SaverTimers::kBlink;

    std::vector<TimerCall> m_calls;
    UINT_PTR m_nBlinkTimer = 0;
    CNotificationOverlay* m_pOverlay = nullptr;
    int m_nRequests = 0;
    int m_nCloseMessages = 0;

protected:
    void OnClose() override
    {
        ++m_nCloseMessages;
        CMainSaverWnd::OnClose();
    }
};

// A notification source the test controls.
class FakeNotifier : public CNotifier {
public:
    FakeNotifier(INotificationSink* pWnd, bool bCalendar, bool* pDeleted)
        : CNotifier(pWnd), m_bCalendar(bCalendar), m_pDeleted(pDeleted)
    {
    }
    ~FakeNotifier() override
    {
        if (m_pDeleted)
            *m_pDeleted = true;
    }
    bool Connect() override { return true; }
    bool HasCalendar() override { return m_bCalendar; }
    void AppendAllDayEvents(std::string& strText) override
    {
        ++m_nAppends;
        strText += "Company holiday";
    }
    INotificationSink* Sink() const { return m_pWnd; }

    bool m_bCalendar;
    bool* m_pDeleted;
    int m_nAppends = 0;
};

// Each test: its own profile key (settings written through the test's
// application object), the system's screen-saver values put back, the
// platform seam put back, and the real cursor at a known place.
class SaverTest : public ProfileKeyTest {
protected:
    SaverTest() : ProfileKeyTest("Saver") {}

    static constexpr int kStartX = 300;
    static constexpr int kStartY = 300;

    void SetUp() override;
    void TearDown() override;

    void SetSetting(const char* name, int value);
    void SetColourSetting(const char* name, COLORREF cr);
    // A value under the system's "Screen Savers" key (restored after the test).
    void SetSystemValue(const char* name, DWORD value);
    void SetSystemValueBytes(const char* name, DWORD type, const void* data, DWORD size);
    // A shown full-screen window, active and with the cursor at the start point.
    std::unique_ptr<TestSaverWnd> CreateSaver(CMainSaverWnd::NotifierFactory factory = nullptr);

public:
    // Stops the real start-up timer so the test decides when the grace ends.
    static void FreezeStartTimer(TestSaverWnd& w) { ::KillTimer(w.m_hWnd, TestSaverWnd::kStartTimer); }
    // Moves the real cursor and waits until the window has seen the move.
    static void MoveCursor(TestSaverWnd& w, int x, int y);
    // Waits (generously) until the window is gone.
    static bool WaitForClose(TestSaverWnd& w);

protected:
    ScopedPlatform m_platform;
    std::unique_ptr<CWinApp> m_app;

private:
    std::vector<std::unique_ptr<ScopedRegistryValue>> m_systemValues;
};

// The screen-saver-running state as the system reports it.
BOOL ScreenSaverRunning();
