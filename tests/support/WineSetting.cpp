/*
 * Holds a Wine setting for one program name in the registry, and uses that to start the running
 * program again under a changed setting. RestartUnmanaged reads the setting first, and the second
 * run finds it there and goes on, which ends the chain after one restart.
 */
#include "support/WineSetting.h"

#include "support/ChildProcess.h"

namespace {
// HKEY_CURRENT_USER\Software\Wine\AppDefaults\<program>[\<key>]
std::string KeyPath(const std::string& program, const std::string& key)
{
    std::string path = "Software\\Wine\\AppDefaults\\" + program;
    return key.empty() ? path : path + "\\" + key;
}
}  // namespace

ScopedWineSetting::ScopedWineSetting(const std::string& program, const std::string& key, const char* name,
                                     const char* value)
    : m_value(KeyPath(program, key), name, value)
{
}

std::string ScopedWineSetting::Read(const std::string& program, const std::string& key, const char* name)
{
    char value[MAX_PATH] = {};
    // In and out, the size in bytes. A string that does not fit makes the call fail and reads as
    // "".
    DWORD size = sizeof value;
    std::string path = KeyPath(program, key);
    if (::RegGetValueA(HKEY_CURRENT_USER, path.c_str(), name, RRF_RT_REG_SZ, nullptr, value, &size) != ERROR_SUCCESS)
        return std::string();
    return value;
}

std::string ScopedWineSetting::ThisProgram()
{
    char path[MAX_PATH];
    DWORD n = ::GetModuleFileNameA(nullptr, path, sizeof path);
    // A truncated path returns the full buffer size, so it is dropped and the name becomes "".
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
        // The inner scope matters: ExitProcess runs no destructors of locals, so the setting must
        // be put back before it is called.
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
