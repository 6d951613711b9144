#pragma once
#include <string>

#include "base/PlainTypes.h"

// A string resource of the program, "" when it is missing.
std::string AfxLoadString(UINT nID);
