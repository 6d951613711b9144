// The settings record against the real registry and real GDI fonts.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <variant>

#include "framework/DC.h"
#include "framework/ScopedSelect.h"
#include "framework/WinApp.h"
#include "settings/ClockSettings.h"
#include "settings/SettingsTable.h"
#include "support/ProfileKey.h"

namespace {
// The range constructor converts each int to a BYTE, so the tables below need no casts. Values
// must lie within 0 to 255, or their upper bits are lost.
std::vector<BYTE> Bytes(std::initializer_list<int> b) { return std::vector<BYTE>(b.begin(), b.end()); }

// Copies the object's memory as it stands, so T must be trivially copyable. For a LOGFONTA this
// gives 60 bytes, including whatever follows the terminator of the face name.
template <typename T>
std::vector<BYTE> BytesOf(const T& v)
{
    std::vector<BYTE> out(sizeof v);
    std::memcpy(out.data(), &v, sizeof v);
    return out;
}

// Builds values that are awkward to write as literals: bits 1 gives the smallest subnormal.
double DoubleFromBits(std::uint64_t bits)
{
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

// Comparing bits is stricter than ==: it tells -0.0 from 0.0, and it lets a NaN match itself.
std::uint64_t BitsOf(double d)
{
    std::uint64_t bits;
    std::memcpy(&bits, &d, sizeof bits);
    return bits;
}

// A failed query is recorded but does not stop the test; the caller then gets what the call left
// in a zeroed structure.
LOGFONTA HeldFont(const CClockSettings& s)
{
    LOGFONTA lf{};
    EXPECT_EQ(s.m_pFont->GetLogFont(&lf), static_cast<int>(sizeof lf));
    return lf;
}

bool SameLogFont(const LOGFONTA& a, const LOGFONTA& b)
{
    // The numeric fields before lfFaceName are compared as memory. The name is compared as a
    // string, since bytes after its terminator may differ between two equal fonts.
    return std::memcmp(&a, &b, offsetof(LOGFONTA, lfFaceName)) == 0 &&
           std::strncmp(a.lfFaceName, b.lfFaceName, LF_FACESIZE) == 0;
}

LOGFONTA SampleFont()
{
    LOGFONTA lf{};
    // A negative height asks GDI for the character height, a positive one for the cell height.
    lf.lfHeight = -20;
    lf.lfWeight = FW_BOLD;
    lf.lfItalic = 1;
    lf.lfCharSet = ANSI_CHARSET;
    lf.lfQuality = ANTIALIASED_QUALITY;
    lf.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
    std::strcpy(lf.lfFaceName, "Arial");
    return lf;
}

// Draws with the record's font: a font that GDI cannot use fails here.
bool DrawsWith(const CClockSettings& s)
{
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap bmp;
    // A new memory DC holds a bitmap of a single pixel, so a larger one is selected to give the
    // text something to land on. The locals are destroyed in reverse order, which ends both
    // selections before the bitmap and the DC go.
    bmp.AttachOwned(::CreateCompatibleBitmap(dc, 64, 64));
    CScopedSelect selectedBitmap(dc.GetSafeHdc(), bmp.GetSafeHandle());
    CScopedSelect selectedFont(dc.GetSafeHdc(), s.m_pFont->GetSafeHandle());
    // A null former object means that the selection itself failed, so that case is tested before
    // any drawing.
    bool ok = selectedFont.Old() != nullptr && ::TextOutA(dc, 0, 0, "12", 2) != FALSE;
    SIZE size{};
    ok = ok && ::GetTextExtentPoint32A(dc, "12", 2, &size) != FALSE;
    return ok;
}

// The value a row's field is given away from its default: by its name, so
// that the bytes it stores are known; every row of the table has one.
struct Scrambled {
    const char* name;
    std::variant<int, const char*, double, COLORREF> value;
};
const Scrambled kScrambled[] = {
    {"Face", 1},
    {"UseCustomText", TRUE},
    {"CustomText", "Hi"},
    {"ForceLeftToRight", TRUE},
    {"ExitOnMouse", TRUE},
    {"MouseTimeOutInterval", -5},
    {"ShutDownComputer", TRUE},
    {"ShutDownComputerInterval", 24},
    {"ShowNewMailNotification", FALSE},
    {"TrackingSpeed", 0.25},
    {"RotationSpeed", -0.001953125},
    {"Color", RGB(1, 2, 3)},
    {"DateColor", RGB(4, 5, 6)},
    {"SecondHandColor", RGB(7, 8, 9)},
    {"Font", 0},  // SampleFont()
    {"DateInMyLanguage", TRUE},
    {"Monitors", int{CClockSettings::kMainMonitorOnly}},
};

// The rows that are integers and texts (Load resets them when a profile
// has none), and those that are reals, colours and the font (it keeps them).
bool IsIntegerOrText(const SettingRow& row)
{
    return row.kind == SettingKind::Int || row.kind == SettingKind::Bool || row.kind == SettingKind::Text;
}

// A record with every field of the settings table away from its default.
void Scramble(CClockSettings& s)
{
    for (const SettingRow& row : SettingsTable()) {
        SCOPED_TRACE(row.name);
        const auto it = std::find_if(std::begin(kScrambled), std::end(kScrambled),
                                     [&](const Scrambled& c) { return std::strcmp(c.name, row.name) == 0; });
        ASSERT_NE(std::end(kScrambled), it) << "a setting without a scrambled value";
        switch (row.kind) {
            case SettingKind::Int:
            case SettingKind::Bool:
                SettingField<int>(s, row) = std::get<int>(it->value);
                EXPECT_NE(std::get<int>(row.fallback), SettingField<int>(s, row));
                break;
            case SettingKind::Text:
                SettingField<std::string>(s, row) = std::get<const char*>(it->value);
                EXPECT_STRNE(std::get<const char*>(row.fallback), SettingField<std::string>(s, row).c_str());
                break;
            case SettingKind::Real:
                SettingField<double>(s, row) = std::get<double>(it->value);
                EXPECT_NE(std::get<double>(row.fallback), SettingField<double>(s, row));
                break;
            case SettingKind::Colour:
                SettingField<COLORREF>(s, row) = std::get<COLORREF>(it->value);
                EXPECT_NE(std::get<COLORREF>(row.fallback), SettingField<COLORREF>(s, row));
                break;
            case SettingKind::Font: {
                LOGFONTA lf = SampleFont();
                SettingField<std::unique_ptr<CFont>>(s, row)->CreateFontIndirect(&lf);
                break;
            }
        }
    }
}

// Every field of the settings table the same in both records (reals bit for
// bit, the font by its description), or the rows `only` picks.
void ExpectSameFields(const CClockSettings& a, const CClockSettings& b,
                      bool (*only)(const SettingRow&) = nullptr)
{
    auto& x = const_cast<CClockSettings&>(a);
    auto& y = const_cast<CClockSettings&>(b);
    for (const SettingRow& row : SettingsTable()) {
        if (only && !only(row))
            continue;
        SCOPED_TRACE(row.name);
        switch (row.kind) {
            case SettingKind::Int:
            case SettingKind::Bool: EXPECT_EQ(SettingField<int>(x, row), SettingField<int>(y, row)); break;
            case SettingKind::Text:
                EXPECT_EQ(SettingField<std::string>(x, row), SettingField<std::string>(y, row));
                break;
            case SettingKind::Real:
                EXPECT_EQ(BitsOf(SettingField<double>(x, row)), BitsOf(SettingField<double>(y, row)));
                break;
            case SettingKind::Colour:
                EXPECT_EQ(SettingField<COLORREF>(x, row), SettingField<COLORREF>(y, row));
                break;
            case SettingKind::Font: EXPECT_TRUE(SameLogFont(HeldFont(a), HeldFont(b))); break;
        }
    }
}

void ExpectIntegersAndTextAreDefaults(const CClockSettings& s)
{
    ExpectSameFields(s, CClockSettings(), &IsIntegerOrText);
}

void ExpectDefaults(const CClockSettings& s)
{
    ExpectSameFields(s, CClockSettings());
    EXPECT_EQ(s.m_pFont->GetSafeHandle(), ::GetStockObject(SYSTEM_FONT));
}

// Each test works on a real registry key below the company key that the base fixture provides.
// Tests reach stored values directly through Store and Query, while the records under test go
// through the profile, so each side checks the other.
class Settings : public ProfileKeyTest {
protected:
    Settings() : ProfileKeyTest("Settings") {}

    void SetUp() override
    {
        // The base runs first, because the company name handed to the application comes from it.
        ProfileKeyTest::SetUp();
        m_app.SetRegistryKey(Company());
    }

    // Must match the name given to m_app and the section the record uses; otherwise Store and
    // Query would look at a different key from Load and Save.
    std::string KeyPath() const { return CompanyPath() + "\\SettingsTest\\Settings2"; }

    void Store(const char* name, DWORD type, const std::vector<BYTE>& data)
    {
        ASSERT_TRUE(StoreRegistryValue(KeyPath(), name, type, data.data(), static_cast<DWORD>(data.size())));
    }
    bool Query(const char* name, DWORD& type, std::vector<BYTE>& data)
    {
        return QueryRegistryValue(KeyPath(), name, type, data);
    }
    DWORD ValueCount() { return RegistryValueCount(KeyPath()); }

    CWinApp m_app{"SettingsTest"};
};
}  // namespace

TEST_F(Settings, ConstructedRecordHoldsTheDefaultsAndTheStockFont)
{
    CClockSettings s;
    ExpectDefaults(s);
    // Stock objects belong to the system, so the record must not claim this one as its own.
    EXPECT_FALSE(s.m_pFont->IsOwned());
}

TEST_F(Settings, EmptyProfileResetsIntegersAndTextButKeepsBinaryFields)
{
    // A fresh record cannot show whether Load kept or reset a field, since both give the default.
    // The scrambled one below can: its face goes from 1 to 0 while its tracking speed stays 0.25.
    CClockSettings fresh;
    fresh.Load();
    ExpectDefaults(fresh);

    CClockSettings changed;
    Scramble(changed);
    // The same handle afterwards shows that the font was left alone, not rebuilt with equal
    // properties.
    HGDIOBJ font = changed.m_pFont->GetSafeHandle();
    changed.Load();
    ExpectIntegersAndTextAreDefaults(changed);
    EXPECT_EQ(changed.m_dTrackingSpeed, 0.25);
    EXPECT_EQ(changed.m_dRotationSpeed, -0.001953125);
    EXPECT_EQ(changed.m_crFace, RGB(1, 2, 3));
    EXPECT_EQ(changed.m_crDate, RGB(4, 5, 6));
    EXPECT_EQ(changed.m_crSecondHand, RGB(7, 8, 9));
    EXPECT_EQ(changed.m_pFont->GetSafeHandle(), font);
}

TEST_F(Settings, SaveWritesEveryValueWithItsKindAndBytes)
{
    CClockSettings s;
    Scramble(s);
    s.Save();

    const LOGFONTA held = HeldFont(s);
    struct Row {
        const char* name;
        DWORD type;
        std::vector<BYTE> bytes;
    };
    const Row rows[] = {
        {"Face", REG_DWORD, Bytes({1, 0, 0, 0})},
        {"UseCustomText", REG_DWORD, Bytes({1, 0, 0, 0})},
        {"CustomText", REG_SZ, Bytes({'H', 'i', 0})},
        {"ForceLeftToRight", REG_DWORD, Bytes({1, 0, 0, 0})},
        {"ExitOnMouse", REG_DWORD, Bytes({1, 0, 0, 0})},
        {"MouseTimeOutInterval", REG_DWORD, Bytes({0xFB, 0xFF, 0xFF, 0xFF})},
        {"ShutDownComputer", REG_DWORD, Bytes({1, 0, 0, 0})},
        {"ShutDownComputerInterval", REG_DWORD, Bytes({24, 0, 0, 0})},
        {"ShowNewMailNotification", REG_DWORD, Bytes({0, 0, 0, 0})},
        {"TrackingSpeed", REG_BINARY, Bytes({0, 0, 0, 0, 0, 0, 0xD0, 0x3F})},  // 0.25
        {"RotationSpeed", REG_BINARY, Bytes({0, 0, 0, 0, 0, 0, 0x60, 0xBF})},  // -2^-9
        {"Color", REG_BINARY, Bytes({1, 2, 3, 0})},
        {"DateColor", REG_BINARY, Bytes({4, 5, 6, 0})},
        {"SecondHandColor", REG_BINARY, Bytes({7, 8, 9, 0})},
        {"Font", REG_BINARY, BytesOf(held)},
        {"DateInMyLanguage", REG_DWORD, Bytes({1, 0, 0, 0})},
        {"Monitors", REG_DWORD, Bytes({2, 0, 0, 0})},
        {"FontDpi", REG_DWORD, Bytes({96, 0, 0, 0})},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        DWORD type = 0;
        std::vector<BYTE> data;
        ASSERT_TRUE(Query(row.name, type, data));
        EXPECT_EQ(type, row.type);
        EXPECT_EQ(data, row.bytes);
    }
    EXPECT_EQ(ValueCount(), std::size(rows));

    // The font block's layout, read at its offsets.
    DWORD type = 0;
    std::vector<BYTE> font;
    ASSERT_TRUE(Query("Font", type, font));
    ASSERT_EQ(font.size(), 60u);
    EXPECT_EQ(Bytes({font[0], font[1], font[2], font[3]}), Bytes({0xEC, 0xFF, 0xFF, 0xFF}));  // height -20
    EXPECT_EQ(Bytes({font[16], font[17], font[18], font[19]}), Bytes({0xBC, 0x02, 0, 0}));    // weight 700
    EXPECT_EQ(font[20], 1);                                                                   // italic
    EXPECT_EQ(font[27], VARIABLE_PITCH | FF_SWISS);
    EXPECT_STREQ(reinterpret_cast<const char*>(&font[28]), "Arial");
}

TEST_F(Settings, MonitorsChoiceRoundTripsAndAnyOtherValueMeansOneClockAcrossAll)
{
    // A profile of an older build has no "Monitors" value at all.
    Store("Face", REG_DWORD, Bytes({1, 0, 0, 0}));
    CClockSettings old;
    // Set away from the expected mode, so that the result shows Load resetting a missing value and
    // not just the constructed default.
    old.m_nMonitors = CClockSettings::kClockOnEveryMonitor;
    old.Load();
    EXPECT_EQ(old.m_nFace, 1);
    EXPECT_EQ(old.GetMonitorMode(), CClockSettings::kOneClockAcrossMonitors);

    struct Case {
        std::vector<BYTE> bytes;
        CClockSettings::MonitorMode mode;
    };
    // Numbers other than 1 and 2 give the single clock. The last row begins like a valid 1 but has
    // five bytes; it is treated as missing and so gives 0, not 1.
    const Case cases[] = {
        {Bytes({0, 0, 0, 0}), CClockSettings::kOneClockAcrossMonitors},
        {Bytes({1, 0, 0, 0}), CClockSettings::kClockOnEveryMonitor},
        {Bytes({2, 0, 0, 0}), CClockSettings::kMainMonitorOnly},
        {Bytes({3, 0, 0, 0}), CClockSettings::kOneClockAcrossMonitors},
        {Bytes({0xFF, 0xFF, 0xFF, 0xFF}), CClockSettings::kOneClockAcrossMonitors},
        {Bytes({1, 0, 0, 0, 0}), CClockSettings::kOneClockAcrossMonitors},  // too long: missing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.bytes[0]));
        Store("Monitors", REG_DWORD, c.bytes);
        CClockSettings s;
        s.Load();
        // The mode is derived and the stored number is not altered: a 3 acts as one clock across
        // all monitors, yet Save writes 3 back.
        EXPECT_EQ(s.GetMonitorMode(), c.mode);
        // Saved again, the value a newer build may have meant is kept as it was.
        s.Save();
        DWORD type = 0;
        std::vector<BYTE> data;
        ASSERT_TRUE(Query("Monitors", type, data));
        EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));
        // The five-byte value was read as missing, so its bytes are not expected back; for that
        // row only the type is checked.
        if (c.bytes.size() == 4) {
            EXPECT_EQ(data, c.bytes);
        }
    }
}

TEST_F(Settings, SaveAndLoadRestoreSpeedsBitForBitAndTheFont)
{
    const double speeds[][2] = {
        {0.1, -0.0002 * 7},
        {DoubleFromBits(1), -0.0},  // the smallest subnormal, negative zero
        {1.0 / 3.0, -0.003},
    };
    for (const auto& pair : speeds) {
        CClockSettings saved;
        Scramble(saved);
        saved.m_dTrackingSpeed = pair[0];
        saved.m_dRotationSpeed = pair[1];
        saved.Save();

        CClockSettings loaded;
        loaded.Load();
        EXPECT_EQ(BitsOf(loaded.m_dTrackingSpeed), BitsOf(pair[0]));
        EXPECT_EQ(BitsOf(loaded.m_dRotationSpeed), BitsOf(pair[1]));
        EXPECT_TRUE(loaded.m_pFont->IsOwned());
        EXPECT_TRUE(DrawsWith(loaded));
        ExpectSameFields(loaded, saved);
    }
}

TEST_F(Settings, DefaultFontIsSavedAsTheStockSystemFont)
{
    CClockSettings s;
    s.Save();
    LOGFONTA stock{};
    ASSERT_EQ(::GetObjectA(::GetStockObject(SYSTEM_FONT), sizeof stock, &stock), static_cast<int>(sizeof stock));
    DWORD type = 0;
    std::vector<BYTE> font;
    ASSERT_TRUE(Query("Font", type, font));
    // Compares all 60 bytes, including those behind the face name's terminator, so the block must
    // be stored just as GDI fills it in.
    EXPECT_EQ(font, BytesOf(stock));
}

// The key fills up in three steps, with a new record loaded after each. "Color" alone sets all
// three colours; "SecondHandColor" and then "DateColor" each take their own part back from it.
TEST_F(Settings, ColourOfOlderVersionsColoursAllThree)
{
    Store("Color", REG_BINARY, Bytes({0x00, 0xFF, 0x00, 0x00}));
    CClockSettings s;
    s.Load();
    EXPECT_EQ(s.m_crFace, RGB(0, 255, 0));
    EXPECT_EQ(s.m_crDate, RGB(0, 255, 0));
    EXPECT_EQ(s.m_crSecondHand, RGB(0, 255, 0));

    Store("SecondHandColor", REG_BINARY, Bytes({0x10, 0x20, 0x30, 0x00}));
    CClockSettings t;
    t.Load();
    EXPECT_EQ(t.m_crFace, RGB(0, 255, 0));
    EXPECT_EQ(t.m_crDate, RGB(0, 255, 0));
    // Only the second hand has its own value by now, so face and date still follow the green of
    // "Color".
    EXPECT_EQ(t.m_crSecondHand, RGB(0x10, 0x20, 0x30));

    Store("DateColor", REG_BINARY, Bytes({0x40, 0x50, 0x60, 0x00}));
    CClockSettings u;
    u.Load();
    EXPECT_EQ(u.m_crFace, RGB(0, 255, 0));
    EXPECT_EQ(u.m_crDate, RGB(0x40, 0x50, 0x60));
}

TEST_F(Settings, AssignmentGivesTheTargetAFontOfItsOwn)
{
    auto source = std::make_unique<CClockSettings>();
    Scramble(*source);
    CClockSettings target;
    LOGFONTA other = SampleFont();
    other.lfHeight = -9;
    target.m_pFont->CreateFontIndirect(&other);
    HGDIOBJ replaced = target.m_pFont->GetSafeHandle();

    target = *source;
    HGDIOBJ font = target.m_pFont->GetSafeHandle();
    EXPECT_NE(font, source->m_pFont->GetSafeHandle());
    EXPECT_TRUE(SameLogFont(HeldFont(target), HeldFont(*source)));
    // The target's former font is gone (its handle may have been reused).
    EXPECT_TRUE(font == replaced || ::GetObjectType(replaced) == 0);
    ExpectSameFields(target, *source);

    HGDIOBJ sourceFont = source->m_pFont->GetSafeHandle();
    source.reset();
    EXPECT_EQ(::GetObjectType(sourceFont), 0u);  // the source took its font along
    EXPECT_EQ(::GetObjectType(font), static_cast<DWORD>(OBJ_FONT));
    EXPECT_TRUE(DrawsWith(target));

    target = target;
    EXPECT_EQ(::GetObjectType(target.m_pFont->GetSafeHandle()), static_cast<DWORD>(OBJ_FONT));
    EXPECT_TRUE(DrawsWith(target));

    // From a default record: a new font describing the stock one.
    CClockSettings plain;
    target = plain;
    EXPECT_NE(target.m_pFont->GetSafeHandle(), ::GetStockObject(SYSTEM_FONT));
    EXPECT_TRUE(SameLogFont(HeldFont(target), HeldFont(plain)));
    EXPECT_EQ(::GetObjectType(::GetStockObject(SYSTEM_FONT)), static_cast<DWORD>(OBJ_FONT));
}

TEST_F(Settings, LoadingAFontReleasesThePreviousOne)
{
    CClockSettings saved;
    Scramble(saved);
    saved.Save();

    CClockSettings s;
    Scramble(s);
    // Scramble has given this record a font of its own, so Load has something to release.
    HGDIOBJ previous = s.m_pFont->GetSafeHandle();
    s.Load();
    HGDIOBJ now = s.m_pFont->GetSafeHandle();
    // GDI may hand the freed handle value out again for the new font. Equal handles are therefore
    // accepted; if they differ, type 0 shows that the old one no longer exists.
    EXPECT_TRUE(now == previous || ::GetObjectType(previous) == 0);
    EXPECT_EQ(::GetObjectType(now), static_cast<DWORD>(OBJ_FONT));
}

// Values written by anything else: wrong kinds and sizes, odd numbers, a
// face name without its terminator. None may be read past its end.
TEST_F(Settings, HostileStoredValuesAreReadSafely)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const double big = std::numeric_limits<double>::max();

    LOGFONTA unterminated = SampleFont();
    // Fills all 32 characters and leaves no zero, so code that treats the name as a C string would
    // read on past the structure.
    std::memset(unterminated.lfFaceName, 'A', LF_FACESIZE);
    LOGFONTA extreme = SampleFont();
    extreme.lfHeight = INT_MIN;
    extreme.lfWidth = INT_MAX;
    extreme.lfEscapement = INT_MIN;
    extreme.lfOrientation = INT_MAX;
    extreme.lfWeight = INT_MAX;
    extreme.lfCharSet = 0xFF;
    extreme.lfOutPrecision = extreme.lfClipPrecision = extreme.lfQuality = extreme.lfPitchAndFamily = 0xFF;
    std::vector<BYTE> longFont = BytesOf(SampleFont());
    // 60 valid bytes and 40 of filler: the leading part must be used and the rest ignored. The
    // long speed below works the same way with 8 and 4.
    longFont.resize(100, 0xCC);
    std::vector<BYTE> longSpeed = BytesOf(0.75);
    longSpeed.resize(12, 0xEE);

    using Check = std::function<void(const CClockSettings&, HGDIOBJ previousFont)>;
    // The figures are those Scramble sets, so these checks show that a rejected value left the
    // record as it was before Load.
    auto unchangedSpeeds = [](const CClockSettings& s, HGDIOBJ) {
        EXPECT_EQ(s.m_dTrackingSpeed, 0.25);
        EXPECT_EQ(s.m_dRotationSpeed, -0.001953125);
    };
    auto unchangedColours = [](const CClockSettings& s, HGDIOBJ) {
        EXPECT_EQ(s.m_crFace, RGB(1, 2, 3));
        EXPECT_EQ(s.m_crDate, RGB(4, 5, 6));
        EXPECT_EQ(s.m_crSecondHand, RGB(7, 8, 9));
    };
    auto unchangedFont = [](const CClockSettings& s, HGDIOBJ previous) {
        // An equal handle means that no font was created at all, not even an identical one.
        EXPECT_EQ(s.m_pFont->GetSafeHandle(), previous);
        EXPECT_TRUE(SameLogFont(HeldFont(s), SampleFont()));
    };
    auto trackingIs = [](double d) {
        // The inner lambda captures d by value, because the parameter is gone by the time the
        // check runs. Comparing bits makes the NaN row possible, as a NaN never equals itself.
        return [d](const CClockSettings& s, HGDIOBJ) { EXPECT_EQ(BitsOf(s.m_dTrackingSpeed), BitsOf(d)); };
    };
    auto rotationIs = [](double d) {
        return [d](const CClockSettings& s, HGDIOBJ) { EXPECT_EQ(BitsOf(s.m_dRotationSpeed), BitsOf(d)); };
    };
    auto faceIs = [](int n) { return [n](const CClockSettings& s, HGDIOBJ) { EXPECT_EQ(s.m_nFace, n); }; };

    struct Row {
        const char* what;
        const char* name;
        DWORD type;
        std::vector<BYTE> bytes;
        Check check;
    };
    // Binary values that are too short leave the field unchanged, and longer ones use their
    // leading bytes. Integers differ: one of eight bytes counts as missing and gives the default
    // 0, while two bytes are widened with zeros, so 34 12 reads as 0x1234.
    const Row rows[] = {
        {"short speed", "TrackingSpeed", REG_BINARY, Bytes({1, 2, 3, 4, 5, 6, 7}), unchangedSpeeds},
        {"empty speed", "RotationSpeed", REG_BINARY, {}, unchangedSpeeds},
        {"speed as text", "TrackingSpeed", REG_SZ, Bytes({'0', '.', '9', 0}), unchangedSpeeds},
        {"speed as integer", "RotationSpeed", REG_DWORD, Bytes({1, 0, 0, 0}), unchangedSpeeds},
        {"long speed", "TrackingSpeed", REG_BINARY, longSpeed, trackingIs(0.75)},
        {"NaN speed", "TrackingSpeed", REG_BINARY, BytesOf(nan), trackingIs(nan)},
        {"infinite speed", "RotationSpeed", REG_BINARY, BytesOf(-inf), rotationIs(-inf)},
        {"huge speed", "RotationSpeed", REG_BINARY, BytesOf(big), rotationIs(big)},
        {"short colour", "Color", REG_BINARY, Bytes({9, 9, 9}), unchangedColours},
        {"empty colour", "DateColor", REG_BINARY, {}, unchangedColours},
        {"colour as text", "SecondHandColor", REG_SZ, Bytes({'r', 0}), unchangedColours},
        {"long colour", "Color", REG_BINARY, Bytes({0x11, 0x22, 0x33, 0, 0x44, 0x55}),
         [](const CClockSettings& s, HGDIOBJ) { EXPECT_EQ(s.m_crSecondHand, RGB(0x11, 0x22, 0x33)); }},
        {"short font", "Font", REG_BINARY, std::vector<BYTE>(59, 0x41), unchangedFont},
        {"empty font", "Font", REG_BINARY, {}, unchangedFont},
        {"font as text", "Font", REG_SZ, Bytes({'A', 'r', 'i', 'a', 'l', 0}), unchangedFont},
        {"long font", "Font", REG_BINARY, longFont,
         [](const CClockSettings& s, HGDIOBJ) {
             EXPECT_TRUE(SameLogFont(HeldFont(s), SampleFont()));
             EXPECT_TRUE(DrawsWith(s));
         }},
        {"face name without terminator", "Font", REG_BINARY, BytesOf(unterminated),
         [](const CClockSettings& s, HGDIOBJ) {
             LOGFONTA lf = HeldFont(s);
             // The stored name had no zero in its 32 bytes; the font created from it must report
             // one that ends within them.
             EXPECT_LT(::strnlen(lf.lfFaceName, LF_FACESIZE), static_cast<size_t>(LF_FACESIZE));
             EXPECT_TRUE(DrawsWith(s));
         }},
        {"extreme font numbers", "Font", REG_BINARY, BytesOf(extreme),
         [](const CClockSettings& s, HGDIOBJ) {
             // The numbers that come back are not checked, because GDI decides what it makes of
             // them. What matters is that a usable font results.
             EXPECT_EQ(::GetObjectType(s.m_pFont->GetSafeHandle()), static_cast<DWORD>(OBJ_FONT));
             EXPECT_TRUE(DrawsWith(s));
         }},
        {"integer longer than 4 bytes", "Face", REG_QWORD, Bytes({1, 0, 0, 0, 0, 0, 0, 0}), faceIs(0)},
        {"integer shorter than 4 bytes", "Face", REG_BINARY, Bytes({0x34, 0x12}), faceIs(0x1234)},
        {"empty integer", "Face", REG_DWORD, {}, faceIs(0)},
        {"extreme integer", "Face", REG_DWORD, Bytes({0, 0, 0, 0x80}), faceIs(INT_MIN)},
        {"text without terminator", "CustomText", REG_BINARY, Bytes({'a', 'b', 'c'}),
         [](const CClockSettings& s, HGDIOBJ) { EXPECT_EQ(s.m_strCustomText, "abc"); }},
        {"empty text",
         "CustomText",
         REG_SZ,
         {},
         [](const CClockSettings& s, HGDIOBJ) { EXPECT_EQ(s.m_strCustomText, ""); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Clears the values the previous row's Save wrote, so that the row's own value is the only
        // one Load finds.
        DeleteRegistryTree(CompanyPath());
        Store(row.name, row.type, row.bytes);
        CClockSettings s;
        Scramble(s);
        // Tells the outcomes of the integer rows apart: 0 is the default for a missing value, 1
        // would be a cut-off QWORD, and 3 would mean that Load never touched the field.
        s.m_nFace = 3;
        HGDIOBJ font = s.m_pFont->GetSafeHandle();
        s.Load();
        // Has to come before Save, since it describes the state just after loading.
        row.check(s, font);

        // Whatever was loaded saves as a well-formed record again.
        s.Save();
        DWORD type = 0;
        std::vector<BYTE> saved;
        ASSERT_TRUE(Query("Font", type, saved));
        ASSERT_EQ(saved.size(), 60u);
        // The face name starts at offset 28 and has 32 bytes; a length below 32 means that its
        // zero was stored with it.
        EXPECT_LT(::strnlen(reinterpret_cast<const char*>(&saved[28]), 32), 32u);
    }
}

namespace {

// The value's type and UTF-16 bytes as the registry keeps them.
bool QueryWide(const std::string& path, const wchar_t* name, DWORD& type, std::vector<BYTE>& data)
{
    HKEY key = nullptr;
    if (::RegOpenKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    DWORD size = 0;
    // The first call asks for the size alone and the second fetches the bytes. The wide function
    // matters here: the narrow one would convert a text value to the ANSI code page.
    bool ok = ::RegQueryValueExW(key, name, nullptr, &type, nullptr, &size) == ERROR_SUCCESS;
    data.resize(size);
    ok = ok && ::RegQueryValueExW(key, name, nullptr, &type, data.data(), &size) == ERROR_SUCCESS;
    ::RegCloseKey(key);
    return ok;
}

}  // namespace

TEST_F(Settings, ACustomTextInAnyScriptIsStoredAsUtf16AndReadsBackByteForByte)
{
    // Latin, Greek, Chinese, a combining accent and an emoji, in UTF-8.
    const std::string text = "Zeit \xCF\x89\xCF\x81\xCE\xB1 \xE4\xB8\xAD e\xCC\x81 \xF0\x9F\x98\x80";
    // The same text in UTF-16. The accent stays a separate U+0301 after the e, so composing the
    // two into one character would fail the test, and the emoji takes two 16-bit units.
    const wchar_t wide[] = L"Zeit \u03C9\u03C1\u03B1 \u4E2D e\u0301 \U0001F600";
    CClockSettings s;
    s.m_strCustomText = text;
    s.Save();

    DWORD type = 0;
    std::vector<BYTE> data;
    ASSERT_TRUE(QueryWide(KeyPath(), L"CustomText", type, data));
    EXPECT_EQ(static_cast<DWORD>(REG_SZ), type);
    const BYTE* begin = reinterpret_cast<const BYTE*>(wide);
    // sizeof covers the terminator, so the two zero bytes at the end are compared as well.
    EXPECT_EQ(std::vector<BYTE>(begin, begin + sizeof wide), data);  // UTF-16LE with its terminating zero

    CClockSettings loaded;
    loaded.Load();
    EXPECT_EQ(text, loaded.m_strCustomText);
    CClockSettings copy;
    // Assignment must carry the UTF-8 bytes over unchanged, just as Save and Load do.
    copy = loaded;
    EXPECT_EQ(text, copy.m_strCustomText);
}

TEST_F(Settings, ATextStoredByTheNarrowFormReadsTheSame)
{
    // As a narrow build writes it: the ANSI code page's bytes through RegSetValueExA.
    ASSERT_EQ(1252u, ::GetACP());
    const char narrow[] = "Caf\xE9 \xA9 2004";
    Store("CustomText", REG_SZ, std::vector<BYTE>(narrow, narrow + sizeof narrow));
    CClockSettings s;
    s.Load();
    // The record holds UTF-8: U+00E9 becomes C3 A9 and U+00A9 becomes C2 A9, so two stored bytes
    // turn into four.
    EXPECT_EQ("Caf\xC3\xA9 \xC2\xA9 2004", s.m_strCustomText);

    // Saved again it is the same stored text for a narrow reader.
    s.Save();
    DWORD type = 0;
    std::vector<BYTE> data;
    ASSERT_TRUE(Query("CustomText", type, data));
    // The round trip is exact because both characters exist in code page 1252, which the assertion
    // at the top makes sure is active.
    EXPECT_EQ(std::vector<BYTE>(narrow, narrow + sizeof narrow), data);
}
