// The clock in-process for many frames: after a warm-up, neither the heap,
// nor the live GDI objects, nor (for the face alone) the objects the wrappers
// create may grow. The suite runs a short form; the soak command sets
// ZANTHIC_SOAK_FRAMES and ZANTHIC_SOAK_PAINTS for the long one and reads the
// "soak-row" lines.

#include <windows.h>
// ...which the system headers below need first.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <string>

#include "clock/ClockFace.h"
#include "clock/ReferenceDrawer.h"
#include "framework/DC.h"
#include "framework/GdiObject.h"
#include "framework/ScopedSelect.h"
#include "framework/WinApp.h"
#include "settings/ClockSettings.h"
#include "soak/ProcessStats.h"
#include "windows/ClockWnd.h"
#include "windows/GdiCanvas.h"

namespace {

long EnvCount(const char* name, long fallback)
{
    const char* v = std::getenv(name);
    long n = v ? std::strtol(v, nullptr, 10) : 0;
    return n > 0 ? n : fallback;
}

// A TrueType font of the size a user picks, so that every glyph is really rasterised.
void UseFont(CClockSettings& s, int height)
{
    LOGFONTA lf{};
    lf.lfHeight = height;
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    lstrcpynA(lf.lfFaceName, "Arial", LF_FACESIZE);
    s.m_pFont->DeleteObject();
    ASSERT_TRUE(s.m_pFont->CreateFontIndirect(&lf));
}

// The point the clock follows: a slow circle with a jump now and then, as a
// pointer moved by hand would make it.
CPoint TargetAt(long frame, int width, int height)
{
    const double a = frame * 0.013;
    const int jump = static_cast<int>((frame / 997) % 5) * 40;
    return CPoint(width / 2 + static_cast<int>(std::cos(a) * width / 4) + jump,
                  height / 2 + static_cast<int>(std::sin(a * 1.3) * height / 4) - jump);
}

void Report(const char* what, long frames, const ProcessStats& a, const ProcessStats& b)
{
    std::printf("soak-row %s frames=%ld heap=%lld,%lld gdi_created=%ld,%ld gdi_live=%ld,%ld\n", what, frames,
                static_cast<long long>(a.heapBytes), static_cast<long long>(b.heapBytes), a.gdiCreated, b.gdiCreated,
                a.gdiLive, b.gdiLive);
    std::fflush(stdout);
}

void ExpectNoGrowth(const ProcessStats& a, const ProcessStats& b)
{
    EXPECT_LE(b.heapBytes, a.heapBytes) << "heap grew by " << (b.heapBytes - a.heapBytes) << " bytes";
    ASSERT_GE(a.gdiLive, 0) << "the GDI handle table was not found";
    EXPECT_LE(b.gdiLive, a.gdiLive);
}

class FrameSoak : public testing::Test {
protected:
    static constexpr int kWidth = 1024, kHeight = 768;
    CWinApp m_app{"FrameSoakTest"};
};

struct FaceCase {
    const char* name;
    bool customText;
    int face;
};

}  // namespace

// The face alone, as the paint drives it, on a canvas of the screen's size.
TEST_F(FrameSoak, FaceFramesLeaveHeapAndGdiFlat)
{
    const long total = EnvCount("ZANTHIC_SOAK_FRAMES", 3000);
    const long warmUp = std::min(500L, total / 10);
    for (const FaceCase& c : {FaceCase{"face-date", false, 0}, FaceCase{"face-text", true, 1}}) {
        SCOPED_TRACE(c.name);
        CClockSettings settings;
        UseFont(settings, -16);
        settings.m_bUseCustomText = c.customText;
        settings.m_strCustomText = "Soak of the rotating text ring * ";
        settings.m_nFace = c.face;

        CDC screen;
        screen.Attach(::GetDC(nullptr));
        CDC canvas;
        ASSERT_TRUE(canvas.CreateCompatibleDC(&screen));
        CBitmap bitmap;
        ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&screen, kWidth, kHeight));
        ::ReleaseDC(nullptr, screen.Detach());
        CScopedSelect bitmapSelection(canvas, bitmap.GetSafeHandle());
        CScopedSelect fontSelection(canvas, settings.m_pFont->GetSafeHandle());
        canvas.SetBkMode(TRANSPARENT);
        canvas.SetTextColor(settings.m_crFace);

        auto face = std::make_unique<CClockFace>(settings);
        CGdiCanvas clockCanvas(canvas);
        RECT update{};
        ProcessStats start;
        for (long frame = 0; frame < total; ++frame) {
            if (frame == warmUp)
                start = SampleProcessStats();
            face->SetTarget(TargetAt(frame, kWidth, kHeight));
            canvas.FillSolidRect(&update, RGB(0, 0, 0));
            face->Draw(&clockCanvas);
            reference::FaceUpdateRect(*face, &update);
        }
        ProcessStats end = SampleProcessStats();
        Report(c.name, total, start, end);
        ExpectNoGrowth(start, end);
        // The face itself makes no GDI object per frame.
        EXPECT_EQ(end.gdiCreated, start.gdiCreated);
    }
}

// The whole paint path of a clock window: the tick's invalidation, the
// canvas over the paint, the copy to the window.
TEST_F(FrameSoak, WindowPaintsLeaveHeapAndGdiFlat)
{
    const long total = EnvCount("ZANTHIC_SOAK_PAINTS", 300);
    const long warmUp = std::min(100L, total / 10);

    WNDCLASSA wc{};
    wc.lpfnWndProc = ::DefWindowProcA;
    wc.hInstance = ::GetModuleHandleA(nullptr);
    wc.lpszClassName = "FrameSoakHost";
    ::RegisterClassA(&wc);
    HWND host = ::CreateWindowExA(0, wc.lpszClassName, "host", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 640, 480,
                                  nullptr, nullptr, wc.hInstance, nullptr);
    ASSERT_TRUE(host);
    auto* clock = new CClockWnd;  // deletes itself with its window
    RECT rc{0, 0, 640, 480};
    ASSERT_TRUE(clock->Create(0, "Preview", WS_CHILD | WS_VISIBLE, rc, CWnd::FromHandle(host), 0));
    HWND hClock = clock->m_hWnd;

    ProcessStats start;
    for (long paint = 0; paint < total; ++paint) {
        if (paint == warmUp)
            start = SampleProcessStats();
        CPoint p = TargetAt(paint * 7, 640, 480);
        ::SendMessageA(hClock, WM_MOUSEMOVE, 0, MAKELPARAM(p.x, p.y));
        ::SendMessageA(hClock, WM_TIMER, CClockWnd::kAnimationTimer, 0);
        ::UpdateWindow(hClock);
        MSG msg;
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
    }
    ProcessStats end = SampleProcessStats();
    Report("paint", total, start, end);
    ExpectNoGrowth(start, end);
    ::DestroyWindow(host);
    EXPECT_FALSE(::IsWindow(hClock));
}
