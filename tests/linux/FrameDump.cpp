// The Windows build's half of the frame comparison: the scene drawn by the
// saver's own canvas (GDI) into a memory bitmap, written as the model's
// glyph lines and a binary PPM for the linux suite to compare with the hack.
//   frame_dump.exe <glyphs file> <ppm file>
#include <windows.h>

#include <cstdio>
#include <string>

#include "FrameScene.h"
#include "framework/ScopedSelect.h"
#include "support/Canvas.h"

int main(int argc, char** argv)
{
    if (argc != 3)
        return 2;
    frame_scene::FixTheMoment();
    CClockSettings settings;
    frame_scene::Settings(settings);
    Canvas canvas(frame_scene::kSize, frame_scene::kSize, RGB(0, 0, 0));
    CDC& dc = *canvas.dc();
    dc.SetBkMode(TRANSPARENT);
    CScopedSelect font(dc, *settings.m_pFont);
    CClockFace face(settings);
    frame_scene::Steps(face, canvas.canvas());
    face.Paint(canvas.canvas());
    LOGFONTA lf{};
    settings.GetStoredLogFont(&lf);
    FILE* glyphs = std::fopen(argv[1], "wb");
    FILE* ppm = std::fopen(argv[2], "wb");
    if (!glyphs || !ppm)
        return 3;
    std::fputs(frame_scene::DescribeGlyphs(face, lf.lfEscapement).c_str(), glyphs);
    std::fprintf(ppm, "P6\n%d %d\n255\n", frame_scene::kSize, frame_scene::kSize);
    for (int y = 0; y < frame_scene::kSize; ++y)
        for (int x = 0; x < frame_scene::kSize; ++x) {
            const COLORREF c = canvas.At(x, y);
            const unsigned char rgb[3] = {GetRValue(c), GetGValue(c), GetBValue(c)};
            std::fwrite(rgb, 1, 3, ppm);
        }
    std::fclose(glyphs);
    std::fclose(ppm);
    return 0;
}
