#pragma once
#include <windows.h>

#include <string>

#include "support/ScopedRegistryValue.h"

// One of Wine's per-program settings, for every program of the given file
// name (HKEY_CURRENT_USER\Software\Wine\AppDefaults\<program>[\<key>]), held
// for a scope: the value is put back when the object goes, and the keys it
// made go again once they are left empty. Wine reads most of them when the program starts, so they are
// set for a child process (or for this program before it starts itself again).
class ScopedWineSetting {
public:
    // key "" for the program's own key ("Version"); "DllOverrides",
    // "X11 Driver", ... for the others.
    ScopedWineSetting(const std::string& program, const std::string& key, const char* name, const char* value);

    bool Stored() const { return m_value.Stored(); }

    // The setting's current value for the program, "" when none.
    static std::string Read(const std::string& program, const std::string& key, const char* name);
    // The file name of this program ("saver_tests.exe").
    static std::string ThisProgram();

private:
    ScopedRegistryValue m_value;
};

// Without a window manager Wine waits two seconds for every top-level window
// it unmaps. A program with many dialogs calls this from a static initializer:
// unless the per-program setting that spares the wait is already on, it sets
// it, runs this program once more, and ends with that run's exit code. True
// when this run has the setting.
bool RestartUnmanaged();
