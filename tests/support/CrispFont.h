#pragma once
#include <windows.h>

#include <string>

#include "framework/GdiObject.h"

// Fonts that draw without smoothing, so every inked pixel has the text colour.

// The description, for settings that store a font.
LOGFONTA CrispLogFont(int height, const char* face = "Tahoma");

// The font itself, deleted with the object.
class CrispFont : public CFont {
public:
    explicit CrispFont(int height, const char* face = "Tahoma");
};

// Pixels inked by text drawn alone at the origin in the font.
int InkOfText(HFONT font, const std::string& text);
