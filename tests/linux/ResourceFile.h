#pragma once
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

// A file of X resources for the hack's XENVIRONMENT, removed with the object;
// exported to this process's environment when asked, for the same scope.
class CResourceFile {
public:
    explicit CResourceFile(const std::string& text)
    {
        char name[] = "/tmp/zanthic-res.XXXXXX";
        const int fd = mkstemp(name);
        m_path = name;
        if (fd >= 0) {
            (void)!write(fd, text.data(), text.size());
            close(fd);
        }
    }
    CResourceFile(const CResourceFile&) = delete;
    CResourceFile& operator=(const CResourceFile&) = delete;
    ~CResourceFile()
    {
        if (m_bExported)
            unsetenv("XENVIRONMENT");
        std::remove(m_path.c_str());
    }
    // The entry a child's environment takes.
    std::string Env() const { return "XENVIRONMENT=" + m_path; }
    void Export()
    {
        setenv("XENVIRONMENT", m_path.c_str(), 1);
        m_bExported = true;
    }

private:
    std::string m_path;
    bool m_bExported = false;
};
