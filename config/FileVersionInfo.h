#pragma once
#include <windows.h>

#include <string>

#include "base/Object.h"

// The fixed part of a loaded module's version resource.
class CFileVersionInfo : public CObject {
public:
    CFileVersionInfo();

    // The module of that file name (already loaded in this process); FALSE
    // and all numbers 0 when it has no valid version resource.
    BOOL Create(const char* lpszModuleName);

    WORD GetFileVersion(int nIndex) const;  // 0 most significant ... 3 least
    const VS_FIXEDFILEINFO& GetFixedInfo() const { return m_info; }

private:
    VS_FIXEDFILEINFO m_info;
};

// "version a.b.c": the file version's major, minor and fourth number.
std::string FormatVersionLabel(const CFileVersionInfo& info);
