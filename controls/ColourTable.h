#pragma once
#include <windows.h>

// One colour of the palette, with the name its tooltip and a reader give it.
struct ColourTableEntry {
    COLORREF crColour;
    char szName[256];
};
// The palette's colours, in the order its grid shows them.
extern const ColourTableEntry g_colourTable[];
extern const int g_nColourCount;
