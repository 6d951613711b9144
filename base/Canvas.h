#pragma once
#include <string>

#include "base/PlainTypes.h"
#include "base/Types.h"

// How far a text's pixels may reach beyond its measured box, side by side,
// in the font it is measured in (overhangs, the centring's odd pixel).
struct CInkMargins {
    // Stands for "anywhere": large, yet far from overflowing when added.
    static constexpr int kUnbounded = 1 << 28;
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    // The font is turned: the box, grown by the margins, turns about the
    // point the text is drawn from, its top-left corner.
    bool turned = false;
    // Turned by a known angle (counter-clockwise, as characters and lines
    // turn alike): the turned box's bounds then hold the ink. Otherwise
    // anywhere within the box's width and height of that corner.
    bool angleKnown = false;
    double cosAngle = 1.0;
    double sinAngle = 0.0;  // The font they were measured in (the canvas's font key), when known:
    // a text measured in it before keeps its size.
    const void* font = nullptr;
};

// What text drawing asks of a surface: one line of text measured and drawn
// in the surface's current font and text colour, solid fills, and the area
// drawing can change. GDI contexts implement it on Windows, an X11 surface
// elsewhere.
class CCanvas {
public:
    virtual ~CCanvas() = default;

    virtual COLORREF SetTextColor(COLORREF cr) = 0;
    virtual COLORREF GetTextColor() const = 0;
    // The area drawing can change; false when the surface cannot tell.
    virtual bool GetClip(RECT* rc) const = 0;
    virtual void FillSolidRect(LPCRECT rc, COLORREF cr) = 0;

    // The size of one line of text (the wide form, when given, holds the
    // same characters). *pLayout receives what DrawMeasuredText needs to
    // place it as measured.
    virtual CSize MeasureText(const std::string& text, const std::wstring* pWide, int* pLayout) = 0;
    // Draws a measured text centred across rc from its top, unclipped, in
    // the text colour and without a background.
    virtual void DrawMeasuredText(const std::string& text, const std::wstring* pWide, const RECT& rc, int nLayout) = 0;

    // Identifies the current font: the margins hold while it stays the same.
    virtual const void* GetFontKey() const = 0;
    virtual CInkMargins GetInkMargins() const = 0;
};
