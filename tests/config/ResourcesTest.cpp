// The dialog's resources: template 105 control by control, icon 135 and
// the version label's reading of a version resource.

#include <windows.h>
// ...which the system headers below need first.
#include <commctrl.h>

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "config/FileVersionInfo.h"
#include "res/resource.h"
#include "support/Canvas.h"
#include "support/ChildProcess.h"
#include "support/Messages.h"
#include "support/ProfileKey.h"

namespace {
// Reads the compiled resources back and compares them with what is expected of them. For the
// dialog, LoadTemplate walks the binary template with one moving pointer, turns it into plain
// records, and the test compares those with a table entry by entry, in the same order. The icon is
// drawn and judged by counting its colours, and the version label is checked against modules with
// a version, without one and not loaded. The walk depends on reading every part in its stored
// order, even those whose value is not used.
struct Item {
    DWORD style = 0;
    int id = 0;
    std::string cls, text;
    short x = 0, y = 0, cx = 0, cy = 0;
};

// Sizes are in dialog units, not pixels. A template that cannot be read comes back with these
// defaults, so the comparisons fail instead of reading bad memory.
struct Template {
    DWORD style = 0;
    short cx = 0, cy = 0;
    std::string caption, font;
    WORD points = 0;
    std::vector<Item> items;
};

// A 16-bit string or ordinal of a template, moving p past it.
std::string ReadSzOrOrd(const WORD*& p)
{
    // The field has three forms: 0xFFFF followed by an ordinal, a single zero word for nothing, or
    // a string that ends in zero.
    if (*p == 0xFFFF) {
        WORD ord = p[1];
        p += 2;
        // These ordinals stand for predefined window classes. Others come back as a number, so
        // 0x85 gives "#133".
        switch (ord) {
            case 0x80: return "Button";
            case 0x81: return "Edit";
            case 0x82: return "Static";
            default: return "#" + std::to_string(ord);
        }
    }
    std::string s;
    // Each 16-bit unit is cut to one byte, which keeps ASCII text as it is.
    while (*p)
        s += static_cast<char>(*p++);
    // Steps over the terminator; left in place, it would be read as an empty string by the next
    // call.
    ++p;
    return s;
}

Template LoadTemplate(int id)
{
    Template t;
    // RT_DIALOG is a number in the form of a pointer, so the cast fits it to the narrow call in
    // Unicode builds as well.
    HRSRC res = ::FindResourceA(nullptr, MAKEINTRESOURCEA(id), reinterpret_cast<LPCSTR>(RT_DIALOG));
    if (!res)
        return t;
    // The memory belongs to the loaded module and needs no release.
    auto* base = static_cast<const BYTE*>(::LockResource(::LoadResource(nullptr, res)));
    auto* dt = reinterpret_cast<const DLGTEMPLATE*>(base);
    // An extended template starts with a version word and then 0xFFFF, which land in the low and
    // high halves of style when read through the older structure.
    if (HIWORD(dt->style) == 0xFFFF)
        return t;  // an extended template: not what the program ships
    t.style = dt->style;
    t.cx = dt->cx;
    t.cy = dt->cy;
    // The variable part starts right behind the fixed header.
    const WORD* p = reinterpret_cast<const WORD*>(dt + 1);
    // The menu and the class are read only to move p to the caption.
    ReadSzOrOrd(p);  // menu
    ReadSzOrOrd(p);  // class
    t.caption = ReadSzOrOrd(p);
    // Point size and face are stored only with this style. Reading them without it would eat into
    // the first control.
    if (t.style & DS_SETFONT) {
        t.points = *p++;
        t.font = ReadSzOrOrd(p);
    }
    for (int i = 0; i < dt->cdit; ++i) {
        // Each control starts on a 4-byte boundary, while the strings before it end on any 2-byte
        // one. An address ending in 0x12 moves up to 0x14; one already aligned stays.
        p = reinterpret_cast<const WORD*>((reinterpret_cast<UINT_PTR>(p) + 3) & ~UINT_PTR(3));
        auto* it = reinterpret_cast<const DLGITEMTEMPLATE*>(p);
        Item item;
        item.style = it->style;
        // The id is an unsigned word in the template, so a label's -1 is stored as 65535. Going
        // through short brings the -1 back for the comparison with the table.
        item.id = static_cast<short>(it->id);
        item.x = it->x;
        item.y = it->y;
        item.cx = it->cx;
        item.cy = it->cy;
        p = reinterpret_cast<const WORD*>(it + 1);
        item.cls = ReadSzOrOrd(p);
        item.text = ReadSzOrOrd(p);
        // A byte count and that many bytes of creation data close each control. They are skipped,
        // and with a count of 0 the pointer stays behind the count.
        WORD extra = *p++;
        p = reinterpret_cast<const WORD*>(reinterpret_cast<const BYTE*>(p) + extra);
        t.items.push_back(item);
    }
    return t;
}

// Serves as value and mask alike, so all of these bits must be set and others are not looked at.
constexpr DWORD kUpDown =
    UDS_AUTOBUDDY | UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS | UDS_NOTHOUSANDS | UDS_HOTTRACK;

// One control as it should be. The style is compared in parts, so that bits no row asks about may
// differ.
struct Expected {
    int id;
    const char* cls;
    const char* text;  // nullptr: the implementer's text, not empty
    short x, y, cx, cy;
    DWORD type;  // the bits under typeMask
    // Bits outside the mask are ignored; 0 for both, as for the edits, checks no type at all.
    DWORD typeMask;
    DWORD more;  // further style bits that must be set
    bool disabled;
};

// Button types are numbers, not single bits. BS_AUTORADIOBUTTON is 9 and contains the bit of
// BS_DEFPUSHBUTTON, 1, so the whole field has to be cut out and compared.
constexpr DWORD kButtonType = BS_TYPEMASK;
// SS_LEFT is 0, which only a comparison under the mask can tell from SS_CENTER or SS_RIGHT.
constexpr DWORD kStaticType = SS_TYPEMASK;

// The rows follow the template's order, because the plain labels share the id -1 and can be
// matched only by position. The order matters to the dialog as well: an up-down control with
// UDS_AUTOBUDDY takes the control before it as its partner, so 1011 must come right before 1012,
// and 1021 before 1022.
const Expected kTable[] = {
    {IDOK, "Button", "OK", 278, 7, 50, 16, BS_DEFPUSHBUTTON, kButtonType, 0, true},
    {IDCANCEL, "Button", "Cancel", 278, 26, 50, 16, BS_PUSHBUTTON, kButtonType, 0, false},
    {1004, "Button", "Clock Face", 7, 7, 63, 35, BS_GROUPBOX, kButtonType, 0, false},
    {1005, "Button", "Numeric", 17, 17, 48, 8, BS_AUTORADIOBUTTON, kButtonType, 0, false},
    {1006, "Button", "Roman", 17, 29, 48, 8, BS_AUTORADIOBUTTON, kButtonType, 0, false},
    {1007, "Button", "Choose Font", 14, 55, 49, 16, BS_PUSHBUTTON, kButtonType, 0, false},
    {1025, "Static", "Static", 14, 79, 85, 29, SS_LEFT, kStaticType, 0, false},
    {-1, "Static", "Face Color", 81, 11, 35, 17, SS_CENTER, kStaticType, 0, false},
    {1008, "Button", "Face Color", 119, 7, 30, 16, BS_PUSHBUTTON, kButtonType, 0, false},
    {-1, "Static", "Rotating Text Color", 83, 30, 34, 18, SS_CENTER, kStaticType, 0, false},
    {1018, "Button", "Date Color", 119, 31, 30, 16, BS_PUSHBUTTON, kButtonType, 0, false},
    {-1, "Static", "Second Hand Color", 77, 55, 38, 17, SS_CENTER, kStaticType, 0, false},
    {1020, "Button", "Second Color", 119, 55, 30, 16, BS_PUSHBUTTON, kButtonType, 0, false},
    {1027, "Button", "Custom Text", 103, 95, 70, 10, BS_AUTOCHECKBOX, kButtonType, 0, false},
    {1028, "Edit", "", 175, 93, 153, 14, 0, 0, WS_BORDER | ES_AUTOHSCROLL, true},
    {1015, "Button", "Show new mail notification", 161, 7, 115, 9, BS_AUTOCHECKBOX, kButtonType, 0, false},
    {1010, "Button", "Exit on mouse movement", 161, 28, 110, 9, BS_AUTOCHECKBOX, kButtonType, 0, false},
    {1013, "Static", "after", 160, 41, 26, 8, SS_RIGHT, kStaticType, 0, true},
    // Scrolling too, so that three digits fit whatever the dialog font.
    {1011, "Edit", "", 188, 39, 29, 12, 0, 0, ES_NUMBER | WS_BORDER | ES_AUTOHSCROLL, true},
    {1012, "msctls_updown32", "", 207, 38, 11, 12, kUpDown, kUpDown, 0, true},
    {1014, "Static", "minutes", 224, 41, 40, 8, SS_LEFT, kStaticType, 0, true},
    {1019, "Button", "Shut down computer", 161, 61, 95, 9, BS_AUTOCHECKBOX, kButtonType, 0, false},
    {1023, "Static", "after", 160, 74, 26, 8, SS_RIGHT, kStaticType, 0, true},
    {1021, "Edit", "", 188, 71, 29, 12, 0, 0, ES_NUMBER | WS_BORDER | ES_AUTOHSCROLL, true},
    {1022, "msctls_updown32", "", 209, 71, 11, 12, kUpDown, kUpDown, 0, true},
    {1024, "Static", "hours", 224, 74, 40, 8, SS_LEFT, kStaticType, 0, true},
    {1026, "Button", "Rotating text always displays left to right", 257, 55, 71, 28, BS_AUTOCHECKBOX, kButtonType,
     BS_MULTILINE, false},
    {1029, "Button", "Date in my language", 161, 84, 167, 9, BS_AUTOCHECKBOX, kButtonType, 0, false},
    {1002, "Button", "Mouse Tracking Speed", 7, 114, 181, 43, BS_GROUPBOX, kButtonType, 0, false},
    {1003, "msctls_trackbar32", "", 14, 124, 167, 17, TBS_AUTOTICKS, TBS_AUTOTICKS | TBS_VERT, 0, false},
    {-1, "Static", "Slow", 15, 143, 40, 8, SS_LEFT, kStaticType, 0, false},
    {-1, "Static", "None", 141, 143, 45, 8, SS_RIGHT, kStaticType, 0, false},
    {1000, "Button", "Text Rotation Speed", 7, 159, 181, 43, BS_GROUPBOX, kButtonType, 0, false},
    {1001, "msctls_trackbar32", "", 15, 167, 167, 19, TBS_AUTOTICKS, TBS_AUTOTICKS | TBS_VERT, 0, false},
    {-1, "Static", "None", 15, 186, 40, 8, SS_LEFT, kStaticType, 0, false},
    {-1, "Static", "Fast", 141, 186, 43, 8, SS_RIGHT, kStaticType, 0, false},
    {1009, "Button", "", 228, 113, 100, 90, BS_GROUPBOX, kButtonType, 0, false},
    {-1, "Static", nullptr, 7, 223, 133, 11, SS_LEFT, kStaticType, 0, false},
    {-1, "Static", "For information, updated versions, or bug reports:", 7, 237, 166, 8, SS_LEFT, kStaticType, 0,
     false},
    {1016, "Static", nullptr, 204, 237, 124, 11, SS_RIGHT, kStaticType, 0, false},
    {1017, "Static", "Static", 241, 223, 87, 8, SS_RIGHT, kStaticType, 0, false},
    {-1, "Static", "Monitors:", 7, 209, 52, 8, SS_LEFT, kStaticType, 0, false},
    {1030, "ComboBox", "", 60, 207, 160, 50, CBS_DROPDOWNLIST, CBS_DROPDOWNLIST | CBS_DROPDOWN, WS_TABSTOP, false},
};
}  // namespace

TEST(SettingsDialogTemplate, HoldsEveryControlAsTheTableGivesIt)
{
    Template t = LoadTemplate(IDD_SETTINGS);
    // The whole style is compared here, so one added bit fails, unlike the masked checks of the
    // controls.
    EXPECT_EQ(static_cast<DWORD>(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT), t.style);
    EXPECT_EQ(335, t.cx);
    EXPECT_EQ(252, t.cy);
    EXPECT_EQ("Zanthic Settings", t.caption);
    EXPECT_EQ("MS Sans Serif", t.font);
    EXPECT_EQ(8, t.points);
    // Asserted, since the loop uses one index for both lists.
    ASSERT_EQ(std::size(kTable), t.items.size());
    for (size_t i = 0; i < t.items.size(); ++i) {
        const Item& got = t.items[i];
        const Expected& want = kTable[i];
        SCOPED_TRACE(testing::Message() << "control " << i << " id " << want.id);
        EXPECT_EQ(want.id, got.id);
        // Window class names do not depend on case, so a different spelling in the template is
        // accepted.
        EXPECT_STRCASEEQ(want.cls, got.cls.c_str());
        // A null text in the table asks only for some text to be there.
        if (want.text)
            EXPECT_EQ(want.text, got.text);
        else
            EXPECT_FALSE(got.text.empty());
        EXPECT_EQ(want.x, got.x);
        EXPECT_EQ(want.y, got.y);
        EXPECT_EQ(want.cx, got.cx);
        EXPECT_EQ(want.cy, got.cy);
        EXPECT_EQ(want.type, got.style & want.typeMask);
        // All the bits asked for must be set at once; with 0 the check passes for any style.
        EXPECT_EQ(want.more, got.style & want.more);
        // Compared in both directions: a control that should start enabled fails when it is
        // disabled.
        EXPECT_EQ(want.disabled, (got.style & WS_DISABLED) != 0);
        EXPECT_NE(0u, got.style & WS_VISIBLE);
    }
    // The maker's contact address and its link.
    EXPECT_NE(std::string::npos, t.items[39].text.find('@'));
}

TEST(SettingsDialogIcon, IsAClockFaceWithBlueArrowsInTwoSizes)
{
    for (int size : {32, 16}) {
        SCOPED_TRACE(size);
        HICON icon = static_cast<HICON>(
            ::LoadImageA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDI_SETTINGS_ICON), IMAGE_ICON, size, size, 0));
        ASSERT_NE(nullptr, icon);
        ICONINFO info{};
        // GetIconInfo makes new bitmaps for the colours and the mask, which the caller has to
        // delete.
        ASSERT_TRUE(::GetIconInfo(icon, &info));
        BITMAP bm{};
        ::GetObjectA(info.hbmColor, sizeof bm, &bm);
        EXPECT_EQ(size, bm.bmWidth);
        ::DeleteObject(info.hbmColor);
        ::DeleteObject(info.hbmMask);
        // Over magenta: blue arrows, a light face, dark hands, and the
        // corners left transparent.
        Canvas canvas(size, size, RGB(255, 0, 255));
        // DI_NORMAL draws image and mask together, so transparent pixels keep the magenta below
        // them.
        ASSERT_TRUE(::DrawIconEx(canvas.dc()->m_hDC, 0, 0, icon, size, size, 0, nullptr, DI_NORMAL));
        int blue = 0, light = 0, dark = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                COLORREF c = canvas.At(x, y);
                // Each condition adds 1 or 0. The magenta background is in none of the three
                // counts: its red is too strong for blue and dark, and its green too weak for
                // light.
                blue += GetBValue(c) > 180 && GetRValue(c) < 80 && GetGValue(c) < 120;
                light += GetRValue(c) > 220 && GetGValue(c) > 220 && GetBValue(c) > 220;
                dark += GetRValue(c) < 80 && GetGValue(c) < 80 && GetBValue(c) < 100;
            }
        // The limits grow with the icon. At 32 pixels they are 85 blue, 170 light and 16 dark
        // pixels; at 16 they are 21, 42 and 8.
        EXPECT_GT(blue, size * size / 12);
        EXPECT_GT(light, size * size / 6);
        EXPECT_GT(dark, size / 2);
        EXPECT_EQ(RGB(255, 0, 255), canvas.At(0, 0));
        EXPECT_EQ(RGB(255, 0, 255), canvas.At(size - 1, size - 1));
        ::DestroyIcon(icon);
    }
}

// The label reads the fixed file version of a loaded module by its name.
TEST(VersionLabel, ShowsTheFileVersionAsMajorMinorAndFourthNumber)
{
    // One row for each outcome: a module with a version resource, a loaded one without it, and a
    // name that is not loaded.
    const struct {
        const char* module;
        const char* label;
        BOOL found;
    } rows[] = {
        {"version_1105.dll", "version 1.1.5", TRUE},
        {"no_version.dll", "version 0.0.0", FALSE},
        {"not_loaded_at_all.dll", "version 0.0.0", FALSE},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.module);
        HMODULE loaded = nullptr;
        // The last row is left unloaded on purpose. The others are loaded by full path, but looked
        // up below by their bare name, as modules already in the process.
        if (row.found || std::string(row.module) == "no_version.dll") {
            loaded = ::LoadLibraryA((ProgramDirectory() + row.module).c_str());
            ASSERT_NE(nullptr, loaded);
        }
        CFileVersionInfo info;
        EXPECT_EQ(row.found, info.Create(row.module));
        EXPECT_EQ(row.label, FormatVersionLabel(info));
        if (row.found) {
            // The fixed signature of the version structure shows that the block was really found,
            // not just filled with plausible numbers.
            EXPECT_EQ(0xFEEF04BDu, info.GetFixedInfo().dwSignature);
            EXPECT_EQ(1, info.GetFileVersion(0));
            EXPECT_EQ(1, info.GetFileVersion(1));
            EXPECT_EQ(0, info.GetFileVersion(2));
            EXPECT_EQ(5, info.GetFileVersion(3));
        }
        // Null only for the row that was never loaded. Each load is paired with one release, after
        // the version has been read.
        if (loaded)
            ::FreeLibrary(loaded);
    }
}
