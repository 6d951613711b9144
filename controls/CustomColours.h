#pragma once
#include <windows.h>

#include <string>

// The colour dialog's sixteen custom colours, kept in a section of the
// application's profile (none without a section or an application). Each is
// stored as a REG_DWORD; a value of any other type or size reads as white.
class CCustomColours {
public:
    static constexpr int kCount = 16;

    // A copy of the section: it is written back after the dialog's loop, by
    // when whoever named it may be gone.
    explicit CCustomColours(std::string section) : m_section(std::move(section)) {}

    void Load();
    void Save() const;
    // The colours, as the colour dialog's structure takes them.
    COLORREF* Colours() { return m_colours; }

private:
    std::string m_section;
    COLORREF m_colours[kCount] = {};
};
