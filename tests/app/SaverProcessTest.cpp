// The built saver as the system starts it: a child process under Wine.
#include <gtest/gtest.h>

#include "support/ChildProcess.h"
#include "support/TempFolder.h"
#include "support/WineSetting.h"

namespace {
std::string SaverPath() { return HostPath(ZANTHIC_SCR_PATH); }

// A folder with a copy of the saver under a name of its own and, when given,
// a password library.
class SaverFolder {
public:
    explicit SaverFolder(const char* mprPath)
    {
        static int s_count = 0;
        m_name = "zanthic-" + std::to_string(::GetCurrentProcessId()) + "-" + std::to_string(++s_count) + ".scr";
        EXPECT_TRUE(::CopyFileA(SaverPath().c_str(), Saver().c_str(), FALSE));
        if (mprPath) {
            EXPECT_TRUE(::CopyFileA(HostPath(mprPath).c_str(), (m_dir.Path() + "mpr.dll").c_str(), FALSE));
        }
    }
    std::string Saver() const { return m_dir.Path() + m_name; }
    const std::string& Name() const { return m_name; }
    const std::string& Path() const { return m_dir.Path(); }

private:
    TempFolder m_dir;
    std::string m_name;
};

// Runs the saver from folder with the password library's load order set
// ("native,builtin", or "" for disabled), and returns what the
// fake library wrote about its use.
std::string RunPasswordChange(const SaverFolder& folder, const char* mprOrder, ChildResult& result,
                              const std::vector<std::string>& args = {"/a:77"})
{
    TempFolder records;
    std::string record = records.Path() + "mpr.txt";
    // Wine takes WINEDLLOVERRIDES from the Unix environment only, so a child
    // started from here gets its order from the registry form of the same override.
    ScopedWineSetting order(folder.Name(), "DllOverrides", "mpr", mprOrder);
    EXPECT_TRUE(order.Stored());
    result = RunChild(folder.Saver(), args, folder.Path(), {{"ZANTHIC_MPR_RECORD", record}});
    return ReadFileText(record);
}
}  // namespace

// Nothing to show: the process ends by itself at once with code 0 (a window
// left behind would keep it in its message loop until the timeout).
TEST(SaverProcess, EndsAtOnceWhenNoWindowModeIsAsked)
{
    const std::vector<std::vector<std::string>> cases = {
        {}, {"foo", "123", "/x"}, {"/save"}, {"/s:5"}, {"/p"}, {"/p", "0"}, {"1234", "/p"},
    };
    SaverFolder folder(nullptr);
    for (const auto& args : cases) {
        std::string text;
        for (const auto& a : args)
            text += a + " ";
        ChildResult r = RunChild(folder.Saver(), args, folder.Path(), {});
        EXPECT_TRUE(r.exited) << "still running: " << text;
        EXPECT_EQ(r.exitCode, 0u) << text;
    }
}

TEST(SaverProcess, PasswordChangeCallsTheLibraryWithTheWindowAndFreesIt)
{
    SaverFolder folder(FAKE_MPR_PATH);
    for (const auto& args : std::vector<std::vector<std::string>>{{"/a:77"}, {"-A", "77"}}) {
        ChildResult r;
        std::string record = RunPasswordChange(folder, "native,builtin", r, args);
        EXPECT_TRUE(r.exited);
        EXPECT_EQ(r.exitCode, 0u);
        EXPECT_EQ(record, "attach\ncall SCRSAVE 77 0 0\ndetach by FreeLibrary\n") << args[0];
    }
}

TEST(SaverProcess, PasswordChangeIsSilentWithoutTheEntryPoint)
{
    SaverFolder folder(FAKE_MPR_NOENTRY_PATH);
    ChildResult r;
    std::string record = RunPasswordChange(folder, "native,builtin", r);
    EXPECT_TRUE(r.exited);
    EXPECT_EQ(r.exitCode, 0u);
    // Loaded, nothing called, released.
    EXPECT_EQ(record, "attach\ndetach by FreeLibrary\n");
}

TEST(SaverProcess, PasswordChangeIsSilentWithoutTheLibrary)
{
    SaverFolder folder(FAKE_MPR_PATH);
    ChildResult r;
    std::string record = RunPasswordChange(folder, "", r);
    EXPECT_TRUE(r.exited);
    EXPECT_EQ(r.exitCode, 0u);
    EXPECT_EQ(record, "");
}
