#include "base/DpiScale.h"

int ScaleToDpi(int nValue, UINT nDpi)
{
    return nDpi == kDefaultDpi ? nValue : ::MulDiv(nValue, static_cast<int>(nDpi), kDefaultDpi);
}
