// Measures what one frame of the clock costs: the face's animation step and
// drawing, and a whole paint through the off-screen canvas over the area the
// window invalidates. Prints one line per case: microseconds per frame,
// heap allocations per frame and GDI objects created per frame.
#include <windows.h>

#include <cstdio>
#include <cstdlib>

#include "clock/ClockFace.h"
#include "clock/OffscreenDC.h"
#include "framework/DC.h"
#include "framework/GdiObject.h"
#include "framework/Numeric.h"
#include "framework/ScopedSelect.h"
#include "settings/ClockSettings.h"
#include "support/HeapCounter.h"

namespace {

double Now()
{
    static LARGE_INTEGER freq = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return static_cast<double>(t.QuadPart) / static_cast<double>(freq.QuadPart);
}

struct Result {
    double usPerFrame;
    double allocsPerFrame;
    double gdiPerFrame;
};

template <typename Frame>
Result Measure(int frames, Frame frame)
{
    for (int i = 0; i < 50; ++i)  // settle the chains and warm the caches
        frame();
    long allocs = HeapAllocations();
    long gdi = CGdiObject::CreatedCount();
    double start = Now();
    for (int i = 0; i < frames; ++i)
        frame();
    double elapsed = Now() - start;
    return {elapsed * 1e6 / frames, double(HeapAllocations() - allocs) / frames,
            double(CGdiObject::CreatedCount() - gdi) / frames};
}

void Print(const char* name, const Result& r)
{
    std::printf("%-44s %10.1f us/frame %8.2f allocs/frame %8.2f GDI objects/frame\n", name, r.usPerFrame,
                r.allocsPerFrame, r.gdiPerFrame);
}

}  // namespace

int main(int argc, char** argv)
{
    UseDoublePrecision();
    int frames = argc > 1 ? std::atoi(argv[1]) : 2000;
    if (frames <= 0)
        frames = 2000;
    const int width = 1920, height = 1080;

    CDC screen;
    screen.Attach(GetDC(nullptr));
    CDC target;
    target.CreateCompatibleDC(&screen);
    CBitmap surface;
    surface.CreateCompatibleBitmap(&screen, width, height);
    CScopedSelect selectedSurface(target, surface);

    for (int big = 0; big < 2; ++big) {
        CClockSettings settings;
        LOGFONTA lf{};
        lf.lfHeight = big ? -48 : -16;
        lstrcpyA(lf.lfFaceName, "Arial");
        settings.m_pFont->CreateFontIndirect(&lf);
        CClockFace face(settings);
        face.m_ptTarget = CPoint(width / 2, height / 2);

        target.SetBkMode(TRANSPARENT);
        CScopedSelect selectedFont(target, *settings.m_pFont);
        char name[64];
        std::snprintf(name, sizeof name, "face Draw, font height %ld", lf.lfHeight);
        Print(name, Measure(frames, [&] { face.Draw(&target); }));

        // The window's paint: a canvas over the update rectangle, then Draw.
        std::snprintf(name, sizeof name, "paint of the update rectangle, height %ld", lf.lfHeight);
        Print(name, Measure(frames, [&] {
                  RECT rc;
                  face.GetUpdateRect(&rc);
                  HRGN clip = CreateRectRgnIndirect(&rc);
                  SelectClipRgn(target.m_hDC, clip);
                  DeleteObject(clip);
                  {
                      target.SetBkColor(RGB(0, 0, 0));
                      COffscreenDC canvas(&target);
                      canvas.SetBkMode(TRANSPARENT);
                      CScopedSelect font(canvas, *settings.m_pFont);
                      canvas.SetTextColor(settings.m_crFace);
                      face.Draw(&canvas);
                  }
                  SelectClipRgn(target.m_hDC, nullptr);
              }));
    }
    ReleaseDC(nullptr, screen.Detach());
    return 0;
}
