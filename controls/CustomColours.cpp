#include "controls/CustomColours.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "framework/WinApp.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);

std::string CustomColourName(int i)
{
    char name[32];
    std::snprintf(name, sizeof name, "CUSTOM_COLOR_%d", i);
    return name;
}

}  // namespace

void CCustomColours::Load()
{
    CWinApp* app = AfxGetApp();
    for (int i = 0; i < kCount; ++i) {
        m_colours[i] = kWhite;
        std::vector<BYTE> data;
        DWORD type = REG_NONE;
        if (app && !m_section.empty() &&
            app->GetProfileBinary(m_section.c_str(), CustomColourName(i).c_str(), data, &type) && type == REG_DWORD &&
            data.size() == sizeof(DWORD))
            std::memcpy(&m_colours[i], data.data(), sizeof(DWORD));
    }
}

void CCustomColours::Save() const
{
    CWinApp* app = AfxGetApp();
    if (!app || m_section.empty())
        return;
    for (int i = 0; i < kCount; ++i)
        app->WriteProfileInt(m_section.c_str(), CustomColourName(i).c_str(), static_cast<int>(m_colours[i]));
}
