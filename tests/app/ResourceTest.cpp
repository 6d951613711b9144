// The program's resources: strings, icons, manifest and version (the test
// program links the same resource object as the saver).

#include <windows.h>
// ...which the system headers below need first.
#include <commctrl.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <gtest/gtest.h>
#include <set>

#include "config/FileVersionInfo.h"
#include "framework/ScopedHandle.h"
#include "framework/WinApp.h"
#include "res/resource.h"
#include "support/Canvas.h"
#include "support/ChildProcess.h"

namespace {
// The icon drawn over a background, its pixels row by row.
std::vector<COLORREF> Render(HICON icon, int size, COLORREF background)
{
    Canvas canvas(size, size, background);
    EXPECT_TRUE(::DrawIconEx(canvas.dc()->m_hDC, 0, 0, icon, size, size, 0, nullptr, DI_NORMAL));
    std::vector<COLORREF> px;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            px.push_back(canvas.At(x, y));
    return px;
}

using CIconHandle = CScopedHandle<HICON, &::DestroyIcon>;

HICON LoadIcon32(int id)
{
    return static_cast<HICON>(::LoadImageA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id), IMAGE_ICON, 32, 32, 0));
}

// The image sizes of an icon group resource.
std::set<int> IconSizes(int id)
{
    std::set<int> sizes;
    HRSRC res = ::FindResourceA(nullptr, MAKEINTRESOURCEA(id), RT_GROUP_ICON);
    if (!res)
        return sizes;
    const BYTE* p = static_cast<const BYTE*>(::LockResource(::LoadResource(nullptr, res)));
    DWORD size = ::SizeofResource(nullptr, res);
    if (!p || size < 6)
        return sizes;
    int count = p[4] | (p[5] << 8);
    for (int i = 0; i < count && 6u + 14u * (i + 1) <= size; ++i)
        sizes.insert(p[6 + 14 * i] == 0 ? 256 : p[6 + 14 * i]);
    return sizes;
}

std::string VersionString(const std::vector<BYTE>& info, const char* name)
{
    char* value = nullptr;
    UINT len = 0;
    std::string path = std::string("\\StringFileInfo\\040904b0\\") + name;
    if (!::VerQueryValueA(info.data(), path.c_str(), reinterpret_cast<void**>(&value), &len) || !value)
        return std::string();
    return std::string(value, ::strnlen(value, len));
}
}  // namespace

TEST(Resources, StringTableHoldsTheProgramsTexts)
{
    const std::pair<UINT, const char*> rows[] = {
        {1, "Zanthic Screen Saver"},
        {2, "|"},
        {3, "1|2|3|4|5|6|7|8|9|10|11|12"},
        {4, "I|II|III|IV|V|VI|VII|VIII|IX|X|XI|XII"},
        {5, "...."},
        {6, "..."},
        {7, "....."},
        {101, "Brindlewick, Inc."},
        {103, "Options for Zanthic Screen Saver"},
        {104, "Preview"},
        {105, "Brindlewick"},
        {57344, "Zanthic Screen Saver"},
    };
    for (const auto& [id, text] : rows)
        EXPECT_EQ(AfxLoadString(id), text) << id;
}

TEST(Resources, IconsHaveTheirSizesAndLooks)
{
    EXPECT_EQ(IconSizes(IDI_APPLICATION_ICON), (std::set<int>{16, 32}));
    for (int id : {IDI_MAIL_REST, IDI_MAIL_BLINK_A, IDI_MAIL_BLINK_B})
        EXPECT_EQ(IconSizes(id), std::set<int>{32}) << id;

    // The icon at rest is black and opaque everywhere: it hides on black.
    CIconHandle rest(LoadIcon32(IDI_MAIL_REST));
    ASSERT_NE(rest.h, nullptr);
    for (COLORREF background : {RGB(255, 255, 255), RGB(0, 200, 0)}) {
        std::vector<COLORREF> px = Render(rest.h, 32, background);
        EXPECT_EQ(std::count(px.begin(), px.end(), 0u), 32 * 32);
    }

    // The blink images show on black; the closed envelope has a green stamp.
    CIconHandle closed(LoadIcon32(IDI_MAIL_BLINK_A));
    CIconHandle open(LoadIcon32(IDI_MAIL_BLINK_B));
    ASSERT_NE(closed.h, nullptr);
    ASSERT_NE(open.h, nullptr);
    std::vector<COLORREF> a = Render(closed.h, 32, RGB(0, 0, 0));
    std::vector<COLORREF> b = Render(open.h, 32, RGB(0, 0, 0));
    auto visible = [](const std::vector<COLORREF>& px) { return 1024 - std::count(px.begin(), px.end(), 0u); };
    auto green = [](const std::vector<COLORREF>& px) {
        return std::count_if(px.begin(), px.end(), [](COLORREF p) {
            int r = GetRValue(p), g = GetGValue(p), bl = GetBValue(p);
            return g > 120 && g > r + 60 && g > bl + 60;
        });
    };
    EXPECT_GT(visible(a), 200);
    EXPECT_GT(visible(b), 200);
    EXPECT_GT(green(a), 10);
    EXPECT_NE(a, b);

    CIconHandle app(LoadIcon32(IDI_APPLICATION_ICON));
    ASSERT_NE(app.h, nullptr);
    EXPECT_GT(visible(Render(app.h, 32, RGB(0, 0, 0))), 300);
}

// The manifest asks for common controls 6, and the program gets them.
TEST(Resources, ManifestBringsCommonControlsSix)
{
    HRSRC res = ::FindResourceA(nullptr, MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(24));
    ASSERT_NE(res, nullptr);
    const char* text = static_cast<const char*>(::LockResource(::LoadResource(nullptr, res)));
    std::string manifest(text, ::SizeofResource(nullptr, res));
    EXPECT_NE(manifest.find("Microsoft.Windows.Common-Controls"), std::string::npos);
    EXPECT_NE(manifest.find("name=\"Brindlewick.ZanthicScreenSaver\" version=\"" ZANTHIC_VERSION_QUAD "\""),
              std::string::npos)
        << manifest;

    // The side-by-side copy of version 6 is the one loaded, not the system's.
    ::InitCommonControls();
    HMODULE comctl = ::GetModuleHandleA("comctl32.dll");
    ASSERT_NE(comctl, nullptr);
    char path[MAX_PATH] = {};
    ASSERT_GT(::GetModuleFileNameA(comctl, path, MAX_PATH), 0u);
    std::string lower = path;
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_NE(lower.find("common-controls"), std::string::npos) << path;
    EXPECT_NE(lower.find("_6.0."), std::string::npos) << path;
}

// The saver file itself carries the version the settings dialog shows, the
// one of the VERSION file.
TEST(Resources, SaverCarriesItsVersion)
{
    std::string saver = HostPath(ZANTHIC_SCR_PATH);
    DWORD handle = 0;
    DWORD size = ::GetFileVersionInfoSizeA(saver.c_str(), &handle);
    ASSERT_GT(size, 0u);
    std::vector<BYTE> info(size);
    ASSERT_TRUE(::GetFileVersionInfoA(saver.c_str(), 0, size, info.data()));

    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT len = 0;
    ASSERT_TRUE(::VerQueryValueA(info.data(), "\\", reinterpret_cast<void**>(&fixed), &len));
    ASSERT_GE(len, sizeof *fixed);
    EXPECT_EQ(fixed->dwFileVersionMS, DWORD{ZANTHIC_VERSION_MS});
    EXPECT_EQ(fixed->dwFileVersionLS, DWORD{ZANTHIC_VERSION_LS});
    EXPECT_EQ(fixed->dwProductVersionMS, DWORD{ZANTHIC_VERSION_MS});
    EXPECT_EQ(fixed->dwProductVersionLS, DWORD{ZANTHIC_VERSION_LS});

    EXPECT_EQ(VersionString(info, "CompanyName"), "Brindlewick, Inc.");
    EXPECT_EQ(VersionString(info, "ProductName"), "Zanthic Screen Saver");
    EXPECT_EQ(VersionString(info, "FileDescription"), "Zanthic Screen Saver");
    EXPECT_EQ(VersionString(info, "FileVersion"), ZANTHIC_VERSION_TEXT);
    EXPECT_EQ(VersionString(info, "ProductVersion"), ZANTHIC_VERSION_TEXT);
    // The dialog's label, by its own rule, reads the same as the version's
    // text (this program carries the saver's version resource).
    char self[MAX_PATH] = {};
    ASSERT_GT(::GetModuleFileNameA(nullptr, self, MAX_PATH), 0u);
    CFileVersionInfo label;
    ASSERT_TRUE(label.Create(std::strrchr(self, '\\') + 1));
    EXPECT_EQ(FormatVersionLabel(label), "version " ZANTHIC_VERSION_TEXT);
    EXPECT_NE(VersionString(info, "LegalCopyright").find("Brindlewick, Inc."), std::string::npos);
}
