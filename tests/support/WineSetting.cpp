#include "support/WineSetting.h"

#include <cstring>

#include "framework/ScopedHandle.h"
#include "support/ChildProcess.h"

namespace {
std::string KeyPath(const std::string& programKey, const std::string& key)
{
    return key.empty() ? programKey : programKey + "\\" + key;
}

// Deletes the key when it holds neither values nor subkeys.
void DeleteIfEmpty(const std::string& path)
{
    DWORD subkeys = 1, values = 1;
    {
        CRegKeyHandle key;
        if (::RegOpenKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key.h) != ERROR_SUCCESS)
            return;
        ::RegQueryInfoKeyA(key.h, nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, &values, nullptr, nullptr,
                           nullptr, nullptr);
    }
    if (subkeys == 0 && values == 0)
        ::RegDeleteKeyA(HKEY_CURRENT_USER, path.c_str());
}
}  // namespace

ScopedWineSetting::ScopedWineSetting(const std::string& program, const std::string& key, const char* name,
                                     const char* value)
    : m_programKey("Software\\Wine\\AppDefaults\\" + program), m_key(KeyPath(m_programKey, key)), m_name(name)
{
    CRegKeyHandle hKey;
    if (::RegCreateKeyExA(HKEY_CURRENT_USER, m_key.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &hKey.h, nullptr) !=
        ERROR_SUCCESS)
        return;
    m_bStored = ::RegSetValueExA(hKey.h, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value),
                                 static_cast<DWORD>(std::strlen(value) + 1)) == ERROR_SUCCESS;
}

ScopedWineSetting::~ScopedWineSetting()
{
    {
        CRegKeyHandle hKey;
        if (::RegOpenKeyExA(HKEY_CURRENT_USER, m_key.c_str(), 0, KEY_SET_VALUE, &hKey.h) == ERROR_SUCCESS)
            ::RegDeleteValueA(hKey.h, m_name.c_str());
    }
    DeleteIfEmpty(m_key);
    if (m_key != m_programKey)
        DeleteIfEmpty(m_programKey);
}

std::string ScopedWineSetting::Read(const std::string& program, const std::string& key, const char* name)
{
    char value[MAX_PATH] = {};
    DWORD size = sizeof value;
    std::string path = KeyPath("Software\\Wine\\AppDefaults\\" + program, key);
    if (::RegGetValueA(HKEY_CURRENT_USER, path.c_str(), name, RRF_RT_REG_SZ, nullptr, value, &size) != ERROR_SUCCESS)
        return std::string();
    return value;
}

std::string ScopedWineSetting::ThisProgram()
{
    char path[MAX_PATH];
    DWORD n = ::GetModuleFileNameA(nullptr, path, sizeof path);
    std::string exe(path, n < sizeof path ? n : 0);
    return exe.substr(exe.find_last_of("\\/") + 1);
}

bool RestartUnmanaged()
{
    const std::string program = ScopedWineSetting::ThisProgram();
    std::string managed = ScopedWineSetting::Read(program, "X11 Driver", "Managed");
    if (!managed.empty() && (managed[0] == 'N' || managed[0] == 'n'))
        return true;
    DWORD code = kChildNotStarted;
    {
        ScopedWineSetting unmanaged(program, "X11 Driver", "Managed", "N");
        if (!unmanaged.Stored())
            return false;
        code = CommandToExitCode(::GetCommandLineA(), "", {.timeoutMs = INFINITE, .shareStdHandles = true});
    }
    // Only when the second run could not start do the tests run here, slowly.
    if (code != kChildNotStarted)
        ::ExitProcess(code);
    return false;
}
