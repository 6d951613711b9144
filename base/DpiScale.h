#pragma once
#include "base/PlainTypes.h"

// Lengths meant at the classic screen's DPI, scaled to another: plain
// arithmetic, the same on every platform.
constexpr UINT kDefaultDpi = 96;

// A length meant at 96 DPI, in pixels at nDpi (MulDiv, rounded).
int ScaleToDpi(int nValue, UINT nDpi);

// A font's height and width meant at nFromDpi, at nToDpi (MulDiv, rounded).
inline void ScaleLogFont(LOGFONTA& lf, UINT nFromDpi, UINT nToDpi)
{
    if (nFromDpi == nToDpi)
        return;
    lf.lfHeight = ::MulDiv(lf.lfHeight, static_cast<int>(nToDpi), static_cast<int>(nFromDpi));
    lf.lfWidth = ::MulDiv(lf.lfWidth, static_cast<int>(nToDpi), static_cast<int>(nFromDpi));
}
