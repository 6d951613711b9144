#pragma once
#include <windows.h>

#include <map>
#include <string>
#include <vector>

// How a child process ended: by itself (with its exit code) or not in time.
struct ChildResult {
    bool exited = false;
    DWORD exitCode = 0;
};

// Runs program with args in directory cwd, its environment this process's
// with the given variables replaced, and waits at most timeoutMs (a child
// still running then is terminated).
ChildResult RunChild(const std::string& program, const std::vector<std::string>& args, const std::string& cwd,
                     const std::map<std::string, std::string>& env, DWORD timeoutMs = 60000);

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
