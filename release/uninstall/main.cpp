// uninstall.exe: runs the setup's uninstaller (uninstall.dat beside it) in
// place and waits for it, then takes away what a running uninstaller cannot:
// its own file, this program and the then empty folder. So whoever starts
// uninstall.exe, a batch file, a script or the list of installed programs,
// is back only when the removal is done; the exit code is the
// uninstaller's (0 done, 3010 something goes at the next restart).
#include <windows.h>

#include <string>

#include "Handle.h"

namespace {

std::wstring ModulePath()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (n == 0)
            return {};
        if (n < path.size()) {
            path.resize(n);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

// The arguments after the program's name; the "_?=<folder>" that ends the
// quiet uninstall command of earlier versions is dropped (quoted or not),
// as the folder is always this one.
std::wstring Arguments()
{
    const wchar_t* p = GetCommandLineW();
    bool quoted = false;
    while (*p && (quoted || (*p != L' ' && *p != L'\t'))) {
        if (*p == L'"')
            quoted = !quoted;
        ++p;
    }
    while (*p == L' ' || *p == L'\t')
        ++p;
    std::wstring args = p;
    std::wstring::size_type cut = args.find(L"_?=");
    if (cut != std::wstring::npos)
        args.erase(cut);
    while (!args.empty() && (args.back() == L' ' || args.back() == L'\t' || args.back() == L'"'))
        args.pop_back();
    return args;
}

// A file just given up by an ended process may stay locked a moment.
bool DeleteSoon(const std::wstring& file)
{
    for (int i = 0; i < 50; ++i) {
        if (DeleteFileW(file.c_str()) || GetLastError() == ERROR_FILE_NOT_FOUND)
            return true;
        Sleep(100);
    }
    return false;
}

// A running program cannot delete its file but can move it away: into the
// temporary folder (the same volume, as a rule), to go at the next restart.
// Returns false when it can only go at the restart from where it is.
bool MoveSelfAway(const std::wstring& self)
{
    wchar_t dir[MAX_PATH + 1];
    wchar_t name[MAX_PATH + 1];
    DWORD n = GetTempPathW(MAX_PATH + 1, dir);
    if (n > 0 && n <= MAX_PATH && GetTempFileNameW(dir, L"zsu", 0, name) != 0) {
        if (MoveFileExW(self.c_str(), name, MOVEFILE_REPLACE_EXISTING)) {
            MoveFileExW(name, nullptr, MOVEFILE_DELAY_UNTIL_REBOOT);
            return true;
        }
        DeleteFileW(name);
    }
    MoveFileExW(self.c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT);
    return false;
}

int Run()
{
    const std::wstring self = ModulePath();
    const std::wstring::size_type slash = self.find_last_of(L'\\');
    if (slash == std::wstring::npos)
        return 2;
    const std::wstring folder = self.substr(0, slash);
    const std::wstring uninstaller = folder + L"\\uninstall.dat";

    // Run in place (_?=), the uninstaller does its work in this process's
    // sight instead of handing over to a copy of itself.
    std::wstring args = Arguments();
    std::wstring line = L"\"" + uninstaller + L"\" " + args + (args.empty() ? L"" : L" ") + L"_?=" + folder;
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    if (!CreateProcessW(uninstaller.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(),
                        &si, &pi))
        return 2;
    Handle process(pi.hProcess);
    Handle thread(pi.hThread);
    WaitForSingleObject(process.get(), INFINITE);
    DWORD code = 2;
    if (!GetExitCodeProcess(process.get(), &code))
        return 2;
    // Cancelled or failed: the product stays, and with it its uninstaller.
    if (code != 0 && code != ERROR_SUCCESS_REBOOT_REQUIRED)
        return static_cast<int>(code);

    // Out of the install folder, which is to go, into the temporary one.
    wchar_t temp[MAX_PATH + 1];
    DWORD n = GetTempPathW(MAX_PATH + 1, temp);
    if (n > 0 && n <= MAX_PATH)
        SetCurrentDirectoryW(temp);
    bool now = DeleteSoon(uninstaller);
    if (!now)
        MoveFileExW(uninstaller.c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT);
    now = MoveSelfAway(self) && now;
    // Only an empty folder goes: what the user put there stays. One still in
    // use (some shell's current folder) goes at the next restart.
    if (!RemoveDirectoryW(folder.c_str()))
        MoveFileExW(folder.c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT);
    return now ? static_cast<int>(code) : ERROR_SUCCESS_REBOOT_REQUIRED;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    return Run();
}
