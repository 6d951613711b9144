// The hack's frame against a naive X11 clock of the same glyphs: the same
// clock model and canvas, but every frame clears, redraws and copies the
// whole window instead of the area the glyphs left and reached. Both follow a pointer that circles the window; each
// frame ends with a round trip, so the X server's work is counted too.
#include <X11/Xlib.h>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "clock/ClockFace.h"
#include "linux/ClockHack.h"
#include "linux/HackOptions.h"
#include "linux/XftCanvas.h"
#include "settings/ClockSettings.h"

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;

void Circle(Display* d, Window w, int frame)
{
    const double a = frame * 0.05;
    XWarpPointer(d, None, w, 0, 0, 0, 0, kWidth / 2 + static_cast<int>(300 * std::cos(a)),
                 kHeight / 2 + static_cast<int>(200 * std::sin(a)));
}

template <typename F>
double MeanMicroseconds(Display* d, Window w, int frames, F frame)
{
    for (int i = 0; i < 20; ++i) {
        Circle(d, w, i);
        frame();
        XSync(d, False);
    }
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) {
        Circle(d, w, i);
        frame();
        XSync(d, False);
    }
    const auto t1 = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::micro>(t1 - t0).count() / frames;
}

}  // namespace

int main(int argc, char** argv)
{
    const int frames = argc > 1 ? std::atoi(argv[1]) : 400;
    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        std::fprintf(stderr, "no display\n");
        return 1;
    }
    const int screen = DefaultScreen(d);
    Window w = XCreateSimpleWindow(d, RootWindow(d, screen), 0, 0, kWidth, kHeight, 0, BlackPixel(d, screen),
                                   BlackPixel(d, screen));
    XMapWindow(d, w);
    XSync(d, False);

    std::printf(
        "| font | frames | hack: changed area, us/frame | naive: whole window, us/frame | naive / hack "
        "|\n|---|---|---|---|---|\n");
    // Huge fonts, upright and turned (the turned ones filled as outlines).
    for (const char* font : {"", "sans-36:bold", "sans-1000", "sans-1000:matrix=0.7071 -0.7071 0.7071 0.7071",
                             "sans-600:matrix=0.7071 -0.7071 0.7071 0.7071"}) {
        CClockSettings settings;
        CHackPlace place;
        std::string error;
        char name[] = "bench";
        char sw[] = "-font";
        std::string value = font;
        char* args[] = {name, sw, value.data()};
        ParseHackOptions(d, *font ? 3 : 1, args, settings, place, &error);

        CClockHack hack(d, w, settings);
        DWORD tick = 0;
        const double ours = MeanMicroseconds(d, w, frames, [&] { hack.Frame(tick += CClockView::kFramePeriod); });

        CXftCanvas whole(d, w);
        LOGFONTA lf{};
        settings.GetStoredLogFont(&lf);
        whole.SetFont(lf);
        whole.Resize(kWidth, kHeight);
        CClockFace face(settings);
        const CRect all(0, 0, kWidth, kHeight);
        const double naive = MeanMicroseconds(d, w, frames, [&] {
            Window root = 0;
            Window child = 0;
            int rx = 0, ry = 0, px = 0, py = 0;
            unsigned mask = 0;
            XQueryPointer(d, w, &root, &child, &rx, &ry, &px, &py, &mask);
            face.SetTarget(CPoint(px, py));
            whole.Begin(all);
            face.Draw(&whole);
            whole.Present(all);
        });
        std::printf("| %s | %d | %.0f | %.0f | %.2f |\n", *font ? font : "system (16 px bold)", frames, ours, naive,
                    naive / ours);
    }
    XDestroyWindow(d, w);
    XCloseDisplay(d);
    return 0;
}
