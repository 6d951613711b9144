/*
 * Limits x87 arithmetic to a 53-bit mantissa on i386 and does nothing elsewhere.
 */
#include "framework/Numeric.h"

#include <float.h>

void UseDoublePrecision()
{
#if defined(__i386__)
    _controlfp(_PC_53, _MCW_PC);
#endif
}
