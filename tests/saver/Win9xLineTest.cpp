#include "support/ChildProcess.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <windows.h>

namespace {

const char kChild[] = "saver_9x_tests.exe";

// Runs the program to its end with this program's output; its exit code.
DWORD RunToEnd(const std::string& path, const std::vector<std::string>& args, const std::string& dir)
{
    ChildResult run = RunChild(path, args, dir, {}, {.timeoutMs = 200000, .shareStdHandles = true});
    if (!run.started)
        return 0xFFFFFFFF;
    return run.exited ? run.exitCode : 0xFFFFFFFE;
}

// Wine's per-program version: the 9x line for every program of that name.
class Win9xVersion {
public:
    Win9xVersion() : m_key(std::string("Software\\Wine\\AppDefaults\\") + kChild)
    {
        HKEY hKey = nullptr;
        if (::RegCreateKeyExA(HKEY_CURRENT_USER, m_key.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &hKey,
                              nullptr) == ERROR_SUCCESS) {
            const char version[] = "win98";
            ::RegSetValueExA(hKey, "Version", 0, REG_SZ, reinterpret_cast<const BYTE*>(version), sizeof version);
            ::RegCloseKey(hKey);
        }
    }
    ~Win9xVersion() { ::RegDeleteTreeA(HKEY_CURRENT_USER, m_key.c_str()); }

private:
    std::string m_key;
};

}  // namespace

// The 9x program goes through the password library for real: the fake one
// beside it, then, copied to a folder of its own, none (while the current
// directory holds one).
TEST(Win9xLine, PasswordCheckThroughTheLibrary)
{
    Win9xVersion version;
    EXPECT_EQ(0u, RunToEnd(ProgramDirectory() + kChild, {}, ProgramDirectory()));

    char temp[MAX_PATH];
    ASSERT_GT(::GetTempPathA(sizeof temp, temp), 0u);
    std::string dir = std::string(temp) + "zanthic-9x-" + std::to_string(::GetCurrentProcessId()) + "\\";
    ASSERT_TRUE(::CreateDirectoryA(dir.c_str(), nullptr));
    std::string copy = dir + kChild;
    ASSERT_TRUE(::CopyFileA((ProgramDirectory() + kChild).c_str(), copy.c_str(), FALSE));
    EXPECT_EQ(0u, RunToEnd(copy, {"--gtest_filter=Win9xLine*:NoPasswordLibrary*"}, ProgramDirectory()));
    ::DeleteFileA(copy.c_str());
    ::RemoveDirectoryA(dir.c_str());
}
