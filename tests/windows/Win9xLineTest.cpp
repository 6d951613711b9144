#include <windows.h>

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "support/ChildProcess.h"
#include "support/TempFolder.h"
#include "support/WineSetting.h"

namespace {

const char kChild[] = "saver_9x_tests.exe";

// Runs the program to its end with this program's output; its exit code.
DWORD RunToEnd(const std::string& path, const std::vector<std::string>& args, const std::string& dir)
{
    return RunToExitCode(path, args, dir, {.timeoutMs = 200000, .shareStdHandles = true});
}

}  // namespace

// The 9x program goes through the password library for real: the fake one
// beside it, then, copied to a folder of its own, none (while the current
// directory holds one).
TEST(Win9xLine, PasswordCheckThroughTheLibrary)
{
    // Wine's per-program version: the 9x line for every program of that name.
    ScopedWineSetting version(kChild, "", "Version", "win98");
    ASSERT_TRUE(version.Stored());
    EXPECT_EQ(0u, RunToEnd(ProgramDirectory() + kChild, {}, ProgramDirectory()));

    TempFolder dir;
    std::string copy = dir.Path() + kChild;
    ASSERT_TRUE(::CopyFileA((ProgramDirectory() + kChild).c_str(), copy.c_str(), FALSE));
    EXPECT_EQ(0u, RunToEnd(copy, {"--gtest_filter=Win9xLine*:NoPasswordLibrary*"}, ProgramDirectory()));
}
