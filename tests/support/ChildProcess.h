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

// A new empty directory under the temporary folder, removed with its files
// when the object goes.
class TempDirectory {
public:
    TempDirectory();
    ~TempDirectory();
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;
    const std::string& Path() const { return m_path; }  // with a trailing backslash

private:
    std::string m_path;
};

// The whole file, "" when it does not exist.
std::string ReadFileText(const std::string& path);
