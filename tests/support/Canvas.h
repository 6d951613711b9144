#pragma once
#include <windows.h>

#include <cstdint>
#include <string>

#include "framework/DC.h"
#include "framework/Types.h"

// A 32-bit top-down DIB in a memory DC, for reading back what GDI drew.
class Canvas {
public:
    Canvas(int width, int height, COLORREF fill);
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    ~Canvas();

    CDC* dc() { return &m_dc; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    COLORREF At(int x, int y) const;
    void Fill(COLORREF cr);
    // The source context's pixels from its origin, the canvas's size.
    BOOL CopyFrom(HDC hSource);
    // Pixels of rc (clipped to the canvas) that are exactly cr.
    int Count(const RECT& rc, COLORREF cr) const;
    // Pixels of rc that differ from cr.
    int CountOther(const RECT& rc, COLORREF cr) const;
    // Bounds of every pixel that is not cr (empty when there is none).
    CRect BoundsOfOther(COLORREF cr) const;

private:
    CDC m_dc;
    HBITMAP m_hBitmap = nullptr;
    HGDIOBJ m_hOld = nullptr;
    uint32_t* m_pBits = nullptr;
    int m_width;
    int m_height;
};

// A font that draws without smoothing, so every inked pixel has the text colour.
HFONT CreateCrispFont(int height, const char* face = "Tahoma");

// Pixels inked by text drawn alone at the origin in the canvas's font.
int InkOfText(HFONT font, const std::string& text);
