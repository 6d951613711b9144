// Measures what the clock's frames cost against their floors, in process:
//   face      the face's step and drawing against the same glyph texts measured
//             and drawn at the same places by plain DrawText calls;
//   steady    heap allocations and GDI objects created per frame of a clock
//             window (tick, step and paint);
//   screen    one tick's paint in a 1920 x 1080 and in a 3840 x 2160 window,
//             and a repaint of the whole larger one (needs a screen that big);
//   calls     single GDI calls, the same in both builds;
//   rest      a clock window on its own timer in a real message loop: the
//             messages that wake it per second once a still clock has
//             settled, and frames and wake-ups while every display is off;
//   clocks    one tick of the full-screen window with a clock on every
//             monitor against one with one clock across them (needs several
//             monitors: scripts/bench.sh runs it on its multi-monitor display).
// Every figure is the median of blocks of frames; every ratio the median of
// the ratios of blocks run one after the other. One line per figure, read by
// scripts/bench.sh.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "base/Numeric.h"
#include "base/Platform.h"
#include "bench/Measure.h"
#include "clock/ClockFace.h"
#include "framework/DC.h"
#include "framework/GdiObject.h"
#include "framework/ScopedSelect.h"
#include "framework/WinApp.h"
#include "settings/ClockSettings.h"
#include "support/ClockAccess.h"
#include "support/HeapCounter.h"
#include "windows/ClockWnd.h"
#include "windows/GdiCanvas.h"
#include "windows/MainSaverWnd.h"

namespace {

// Microseconds per call of one block of n calls.
double Block(int n, const std::function<void()>& f)
{
    double start = Seconds();
    for (int i = 0; i < n; ++i)
        f();
    return (Seconds() - start) * 1e6 / n;
}

struct Pair {
    double a, b, ratio;  // medians of a, of b, and of a / b per round
};

// Rounds of a block of a then a block of b (b first in every other round).
Pair SideBySide(int rounds, int n, const std::function<void()>& a, const std::function<void()>& b)
{
    std::vector<double> va, vb, vr;
    for (int r = 0; r < rounds; ++r) {
        double x, y;
        if (r % 2) {
            y = Block(n, b);
            x = Block(n, a);
        } else {
            x = Block(n, a);
            y = Block(n, b);
        }
        va.push_back(x);
        vb.push_back(y);
        vr.push_back(x / y);
    }
    return {Median(va), Median(vb), Median(vr)};
}

// The clock's time stands still and its tick count moves 50 ms a frame, so
// two faces given the same frames place every glyph alike.
DWORD s_tick = 1000000;
DWORD BenchTick() { return s_tick; }
void BenchTime(SYSTEMTIME* st)
{
    *st = SYSTEMTIME{2026, 12, 2, 22, 10, 9, 30, 0};
    st->wSecond = static_cast<WORD>((s_tick / 1000) % 60);
}

struct GlyphShot {
    std::string text;
    int x, y;
    COLORREF cr;
};

// What a face drew in one frame: every glyph's text, place and colour.
std::vector<GlyphShot> Shoot(const CClockFace& face)
{
    std::vector<GlyphShot> shot;
    for (const CClockElement* e : ElementsOf(face))
        for (const auto& g : e->GetGlyphs())
            if (g->GetShown())
                shot.push_back({*g->GetShown(), g->GetPosition().x, g->GetPosition().y, g->GetShownColour()});
    return shot;
}

// The floor of a face frame: each text measured and drawn by DrawText alone.
void DrawFloor(CDC& dc, const std::vector<GlyphShot>& shot)
{
    COLORREF cr = CLR_INVALID;
    for (const GlyphShot& g : shot) {
        if (g.cr != cr)
            ::SetTextColor(dc, cr = g.cr);
        RECT rc{};
        ::DrawTextA(dc, g.text.c_str(), static_cast<int>(g.text.size()), &rc, DT_CALCRECT);
        int a = rc.right / 2, b = rc.bottom / 2;
        RECT box{g.x - a, g.y - b, g.x + a, g.y + b};
        ::DrawTextA(dc, g.text.c_str(), static_cast<int>(g.text.size()), &box, DT_CENTER | DT_VCENTER | DT_NOCLIP);
    }
}

void FaceCase(const char* name, const LOGFONTA* lf, int frames)
{
    const int width = 1920, height = 1080;
    CDC screen;
    screen.Attach(::GetDC(nullptr));
    CDC target;
    target.CreateCompatibleDC(&screen);
    CBitmap surface;
    surface.CreateCompatibleBitmap(&screen, width, height);
    CScopedSelect selectedSurface(target, surface);

    CClockSettings settings;
    if (lf) {
        settings.m_pFont->DeleteObject();
        settings.m_pFont->CreateFontIndirect(lf);
    }
    CClockFace face(settings), recorder(settings);
    face.SetTarget(CPoint(width / 2, height / 2));
    recorder.SetTarget(face.GetTarget());
    target.SetBkMode(TRANSPARENT);
    CScopedSelect selectedFont(target, settings.m_pFont->GetSafeHandle());
    CGdiCanvas canvas(target);

    // The recorder draws the frames first; the face and the floor then
    // draw the same frames block by block.
    std::vector<std::vector<GlyphShot>> shots;
    const DWORD first = s_tick;
    for (int i = 0; i < frames + 50; ++i, s_tick += 50) {
        recorder.Draw(&canvas);
        shots.push_back(Shoot(recorder));
    }
    s_tick = first;
    for (int i = 0; i < 50; ++i, s_tick += 50)
        face.Draw(&canvas);  // the fly-in, also in the recording
    size_t next = 50;
    const int rounds = 10, n = std::max(1, frames / rounds);
    Pair p = SideBySide(
        rounds, n,
        [&] {
            face.Draw(&canvas);
            s_tick += 50;
        },
        [&] { DrawFloor(target, shots[std::min(next++, shots.size() - 1)]); });
    std::printf("face %s %.1f %.1f %.3f\n", name, p.a, p.b, p.ratio);
    ::ReleaseDC(nullptr, screen.Detach());
}

class BenchWnd : public CClockWnd {
public:
    BenchWnd() { m_bAutoDelete = FALSE; }
};

bool MakeWindow(BenchWnd& w, int cx, int cy)
{
    if (!w.Create(WS_EX_TOPMOST, "bench", WS_POPUP | WS_VISIBLE, CRect(0, 0, cx, cy), nullptr, 0))
        return false;
    w.KillTimer(CClockWnd::kAnimationTimer);  // the benchmark gives the ticks
    w.UpdateWindow();
    return true;
}

// One tick as the message loop runs it: the timer message, then the idle
// wait in which Wine shows what was painted.
void Tick(CWnd& w)
{
    w.SendMessage(WM_TIMER, CClockWnd::kAnimationTimer);
    MSG msg;
    ::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);
    s_tick += 50;
}

void Settle(CWnd& w)
{
    for (int i = 0; i < 60; ++i)
        Tick(w);
}

void SteadyCase(int frames)
{
    BenchWnd w;
    if (!MakeWindow(w, 1024, 768))
        return;
    Settle(w);
    long allocs = HeapAllocations();
    long gdi = CGdiObject::CreatedCount();
    for (int i = 0; i < frames; ++i)
        Tick(w);
    std::printf("steady %.3f %.3f\n", double(HeapAllocations() - allocs) / frames,
                double(CGdiObject::CreatedCount() - gdi) / frames);
}

void ScreenCase(int frames)
{
    if (::GetSystemMetrics(SM_CXSCREEN) < 3840 || ::GetSystemMetrics(SM_CYSCREEN) < 2160) {
        std::printf("screen skipped\n");
        return;
    }
    BenchWnd small, big;
    if (!MakeWindow(big, 3840, 2160) || !MakeWindow(small, 1920, 1080))
        return;
    Settle(small);
    Settle(big);
    auto raise = [](BenchWnd& w) { ::SetWindowPos(w, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE); };
    const int rounds = 20, n = std::max(1, frames / rounds);
    std::vector<double> vSmall, vBig, vRatio;
    for (int r = 0; r < rounds; ++r) {
        raise(small);
        Settle(small);
        double s = Block(n, [&] { Tick(small); });
        raise(big);
        Settle(big);
        double b = Block(n, [&] { Tick(big); });
        vSmall.push_back(s);
        vBig.push_back(b);
        vRatio.push_back(b / s);
    }
    // The whole window repainted (as a paint of everything would), against ticks.
    Pair full = SideBySide(
        rounds, std::max(1, n / 20),
        [&] {
            big.InvalidateRect(nullptr, TRUE);
            big.UpdateWindow();
            MSG msg;
            ::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);
            s_tick += 50;
        },
        [&] { Tick(big); });
    std::printf("screen %.1f %.1f %.3f %.1f %.1f\n", Median(vSmall), Median(vBig), Median(vRatio), full.a, full.ratio);
}

void CallsCase()
{
    CDC screen;
    screen.Attach(::GetDC(nullptr));
    CDC dc;
    dc.CreateCompatibleDC(&screen);
    CBitmap bmp;
    bmp.CreateCompatibleBitmap(&screen, 256, 256);
    CScopedSelect selected(dc, bmp);
    dc.SetBkMode(TRANSPARENT);
    const int n = 20000;
    RECT rc{};
    SIZE size{};
    struct {
        const char* name;
        std::function<void()> call;
    } calls[] = {
        {"GetClipBox", [&] { ::GetClipBox(dc, &rc); }},
        {"SetTextColor", [&] { ::SetTextColor(dc, RGB(1, 2, 3)); }},
        {"GetTextExtentPoint32", [&] { ::GetTextExtentPoint32A(dc, "7", 1, &size); }},
        {"TextOut", [&] { ::TextOutA(dc, 100, 100, "7", 1); }},
        {"DrawText(DT_CALCRECT)",
         [&] {
             rc = RECT{};
             ::DrawTextA(dc, "7", 1, &rc, DT_CALCRECT);
         }},
        {"DrawText(centred)",
         [&] {
             rc = RECT{96, 92, 104, 108};
             ::DrawTextA(dc, "7", 1, &rc, DT_CENTER | DT_VCENTER | DT_NOCLIP);
         }},
    };
    for (auto& c : calls) {
        std::vector<double> v;
        for (int r = 0; r < 5; ++r)
            v.push_back(Block(n, c.call));
        std::printf("call %s %.3f\n", c.name, Median(v));
    }
    ::ReleaseDC(nullptr, screen.Detach());
}

// A clock window that counts its frames and the messages that woke its thread.
class CountingWnd : public CClockWnd {
public:
    CountingWnd() { m_bAutoDelete = FALSE; }
    void DrawClock(CDC* pDC) override
    {
        ++m_nFrames;
        CClockWnd::DrawClock(pDC);
    }
    int m_nFrames = 0;
};

int s_nTimerMessages = 0;
PlatformSeam s_realSeam;  // the platform's own clocks

// Runs the message loop for about ms; the number of messages it took (the
// timer's also counted in s_nTimerMessages).
int Loop(DWORD ms)
{
    int n = 0;
    const DWORD start = ::GetTickCount();
    for (;;) {
        const DWORD spent = ::GetTickCount() - start;
        if (spent >= ms)
            return n;
        // Sleeps until a message comes or the time is up, as GetMessage would.
        if (::MsgWaitForMultipleObjects(0, nullptr, FALSE, ms - spent, QS_ALLINPUT) != WAIT_OBJECT_0)
            continue;
        MSG msg;
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ++n;
            if (msg.message == WM_TIMER)
                ++s_nTimerMessages;
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
    }
}

void RestCase(int seconds)
{
    // The real clocks: the window's own timer decides when it wakes.
    PlatformSeam saved = Platform();
    Platform().GetTickCount = s_realSeam.GetTickCount;
    Platform().GetLocalTime = s_realSeam.GetLocalTime;
    {
        CountingWnd w;
        if (w.Create(WS_EX_TOPMOST, "rest", WS_POPUP | WS_VISIBLE, CRect(0, 0, 1024, 768), nullptr, 0)) {
            CClockSettings still;
            still.m_dRotationSpeed = 0;
            w.ApplySettings(still);
            // Settled: the fly-in done and the easing exactly at rest.
            int waited = 0;
            while (ClockWndAccess::Tick(w).pace != CClockWnd::Pace::Resting && waited < 60000) {
                Loop(500);
                waited += 500;
            }
            const int frames = w.m_nFrames;
            s_nTimerMessages = 0;
            const double wakes = Loop(seconds * 1000) / static_cast<double>(seconds);
            std::printf("rest %.2f %.2f %.1f %.2f\n", s_nTimerMessages / static_cast<double>(seconds),
                        (w.m_nFrames - frames) / static_cast<double>(seconds), waited / 1000.0, wakes);
            // Every display off, the ring turning: nothing drawn, nothing woken.
            CClockSettings turning;
            w.ApplySettings(turning);
            Loop(1000);
            struct {
                GUID setting;
                DWORD cbData;
                DWORD value;
            } off{CVisibilityWatch::kConsoleDisplayState, sizeof(DWORD), 0};
            w.SendMessage(WM_POWERBROADCAST, CVisibilityWatch::kPowerSettingChange, reinterpret_cast<LPARAM>(&off));
            Loop(100);  // the tick that finds the display off
            const int before = w.m_nFrames;
            s_nTimerMessages = 0;
            const int messages = Loop(seconds * 1000);
            std::printf("displayoff %d %.2f %.2f\n", w.m_nFrames - before,
                        s_nTimerMessages / static_cast<double>(seconds), messages / static_cast<double>(seconds));
            w.DestroyWindow();
        }
    }
    Platform() = saved;
}

// The full-screen window without a notification source, its ticks given by the benchmark.
class BenchSaverWnd : public CMainSaverWnd {
public:
    BenchSaverWnd() : CMainSaverWnd([](INotificationSink*) { return std::unique_ptr<CNotifier>(); })
    {
        m_bAutoDelete = FALSE;
    }
};

bool MakeSaver(BenchSaverWnd& w, int nMode)
{
    AfxGetApp()->WriteProfileInt("Settings2", "Monitors", nMode);
    if (!w.CreateFullScreen())
        return false;
    w.ShowWindow(SW_SHOWNORMAL);
    w.KillTimer(CClockWnd::kAnimationTimer);
    w.UpdateWindow();
    return true;
}

void ClocksCase(int frames)
{
    const int monitors = ::GetSystemMetrics(SM_CMONITORS);
    if (monitors < 2) {
        std::printf("clocks skipped\n");
        return;
    }
    AfxGetApp()->SetRegistryKey("ZanthicBench");
    BenchSaverWnd one, every;
    if (!MakeSaver(one, CClockSettings::kOneClockAcrossMonitors) ||
        !MakeSaver(every, CClockSettings::kClockOnEveryMonitor))
        return;
    // Each on top for its block (a covered clock rests), the ring turning
    // on every clock, the fly-in done.
    auto raise = [](CWnd& w) {
        ::SetWindowPos(w, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        Settle(w);
    };
    const int rounds = 20, n = std::max(1, frames / rounds);
    std::vector<double> vOne, vEvery, vRatio;
    for (int r = 0; r < rounds; ++r) {
        raise(one);
        double a = Block(n, [&] { Tick(one); });
        raise(every);
        double b = Block(n, [&] { Tick(every); });
        vOne.push_back(a);
        vEvery.push_back(b);
        vRatio.push_back(b / a);
    }
    std::printf("clocks %d %.1f %.1f %.3f\n", monitors, Median(vOne), Median(vEvery), Median(vRatio));
    one.DestroyWindow();
    every.DestroyWindow();
}

}  // namespace

int main(int argc, char** argv)
{
    UseDoublePrecision();
    int frames = argc > 1 ? std::atoi(argv[1]) : 2000;
    if (frames <= 0)
        frames = 2000;
    const std::string parts = argc > 2 ? argv[2] : "face steady screen calls rest clocks";
    s_realSeam = Platform();
    Platform().GetTickCount = &BenchTick;
    Platform().GetLocalTime = &BenchTime;
    CWinApp app("ZanthicBench");  // no stored settings: the defaults

    if (parts.find("face") != std::string::npos) {
        FaceCase("default", nullptr, frames);
        LOGFONTA lf{};
        lf.lfHeight = -48;
        lstrcpyA(lf.lfFaceName, "Arial");
        FaceCase("arial-48", &lf, frames);
    }
    if (parts.find("steady") != std::string::npos)
        SteadyCase(frames);
    if (parts.find("screen") != std::string::npos)
        ScreenCase(frames);
    if (parts.find("calls") != std::string::npos)
        CallsCase();
    if (parts.find("rest") != std::string::npos)
        RestCase(10);
    if (parts.find("clocks") != std::string::npos)
        ClocksCase(frames);
    return 0;
}
