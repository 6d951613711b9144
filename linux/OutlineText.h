#pragma once
#include <X11/Xft/Xft.h>
#include <X11/extensions/Xrender.h>

#include <string>

// A line of text filled from its glyphs' outlines, turned about its
// baseline's start, only where it meets the clip: its cost follows that
// part, not the square of the size as a turned glyph's whole image does
// (which the X server cannot keep past a few hundred pixels, so that Xft
// makes it anew every frame).
//   x, y      the baseline's start on the destination
//   turn      radians, counter-clockwise on the screen
void FillOutlineText(Display* pDisplay, Picture destination, XftFont* pUpright, const std::string& utf8, double x,
                     double y, double turn, const XRenderColor& colour, const XRectangle& clip);
