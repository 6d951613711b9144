#pragma once
// The scene both builds draw for their frame comparison: the same settings,
// a fixed moment and tick count, the same steps toward the same point; and
// what the shared model says of each glyph.
#include <array>
#include <cstdio>
#include <cstring>
#include <string>

#include "base/Platform.h"
#include "clock/ClockFace.h"
#include "settings/ClockSettings.h"

struct CClockFace::TestAccess {
    static std::array<CClockElement*, 5> Elements(const CClockFace& f) { return f.Elements(); }
};

namespace frame_scene {

constexpr int kSize = 360;
constexpr int kSteps = 60;

inline DWORD FixedTick() { return 1234567; }
inline void FixedTime(SYSTEMTIME* st) { *st = SYSTEMTIME{2024, 5, 5, 17, 10, 9, 30, 0}; }  // a Friday
inline BOOL NoCursor(POINT*) { return FALSE; }

inline void FixTheMoment()
{
    Platform().GetTickCount = FixedTick;
    Platform().GetLocalTime = FixedTime;
    Platform().GetCursorPos = NoCursor;
}

// A font both systems have, three colours, and a text that reads left to
// right (its fading glyphs included).
inline void Settings(CClockSettings& s)
{
    LOGFONTA lf{};
    lf.lfHeight = -22;
    lf.lfWeight = 700;
    std::strcpy(lf.lfFaceName, "DejaVu Sans");
    s.SetFont(lf);
    s.m_crFace = RGB(255, 0, 0);
    s.m_crDate = RGB(0, 255, 0);
    s.m_crSecondHand = RGB(0, 128, 255);
    s.m_bForceLeftToRight = TRUE;
}

inline void Steps(CClockFace& face, CCanvas* pCanvas)
{
    face.SetTarget(CPoint(kSize / 2, kSize / 2));
    for (int i = 0; i < kSteps; ++i)
        face.Step(pCanvas);
}

// One line per glyph: element, index, where it is drawn, its colour, its
// turn (the font's, in tenths of a degree) and the text shown, in hex.
inline std::string DescribeGlyphs(const CClockFace& face, int nTurn)
{
    std::string out;
    int e = 0;
    for (CClockElement* element : CClockFace::TestAccess::Elements(face)) {
        for (const auto& g : element->GetGlyphs()) {
            const std::string* shown = g->GetShown();
            char line[96];
            std::snprintf(line, sizeof line, "%d %d %ld %ld %06lx %d ", e, g->GetIndex(),
                          static_cast<long>(g->GetPosition().x), static_cast<long>(g->GetPosition().y),
                          static_cast<unsigned long>(g->GetShownColour() & 0xFFFFFF), nTurn);
            out += line;
            for (unsigned char c : shown ? *shown : std::string("-")) {
                std::snprintf(line, sizeof line, "%02x", c);
                out += line;
            }
            out += "\n";
        }
        ++e;
    }
    return out;
}

}  // namespace frame_scene
