#pragma once
#include <windows.h>

// Every language the settings dialog speaks, with the tag of its picture:
// the one table the language tests go through.
struct DialogLanguageCase {
    LANGID lang;
    const char* tag;
};

inline constexpr DialogLanguageCase kDialogLanguages[] = {
    {0x0409, "en"}, {0x0407, "de"}, {0x040C, "fr"},    {0x0C0A, "es"}, {0x0410, "it"}, {0x0416, "pt-BR"},
    {0x0419, "ru"}, {0x0411, "ja"}, {0x0804, "zh-CN"}, {0x0412, "ko"}, {0x0401, "ar"}, {0x040D, "he"},
};
