#pragma once
#include <windows.h>

#include <string>

// A new empty folder under the temporary folder, removed with everything in
// it when the object goes: also when a failed assertion leaves the test early.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::string& Path() const { return m_path; }  // with a trailing backslash

private:
    std::string m_path;
};

// The whole file, "" when it does not exist.
std::string ReadFileText(const std::string& path);
