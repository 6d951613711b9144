/*
 * Starts a child process, waits for it within a time limit and reports how it ended. RunChild
 * builds a quoted command line and, if variables are to be replaced, an environment block;
 * RunChildCommand passes its string on as it is. Both end in Run, which terminates a child that
 * outlives the limit. The exit-code variants fold the three outcomes of ChildResult into a single
 * number.
 */
#include "support/ChildProcess.h"

#include <cctype>
#include <cstring>

#include "framework/ScopedHandle.h"
#include "support/Messages.h"

namespace {
// Arguments quoted the way the C runtime splits them again.
std::string QuoteArg(const std::string& arg)
{
    // An empty argument is quoted too, or it would vanish from the command line.
    if (!arg.empty() && arg.find_first_of(" \t\"") == std::string::npos)
        return arg;
    std::string out = "\"";
    size_t backslashes = 0;
    for (char c : arg) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        // Backslashes are special only in front of a quote: there a run of n becomes 2n + 1, the
        // last one escaping the quote, while before other characters it stays n.
        out.append(c == '"' ? backslashes * 2 + 1 : backslashes, '\\');
        backslashes = 0;
        out += c;
    }
    out.append(backslashes * 2, '\\');
    return out + "\"";
}

std::vector<char> EnvironmentBlock(const std::map<std::string, std::string>& replace)
{
    // Windows wants the block sorted by name, ignoring case.
    auto upper = [](std::string s) {
        for (char& c : s)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return s;
    };
    std::map<std::string, std::string> vars;
    LPCH block = ::GetEnvironmentStringsA();
    for (const char* p = block; p && *p; p += std::strlen(p) + 1) {
        std::string entry = p;
        // The search starts at the second character because Windows keeps entries such as
        // =C:=C:\dir, whose names begin with an equals sign.
        size_t eq = entry.find('=', 1);
        if (eq == std::string::npos)
            continue;
        // The upper-case key lets a replacement for PATH displace an existing Path, while the
        // stored entry keeps its own spelling.
        vars[upper(entry.substr(0, eq))] = entry;
    }
    if (block)
        ::FreeEnvironmentStringsA(block);
    for (const auto& [name, value] : replace)
        vars[upper(name)] = name + "=" + value;
    std::vector<char> out;
    for (const auto& [key, entry] : vars) {
        out.insert(out.end(), entry.begin(), entry.end());
        out.push_back('\0');
    }
    out.push_back('\0');
    return out;
}

// Starts the child (application name null: taken from the command line) and
// waits for its end.
ChildResult Run(const char* application, std::string command, const std::string& cwd, void* environment,
                const ChildOptions& options)
{
    STARTUPINFOA si{};
    si.cb = sizeof si;
    if (options.shareStdHandles) {
        si.dwFlags = STARTF_USESTDHANDLES;
        si.hStdInput = ::GetStdHandle(STD_INPUT_HANDLE);
        si.hStdOutput = ::GetStdHandle(STD_OUTPUT_HANDLE);
        si.hStdError = ::GetStdHandle(STD_ERROR_HANDLE);
    }
    PROCESS_INFORMATION pi{};
    ChildResult result;
    if (!::CreateProcessA(application, command.data(), nullptr, nullptr, options.shareStdHandles, 0, environment,
                          cwd.empty() ? nullptr : cwd.c_str(), &si, &pi))
        return result;
    result.started = true;
    CKernelHandle process(pi.hProcess), thread(pi.hThread);
    bool ended;
    if (options.pumpMessages) {
        PumpMessages(options.timeoutMs, [&] { return ::WaitForSingleObject(pi.hProcess, 0) == WAIT_OBJECT_0; });
        // The process is asked once more, whatever ended the pumping, to tell an exit from a
        // timeout.
        ended = ::WaitForSingleObject(pi.hProcess, 0) == WAIT_OBJECT_0;
    } else {
        ended = ::WaitForSingleObject(pi.hProcess, options.timeoutMs) == WAIT_OBJECT_0;
    }
    // A terminated child leaves exited false, so the code 1 given to it is not reported as its
    // own. The second wait is needed because TerminateProcess can return before the process is
    // gone.
    if (ended) {
        result.exited = ::GetExitCodeProcess(pi.hProcess, &result.exitCode) != FALSE;
    } else {
        ::TerminateProcess(pi.hProcess, 1);
        ::WaitForSingleObject(pi.hProcess, 10000);
    }
    return result;
}
}  // namespace

ChildResult RunChild(const std::string& program, const std::vector<std::string>& args, const std::string& cwd,
                     const std::map<std::string, std::string>& env, const ChildOptions& options)
{
    std::string command = QuoteArg(program);
    for (const auto& arg : args)
        command += " " + QuoteArg(arg);
    std::vector<char> environment;
    // With nothing to replace the block stays empty, and the null passed for it lets the child
    // inherit this process's environment.
    if (!env.empty())
        environment = EnvironmentBlock(env);
    return Run(program.c_str(), command, cwd, environment.empty() ? nullptr : environment.data(), options);
}

ChildResult RunChildCommand(const std::string& commandLine, const std::string& cwd, const ChildOptions& options)
{
    return Run(nullptr, commandLine, cwd, nullptr, options);
}

std::string HostPath(const char* unixPath)
{
    std::string path = std::string("Z:") + unixPath;
    for (char& c : path)
        if (c == '/')
            c = '\\';
    return path;
}

namespace {
DWORD ExitCodeOf(const ChildResult& run)
{
    if (!run.started)
        return kChildNotStarted;
    return run.exited ? run.exitCode : kChildStillRunning;
}
}  // namespace

DWORD RunToExitCode(const std::string& program, const std::vector<std::string>& args, const std::string& cwd,
                    const ChildOptions& options)
{
    return ExitCodeOf(RunChild(program, args, cwd, {}, options));
}

DWORD CommandToExitCode(const std::string& commandLine, const std::string& cwd, const ChildOptions& options)
{
    return ExitCodeOf(RunChildCommand(commandLine, cwd, options));
}

std::string ProgramDirectory()
{
    char path[MAX_PATH];
    DWORD n = ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string s(path, n);
    // Without a separator find_last_of gives npos, and adding 1 wraps it to 0, so the result is
    // empty.
    return s.substr(0, s.find_last_of("\\/") + 1);
}
