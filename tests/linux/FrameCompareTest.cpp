// The hack's frame against the Windows build's for the same settings, moment
// and steps. The shared model must place, colour and turn every glyph alike
// (exactly); the pixels, rasterised by Xft here and by GDI under Wine there
// from the same font file, must agree within a tolerance: every lit pixel of
// either frame within 2 pixels of a lit pixel of the same hue in the other
// (at least 97 % of them), the lit area within a quarter, and each hue's
// centre within 2 pixels (the two place a text's ink within its box a pixel
// or so apart: their advances and ascents round differently).
//   frame_compare <frame_dump.exe>   (exit code 77, skipped, without it)
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

#include "FrameScene.h"
#include "XTestWindow.h"
#include "linux/XftCanvas.h"

namespace {

const char* g_dump = nullptr;

struct Frame {
    int cx = 0;
    int cy = 0;
    std::vector<COLORREF> pixels;
};

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool ReadPpm(const std::string& path, Frame* f)
{
    const std::string data = ReadFile(path);
    int max = 0;
    int used = 0;
    if (std::sscanf(data.c_str(), "P6 %d %d %d%n", &f->cx, &f->cy, &max, &used) != 3 || max != 255)
        return false;
    const size_t start = static_cast<size_t>(used) + 1;
    if (data.size() < start + static_cast<size_t>(f->cx) * f->cy * 3)
        return false;
    for (size_t i = 0; i < static_cast<size_t>(f->cx) * f->cy; ++i) {
        const auto* p = reinterpret_cast<const unsigned char*>(data.data() + start + i * 3);
        f->pixels.push_back(RGB(p[0], p[1], p[2]));
    }
    return true;
}

void WritePpm(const std::string& path, const Frame& f)
{
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << f.cx << " " << f.cy << "\n255\n";
    for (COLORREF c : f.pixels)
        out << static_cast<char>(GetRValue(c)) << static_cast<char>(GetGValue(c)) << static_cast<char>(GetBValue(c));
}

// 0 unlit, else 1 + the strongest channel.
int Hue(COLORREF c)
{
    const int ch[3] = {GetRValue(c), GetGValue(c), GetBValue(c)};
    int best = 0;
    for (int k = 1; k < 3; ++k)
        if (ch[k] > ch[best])
            best = k;
    return ch[best] > 64 ? 1 + best : 0;
}

struct Agreement {
    int lit = 0;
    int matched = 0;
};

// How many of a's lit pixels have one of the same hue in b within r pixels.
Agreement Match(const Frame& a, const Frame& b, int r)
{
    Agreement out;
    for (int y = 0; y < a.cy; ++y)
        for (int x = 0; x < a.cx; ++x) {
            const int h = Hue(a.pixels[static_cast<size_t>(y) * a.cx + x]);
            if (!h)
                continue;
            ++out.lit;
            bool found = false;
            for (int dy = -r; dy <= r && !found; ++dy)
                for (int dx = -r; dx <= r && !found; ++dx) {
                    const int u = x + dx;
                    const int v = y + dy;
                    found = u >= 0 && v >= 0 && u < b.cx && v < b.cy && Hue(b.pixels[static_cast<size_t>(v) * b.cx + u]) == h;
                }
            out.matched += found;
        }
    return out;
}

struct Centre {
    double n = 0, x = 0, y = 0;
};

Centre CentreOf(const Frame& f, int hue)
{
    Centre c;
    for (int y = 0; y < f.cy; ++y)
        for (int x = 0; x < f.cx; ++x)
            if (Hue(f.pixels[static_cast<size_t>(y) * f.cx + x]) == hue) {
                ++c.n;
                c.x += x;
                c.y += y;
            }
    if (c.n) {
        c.x /= c.n;
        c.y /= c.n;
    }
    return c;
}

}  // namespace

TEST(Frame, MatchesTheWindowsBuildForTheSameSettingsAndTime)
{
    // The Windows build's frame, under Wine, in a folder of this test.
    char name[] = "/tmp/zanthic-frame.XXXXXX";
    ASSERT_TRUE(mkdtemp(name));
    const std::string dir = name;
    struct Removed {
        std::string dir;
        ~Removed() { std::system(("rm -rf '" + dir + "'").c_str()); }
    } removed{dir};
    const std::string command = "cd '" + dir + "' && wine '" + g_dump + "' glyphs.txt frame.ppm";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const std::string windowsGlyphs = ReadFile(dir + "/glyphs.txt");
    Frame windows;
    ASSERT_TRUE(ReadPpm(dir + "/frame.ppm", &windows));

    // The hack's, from the same model on its own canvas.
    frame_scene::FixTheMoment();
    CClockSettings settings;
    frame_scene::Settings(settings);
    const int size = frame_scene::kSize;
    CXTestWindow win(size, size);
    CXftCanvas canvas(win.m_pDisplay, win.m_window);
    ASSERT_TRUE(canvas.Resize(size, size));
    LOGFONTA lf{};
    ASSERT_EQ(settings.GetStoredLogFont(&lf), static_cast<int>(sizeof lf));
    ASSERT_TRUE(canvas.SetFont(lf));
    CClockFace face(settings);
    frame_scene::Steps(face, &canvas);
    const CRect all(0, 0, size, size);
    canvas.Begin(all);
    face.Paint(&canvas);
    canvas.Present(all);
    XSync(win.m_pDisplay, False);
    Frame hack{size, size, win.Grab()};
    // Both kept beside the test for a look.
    WritePpm("frame-windows.ppm", windows);
    WritePpm("frame-linux.ppm", hack);

    const std::string hackGlyphs = frame_scene::DescribeGlyphs(face, lf.lfEscapement);
    EXPECT_EQ(hackGlyphs, windowsGlyphs);
    EXPECT_GT(std::count(hackGlyphs.begin(), hackGlyphs.end(), '\n'), 40);

    ASSERT_EQ(windows.cx, size);
    ASSERT_EQ(windows.cy, size);
    const Agreement ofHack = Match(hack, windows, 2);
    const Agreement ofWindows = Match(windows, hack, 2);
    std::printf("lit pixels: hack %d, Windows %d; within 2 px of the other's: %.1f %%, %.1f %%\n", ofHack.lit,
                ofWindows.lit, 100.0 * ofHack.matched / std::max(1, ofHack.lit),
                100.0 * ofWindows.matched / std::max(1, ofWindows.lit));
    ASSERT_GT(ofWindows.lit, 1000);
    EXPECT_GE(ofHack.matched, 0.97 * ofHack.lit);
    EXPECT_GE(ofWindows.matched, 0.97 * ofWindows.lit);
    EXPECT_NEAR(static_cast<double>(ofHack.lit) / ofWindows.lit, 1.0, 0.25);
    for (int hue = 1; hue <= 3; ++hue) {
        SCOPED_TRACE(hue);
        const Centre a = CentreOf(hack, hue);
        const Centre b = CentreOf(windows, hue);
        std::printf("hue %d: hack %.0f px at (%.2f, %.2f), Windows %.0f px at (%.2f, %.2f)\n", hue, a.n, a.x, a.y,
                    b.n, b.x, b.y);
        ASSERT_GT(b.n, 50);
        EXPECT_NEAR(a.x, b.x, 2.0);
        EXPECT_NEAR(a.y, b.y, 2.0);
    }
}

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    struct stat st {};
    if (argc < 2 || stat(argv[1], &st) != 0) {
        std::printf("skipped: no Windows build's frame_dump.exe (build x86_64 first)\n");
        return 77;
    }
    static char path[PATH_MAX];
    g_dump = realpath(argv[1], path);
    return RUN_ALL_TESTS();
}
