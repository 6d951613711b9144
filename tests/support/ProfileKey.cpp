/*
 * Gives each registry test a key of its own and reads and writes raw values below
 * HKEY_CURRENT_USER. The free functions open the key anew for each call and keep no state; the
 * fixture uses only the deletion, before and after each test.
 */
#include "support/ProfileKey.h"

#include "framework/ScopedHandle.h"

// The process id keeps two runs of the same fixture at the same time out of each other's key.
ProfileKeyTest::ProfileKeyTest(const char* fixture)
    : m_company(std::string("ZanthicTest-") + fixture + "-" + std::to_string(::GetCurrentProcessId()))
{
}

// A run that ended without TearDown may have left a key under a process id that is now in use
// again.
void ProfileKeyTest::SetUp() { DeleteRegistryTree(CompanyPath()); }

void ProfileKeyTest::TearDown() { DeleteRegistryTree(CompanyPath()); }

void DeleteRegistryTree(const std::string& path) { ::RegDeleteTreeA(HKEY_CURRENT_USER, path.c_str()); }

bool StoreRegistryValue(const std::string& path, const char* name, DWORD type, const void* data, DWORD size)
{
    CRegKeyHandle key;
    if (::RegCreateKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key.h, nullptr) !=
        ERROR_SUCCESS)
        return false;
    return ::RegSetValueExA(key.h, name, 0, type, static_cast<const BYTE*>(data), size) == ERROR_SUCCESS;
}

bool QueryRegistryValue(const std::string& path, const char* name, DWORD& type, std::vector<BYTE>& data)
{
    CRegKeyHandle key;
    if (::RegOpenKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key.h) != ERROR_SUCCESS)
        return false;
    DWORD size = 0;
    // Without a buffer the call reports only type and size, 4 for a DWORD; the second call fills
    // the vector made to that size.
    bool ok = ::RegQueryValueExA(key.h, name, nullptr, &type, nullptr, &size) == ERROR_SUCCESS;
    data.resize(size);
    ok = ok && ::RegQueryValueExA(key.h, name, nullptr, &type, data.data(), &size) == ERROR_SUCCESS;
    data.resize(size);
    return ok;
}

DWORD RegistryValueCount(const std::string& path)
{
    CRegKeyHandle key;
    DWORD count = 0;
    if (::RegOpenKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key.h) == ERROR_SUCCESS)
        ::RegQueryInfoKeyA(key.h, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &count, nullptr, nullptr,
                           nullptr, nullptr);
    return count;
}
