/*
 * Reads the version numbers of a module already loaded in the process. Create finds the module's
 * file, loads its version resource into a temporary buffer and copies out the fixed part, from
 * which the label is then formatted. The numbers are cleared first, so a failed call leaves zeros
 * and not an earlier module's version.
 */
#include "config/FileVersionInfo.h"

#include <cstdio>
#include <cstring>
#include <vector>

static_assert(sizeof(VS_FIXEDFILEINFO) == 52, "the fixed file information the version resource holds");

CFileVersionInfo::CFileVersionInfo() { std::memset(&m_info, 0, sizeof m_info); }

BOOL CFileVersionInfo::Create(const char* lpszModuleName)
{
    std::memset(&m_info, 0, sizeof m_info);
    HMODULE hModule = ::GetModuleHandleA(lpszModuleName);
    if (!hModule)
        return FALSE;
    char path[MAX_PATH] = "";
    DWORD n = ::GetModuleFileNameA(hModule, path, sizeof path);
    // A result that fills the buffer means the path was cut.
    if (n == 0 || n >= sizeof path)
        return FALSE;
    DWORD handle = 0;
    DWORD size = ::GetFileVersionInfoSizeA(path, &handle);
    if (size == 0)
        return FALSE;
    std::vector<BYTE> data(size);
    if (!::GetFileVersionInfoA(path, handle, size, data.data()))
        return FALSE;
    VS_FIXEDFILEINFO* pInfo = nullptr;
    UINT len = 0;
    char root[] = "\\";
    if (!::VerQueryValueA(data.data(), root, reinterpret_cast<void**>(&pInfo), &len) || !pInfo ||
        len < sizeof(VS_FIXEDFILEINFO) || pInfo->dwSignature != 0xFEEF04BD)
        return FALSE;
    // Copied because pInfo points into data, which is freed on return.
    m_info = *pInfo;
    return TRUE;
}

WORD CFileVersionInfo::GetFileVersion(int nIndex) const
{
    switch (nIndex) {
        // Each DWORD packs two numbers: 0x00020005 in dwFileVersionMS gives 2 for index 0 and 5
        // for index 1.
        case 0: return HIWORD(m_info.dwFileVersionMS);
        case 1: return LOWORD(m_info.dwFileVersionMS);
        case 2: return HIWORD(m_info.dwFileVersionLS);
        case 3: return LOWORD(m_info.dwFileVersionLS);
        default: return 0;
    }
}

std::string FormatVersionLabel(const CFileVersionInfo& info)
{
    char text[64];
    std::snprintf(text, sizeof text, "version %d.%d.%d", info.GetFileVersion(0), info.GetFileVersion(1),
                  info.GetFileVersion(3));
    return text;
}
