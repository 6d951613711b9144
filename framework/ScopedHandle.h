#pragma once
#include <windows.h>

// Closes a system handle when the scope ends (registry keys, libraries,
// kernel objects); a null handle is left alone.
template <typename THandle, auto Close>
struct CScopedHandle {
    THandle h = nullptr;

    CScopedHandle() = default;
    explicit CScopedHandle(THandle handle) : h(handle) {}
    CScopedHandle(const CScopedHandle&) = delete;
    CScopedHandle& operator=(const CScopedHandle&) = delete;
    ~CScopedHandle()
    {
        if (h)
            Close(h);
    }
};

using CRegKeyHandle = CScopedHandle<HKEY, &::RegCloseKey>;
using CLibraryHandle = CScopedHandle<HMODULE, &::FreeLibrary>;
using CKernelHandle = CScopedHandle<HANDLE, &::CloseHandle>;
