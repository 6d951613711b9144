/*
 * Builds fonts with smoothing turned off and measures text by drawing it white on black and
 * counting the exactly white pixels.
 */
#include "support/CrispFont.h"

#include "framework/ScopedSelect.h"
#include "support/Canvas.h"

LOGFONTA CrispLogFont(int height, const char* face)
{
    LOGFONTA lf{};
    lf.lfHeight = height;
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = ANSI_CHARSET;
    lf.lfQuality = NONANTIALIASED_QUALITY;
    // lstrcpynA cuts a longer face name to 31 characters and still ends it with a null.
    lstrcpynA(lf.lfFaceName, face, LF_FACESIZE);
    return lf;
}

CrispFont::CrispFont(int height, const char* face)
{
    LOGFONTA lf = CrispLogFont(height, face);
    CreateFontIndirect(&lf);
}

int InkOfText(HFONT font, const std::string& text)
{
    Canvas c(200, 100, RGB(0, 0, 0));
    CScopedSelect selected(*c.dc(), font);
    c.dc()->SetBkMode(TRANSPARENT);
    c.dc()->SetTextColor(RGB(255, 255, 255));
    RECT rc{0, 0, 200, 100};
    c.dc()->DrawText(text, &rc, DT_NOCLIP);
    return c.Count(rc, RGB(255, 255, 255));
}
