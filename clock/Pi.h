#pragma once

// Pi for every angle of the clock. Valid from static initialisation on; the
// application object sets it again when it is constructed.
extern double g_dPi;
