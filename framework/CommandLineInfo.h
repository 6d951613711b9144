#pragma once
#include "base/Object.h"

// Receives the program's arguments one at a time from CWinApp::ParseCommandLine.
class CCommandLineInfo : public CObject {
public:
    // bFlag: a leading '-' or '/' was removed; bLast: the final argument.
    virtual void ParseParam(const char* pszParam, bool bFlag, bool bLast) {}
};
