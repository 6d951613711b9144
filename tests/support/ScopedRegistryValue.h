#pragma once
#include <windows.h>

#include <string>
#include <vector>

// One value under HKEY_CURRENT_USER held for a scope: when the object goes,
// the value is put back as it was (or removed, if it was missing), and the
// keys of its path that were missing go again once they are left empty.
class ScopedRegistryValue {
public:
    // Holds the value as it is now; Set and Delete change it.
    ScopedRegistryValue(std::string path, std::string name);
    ScopedRegistryValue(std::string path, std::string name, DWORD value);        // REG_DWORD
    ScopedRegistryValue(std::string path, std::string name, const char* value);  // REG_SZ
    ~ScopedRegistryValue();
    ScopedRegistryValue(const ScopedRegistryValue&) = delete;
    ScopedRegistryValue& operator=(const ScopedRegistryValue&) = delete;

    // Raw bytes of any type, creating the key.
    bool Set(DWORD type, const void* data, DWORD size);
    void Delete();
    // Whether the last Set was stored.
    bool Stored() const { return m_bStored; }
    const std::string& Name() const { return m_name; }

private:
    std::string m_path;
    std::string m_name;
    bool m_bHad = false;
    DWORD m_type = 0;
    std::vector<BYTE> m_data;
    std::vector<std::string> m_missingKeys;  // deepest first
    bool m_bStored = false;
};
