#pragma once
#include <windows.h>

#include <map>
#include <string>
#include <vector>

// How a child process ended: by itself (with its exit code) or not in time;
// or it never started.
struct ChildResult {
    bool started = false;
    bool exited = false;
    DWORD exitCode = 0;
};

struct ChildOptions {
    DWORD timeoutMs = 60000;       // a child still running then is terminated
    bool shareStdHandles = false;  // its output goes into this process's (the test log)
    bool pumpMessages = false;     // this thread's windows keep answering while it runs
};

// Runs program with args in directory cwd ("" for this one's), its
// environment this process's with the given variables replaced, and waits
// for it to end.
ChildResult RunChild(const std::string& program, const std::vector<std::string>& args, const std::string& cwd,
                     const std::map<std::string, std::string>& env, const ChildOptions& options = {});

// The same with the command line as one string, the program first, as the
// child sees it; the environment is this process's.
ChildResult RunChildCommand(const std::string& commandLine, const std::string& cwd, const ChildOptions& options = {});

// A host path as Wine's Z: drive shows it.
std::string HostPath(const char* unixPath);

// The exit code of a child run to its end, or one of these two.
constexpr DWORD kChildNotStarted = 0xFFFFFFFF;
constexpr DWORD kChildStillRunning = 0xFFFFFFFE;  // terminated at the timeout
DWORD RunToExitCode(const std::string& program, const std::vector<std::string>& args, const std::string& cwd,
                    const ChildOptions& options = {});
// The same for a command line (see RunChildCommand).
DWORD CommandToExitCode(const std::string& commandLine, const std::string& cwd, const ChildOptions& options = {});

// The directory of the running test program, with a trailing backslash.
std::string ProgramDirectory();
