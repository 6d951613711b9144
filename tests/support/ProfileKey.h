#pragma once
#include <windows.h>

#include <gtest/gtest.h>
#include <string>
#include <vector>

// A company key of the test program's own under HKEY_CURRENT_USER\Software,
// for the profile functions of an application object: empty when each test
// starts and removed when it ends. Every registry fixture derives from it,
// so every test key is named "ZanthicTest-<fixture>-<process id>".
class ProfileKeyTest : public ::testing::Test {
protected:
    explicit ProfileKeyTest(const char* fixture);

    void SetUp() override;
    void TearDown() override;

    // The name to give SetRegistryKey.
    const char* Company() const { return m_company.c_str(); }
    // "Software\<company>"
    std::string CompanyPath() const { return "Software\\" + m_company; }

private:
    std::string m_company;
};

// Raw registry access under HKEY_CURRENT_USER, bypassing the profile functions.

// Deletes a subtree (a test's own key).
void DeleteRegistryTree(const std::string& path);
// Raw bytes of any type into <path>, creating the key: stored values the
// profile functions would never write.
bool StoreRegistryValue(const std::string& path, const char* name, DWORD type, const void* data, DWORD size);
// A value's type and bytes as the registry API sees them; false when missing.
bool QueryRegistryValue(const std::string& path, const char* name, DWORD& type, std::vector<BYTE>& data);
// How many values the key holds (0 when it does not exist).
DWORD RegistryValueCount(const std::string& path);
