#include "base/Numeric.h"

#ifdef _WIN32
#include <float.h>
#endif

void UseDoublePrecision()
{
#if defined(_WIN32) && defined(__i386__)
    _controlfp(_PC_53, _MCW_PC);
#endif
}
