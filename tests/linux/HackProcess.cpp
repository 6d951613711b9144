#include "HackProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

CHackProcess::CHackProcess(std::vector<std::string> args, std::vector<std::string> extraEnv)
{
    char name[] = "/tmp/zanthic-hack-err.XXXXXX";
    const int fd = mkstemp(name);
    if (fd >= 0) {
        close(fd);
        m_errorFile = name;
    }
    std::vector<char*> argv{const_cast<char*>(ZANTHIC_HACK)};
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        if (entry.rfind("XSCREENSAVER_WINDOW=", 0) != 0 && entry.rfind("XENVIRONMENT=", 0) != 0)
            env.push_back(entry);
    }
    env.insert(env.end(), extraEnv.begin(), extraEnv.end());
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!m_errorFile.empty())
        posix_spawn_file_actions_addopen(&actions, 2, m_errorFile.c_str(), O_WRONLY | O_TRUNC, 0600);
    if (posix_spawn(&m_pid, ZANTHIC_HACK, &actions, nullptr, argv.data(), envp.data()) != 0)
        m_pid = -1;
    posix_spawn_file_actions_destroy(&actions);
}

CHackProcess::~CHackProcess()
{
    if (m_pid > 0 && !m_bDone) {
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
    }
    if (!m_errorFile.empty())
        std::remove(m_errorFile.c_str());
}

int CHackProcess::WaitExit(std::chrono::milliseconds limit)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (m_pid > 0 && std::chrono::steady_clock::now() < end) {
        int status = 0;
        if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
            m_bDone = true;
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return -1;
}

int CHackProcess::Terminate()
{
    if (m_pid > 0 && !m_bDone)
        kill(m_pid, SIGTERM);
    return WaitExit(std::chrono::milliseconds(2000));
}

bool CHackProcess::Running()
{
    int status = 0;
    return m_pid > 0 && !m_bDone && waitpid(m_pid, &status, WNOHANG) == 0;
}

std::string CHackProcess::ErrorText() const
{
    std::ifstream in(m_errorFile);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string IdOf(unsigned long window)
{
    char id[32];
    std::snprintf(id, sizeof id, "0x%lx", window);
    return id;
}
