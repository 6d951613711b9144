/*
 * Creates a uniquely named folder for a test, deletes it recursively at the end, and reads whole
 * files into a string. The stored path ends in a backslash, which RemoveTree relies on when it
 * appends "*" or a name.
 */
#include "support/TempFolder.h"

#include "framework/ScopedHandle.h"

namespace {
using CFindHandle = CScopedHandle<HANDLE, &::FindClose>;

// A failed open as a null handle, so the scoped handle closes only real ones.
HANDLE NullIfInvalid(HANDLE h) { return h == INVALID_HANDLE_VALUE ? nullptr : h; }

// Removes the folder (given with a trailing backslash) and what it holds.
void RemoveTree(const std::string& folder)
{
    WIN32_FIND_DATAA fd;
    CFindHandle find(NullIfInvalid(::FindFirstFileA((folder + "*").c_str(), &fd)));
    if (find.h) {
        do {
            std::string name = fd.cFileName;
            // Following these two entries would recurse into the same folder without end or climb
            // into its parent.
            if (name == "." || name == "..")
                continue;
            std::string path = folder + name;
            // A folder must be emptied before it can be removed. A file's attributes are reset
            // first, since DeleteFile refuses a read-only file.
            if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                RemoveTree(path + "\\");
            } else {
                ::SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
                ::DeleteFileA(path.c_str());
            }
        } while (::FindNextFileA(find.h, &fd));
    }
    ::RemoveDirectoryA(folder.c_str());
}
}  // namespace

TempFolder::TempFolder()
{
    char base[MAX_PATH];
    DWORD n = ::GetTempPathA(MAX_PATH, base);
    static unsigned s_counter = 0;
    for (;;) {
        m_path = std::string(base, n) + "zanthic-" + std::to_string(::GetCurrentProcessId()) + "-" +
                 std::to_string(++s_counter);
        // Only a name already taken leads to another try, with the next counter value; another
        // error ends the loop, which would otherwise spin.
        if (::CreateDirectoryA(m_path.c_str(), nullptr) || ::GetLastError() != ERROR_ALREADY_EXISTS)
            break;
    }
    m_path += "\\";
}

TempFolder::~TempFolder() { RemoveTree(m_path); }

std::string ReadFileText(const std::string& path)
{
    // Sharing for writing lets a file be read while another handle still has it open for writing.
    CKernelHandle file(NullIfInvalid(::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                                   nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)));
    if (!file.h)
        return std::string();
    std::string text;
    char buffer[4096];
    DWORD got = 0;
    // A successful read of 0 bytes marks the end. Appending by length keeps zero bytes in the
    // text.
    while (::ReadFile(file.h, buffer, sizeof buffer, &got, nullptr) && got > 0)
        text.append(buffer, got);
    return text;
}
