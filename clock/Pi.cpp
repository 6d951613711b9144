/*
 * The arctangent of 1 is a quarter of pi, hence the factor 4.
 */
#include "clock/Pi.h"

#include <cmath>

double g_dPi = 4.0 * std::atan(1.0);
