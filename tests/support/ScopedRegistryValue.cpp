/*
 * Records a registry value and the missing keys of its path on construction, and undoes the
 * changes on destruction. The constructors that take a value first delegate to the recording one,
 * so the old state is known before Set writes. Objects on the same value must end in reverse order
 * of creation, or an older state is overwritten.
 */
#include "support/ScopedRegistryValue.h"

#include <cstring>

#include "framework/ScopedHandle.h"
#include "support/ProfileKey.h"

namespace {
bool KeyExists(const std::string& path)
{
    CRegKeyHandle key;
    return ::RegOpenKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key.h) == ERROR_SUCCESS;
}

bool KeyIsEmpty(const std::string& path)
{
    CRegKeyHandle key;
    // Starting at 1 makes a key that cannot be opened or queried count as not empty, so it is not
    // deleted.
    DWORD subkeys = 1, values = 1;
    if (::RegOpenKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key.h) == ERROR_SUCCESS)
        ::RegQueryInfoKeyA(key.h, nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, &values, nullptr, nullptr,
                           nullptr, nullptr);
    return subkeys == 0 && values == 0;
}
}  // namespace

ScopedRegistryValue::ScopedRegistryValue(std::string path, std::string name)
    : m_path(std::move(path)), m_name(std::move(name))
{
    m_bHad = QueryRegistryValue(m_path, m_name.c_str(), m_type, m_data);
    // Walks up until a key exists. For "Software\A\B" with only "Software" present it records
    // "Software\A\B", then "Software\A". A path without a backslash becomes empty and ends the
    // loop.
    for (std::string key = m_path; !key.empty() && !KeyExists(key);) {
        m_missingKeys.push_back(key);
        size_t cut = key.find_last_of('\\');
        key.resize(cut == std::string::npos ? 0 : cut);
    }
}

ScopedRegistryValue::ScopedRegistryValue(std::string path, std::string name, DWORD value)
    : ScopedRegistryValue(std::move(path), std::move(name))
{
    Set(REG_DWORD, &value, sizeof value);
}

ScopedRegistryValue::ScopedRegistryValue(std::string path, std::string name, const char* value)
    : ScopedRegistryValue(std::move(path), std::move(name))
{
    Set(REG_SZ, value, static_cast<DWORD>(std::strlen(value) + 1));
}

ScopedRegistryValue::~ScopedRegistryValue()
{
    if (m_bHad)
        StoreRegistryValue(m_path, m_name.c_str(), m_type, m_data.data(), static_cast<DWORD>(m_data.size()));
    else
        Delete();
    // Deepest first, because RegDeleteKey refuses a key that has subkeys; a parent becomes empty
    // only once its child is gone.
    for (const std::string& key : m_missingKeys)
        if (KeyIsEmpty(key))
            ::RegDeleteKeyA(HKEY_CURRENT_USER, key.c_str());
}

bool ScopedRegistryValue::Set(DWORD type, const void* data, DWORD size)
{
    m_bStored = StoreRegistryValue(m_path, m_name.c_str(), type, data, size);
    return m_bStored;
}

void ScopedRegistryValue::Delete() { ::RegDeleteKeyValueA(HKEY_CURRENT_USER, m_path.c_str(), m_name.c_str()); }
