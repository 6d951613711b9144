#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "base/Object.h"
#include "framework/Module.h"
#include "framework/ScopedHandle.h"
#include "framework/Strings.h"

class CWnd;
class CCommandLineInfo;

// The application object: start-up, the message loop and the profile in the
// registry under HKEY_CURRENT_USER\Software\<key>\<profile name>\<section>.
class CWinApp : public CObject {
public:
    // With no name the application title comes from string resource 57344.
    explicit CWinApp(const char* lpszAppName = nullptr);
    ~CWinApp() override;

    virtual BOOL InitInstance() { return FALSE; }
    virtual int ExitInstance() { return m_nExitCode; }
    virtual int Run();

    void SetRegistryKey(const char* lpszRegistryKey);
    void SetRegistryKey(UINT nIDRegistryKey);

    // Walks the arguments after the program name (GetCommandLineArgs).
    void ParseCommandLine(CCommandLineInfo& rCmdInfo);
    // The same over a given list (without the program name).
    static void ParseCommandLine(CCommandLineInfo& rCmdInfo, const std::vector<std::string>& args);

    // Profile. An integer value longer than 4 bytes counts as missing.
    UINT GetProfileInt(const char* lpszSection, const char* lpszEntry, int nDefault);
    BOOL WriteProfileInt(const char* lpszSection, const char* lpszEntry, int nValue);
    std::string GetProfileString(const char* lpszSection, const char* lpszEntry, const char* lpszDefault = nullptr);
    BOOL WriteProfileString(const char* lpszSection, const char* lpszEntry, const char* lpszValue);
    // The same value through the registry's UTF-16 functions, the text in
    // UTF-8: a text any program stored reads back as that text.
    std::string GetProfileStringUtf8(const char* lpszSection, const char* lpszEntry, const char* lpszDefault = nullptr);
    BOOL WriteProfileStringUtf8(const char* lpszSection, const char* lpszEntry, const char* lpszValue);
    // The stored bytes, whatever their length, and their registry type when
    // asked; false when the value is missing.
    bool GetProfileBinary(const char* lpszSection, const char* lpszEntry, std::vector<BYTE>& data,
                          DWORD* pType = nullptr);
    BOOL WriteProfileBinary(const char* lpszSection, const char* lpszEntry, const void* pData, UINT nBytes);

    // The section's key path under HKEY_CURRENT_USER ("" before SetRegistryKey).
    std::string GetSectionKeyPath(const char* lpszSection) const;
    // The section's key, opened to read or created to write as well; empty
    // before SetRegistryKey or when the registry refuses it.
    CRegKeyHandle GetSectionKey(const char* lpszSection, bool bCreate) const;

    HINSTANCE m_hInstance;
    CWnd* m_pMainWnd = nullptr;
    std::string m_strAppName;
    std::string m_strRegistryKey;
    std::string m_strProfileName;
    int m_nExitCode = 0;

protected:
    // The process's arguments after the program name; a test replaces them.
    virtual std::vector<std::string> GetCommandLineArgs() const;
};

CWinApp* AfxGetApp();
// A message that no one but the system sends, or whose parameters are
// pointers by contract, found in the queue: another program posted it, and
// the loop drops it. A timer message counts when it names a procedure that
// none of our timers of that window and id was given.
bool AfxIsForgedWhenPosted(const MSG& msg);
// Start-up as the framework does it: InitInstance, the loop, ExitInstance.
int AfxWinMain();
