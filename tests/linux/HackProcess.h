#pragma once
#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

// One run of the hack with its own arguments and environment (the test's,
// without XSCREENSAVER_WINDOW and XENVIRONMENT, plus the extra entries), its
// error stream kept; killed if it outlives the object.
class CHackProcess {
public:
    explicit CHackProcess(std::vector<std::string> args, std::vector<std::string> extraEnv = {});
    CHackProcess(const CHackProcess&) = delete;
    CHackProcess& operator=(const CHackProcess&) = delete;
    ~CHackProcess();

    // The exit status once it ended within the time (128 + the signal for a
    // signal), or -1.
    int WaitExit(std::chrono::milliseconds limit);
    // SIGTERM, then the status as WaitExit gives it within two seconds.
    int Terminate();
    bool Running();
    // What it wrote to its error stream so far.
    std::string ErrorText() const;

    pid_t m_pid = -1;

private:
    std::string m_errorFile;
    bool m_bDone = false;
};

// A window id as the hack's switches take it.
std::string IdOf(unsigned long window);
