// CWinApp against the real registry: the profile functions, the argument
// walk and the start-up sequence.
#include <cstring>
#include <gtest/gtest.h>

#include "framework/CommandLineInfo.h"
#include "framework/WinApp.h"
#include "support/ProfileKey.h"

namespace {
// Checks CWinApp from both sides: values written through the app are looked up as raw registry
// bytes, and raw bytes put into the registry are read through the app, so reader and writer are
// held to the stored format and not just to each other. The fixture leads both routes to one
// section key below the company key of its base class. The other tests need no fixture: they
// record what the argument walk hands over, or run AfxWinMain on an app whose start fails or posts
// a quit message. AfxWinMain gets no app passed in, so constructing the object is what makes it
// current.
const char kSection[] = "Section";

class Profile : public ProfileKeyTest {
protected:
    Profile() : ProfileKeyTest("WinApp") {}

    void SetUp() override
    {
        ProfileKeyTest::SetUp();
        // Without a key the app has no store and its writes return false, so this has to happen
        // before a test body runs.
        m_app.SetRegistryKey(Company());
    }

    // Stores raw bytes of any type, bypassing the profile functions.
    void Store(const char* name, DWORD type, const void* data, DWORD size)
    {
        // A failed assertion leaves only this helper; the calling test goes on with whatever value
        // was there before.
        ASSERT_TRUE(StoreRegistryValue(SectionPath(), name, type, data, size));
    }
    bool Query(const char* name, DWORD& type, std::vector<BYTE>& data)
    {
        return QueryRegistryValue(SectionPath(), name, type, data);
    }
    // Built by hand and not through GetSectionKeyPath, so that the raw access does not depend on
    // the code under test.
    std::string SectionPath() const { return CompanyPath() + "\\WinAppTest\\" + kSection; }

    // The name becomes part of the registry path and must stay equal to the middle part in
    // SectionPath().
    CWinApp m_app{"WinAppTest"};
};

// Takes ints so that 0xFE and character literals can stand in one list without narrowing errors;
// each is cut to its low byte.
std::vector<BYTE> Bytes(std::initializer_list<int> b) { return std::vector<BYTE>(b.begin(), b.end()); }
}  // namespace

TEST_F(Profile, ValuesLiveUnderCompanyApplicationAndSection)
{
    EXPECT_EQ(m_app.GetSectionKeyPath(kSection), SectionPath());
    ASSERT_TRUE(m_app.WriteProfileInt(kSection, "Int", 1));
    DWORD type = 0;
    std::vector<BYTE> data;
    // Finding the value at the hand-built path shows that the write really went there, not only
    // that the two path texts agree.
    EXPECT_TRUE(Query("Int", type, data));
}

TEST_F(Profile, IntegersAreFourByteDwords)
{
    ASSERT_TRUE(m_app.WriteProfileInt(kSection, "Int", -2));
    DWORD type = 0;
    std::vector<BYTE> data;
    ASSERT_TRUE(Query("Int", type, data));
    EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));
    // -2 is 0xFFFFFFFE, stored low byte first.
    EXPECT_EQ(data, Bytes({0xFE, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(static_cast<int>(m_app.GetProfileInt(kSection, "Int", 7)), -2);
}

TEST_F(Profile, IntegerReadRules)
{
    struct Row {
        const char* what;
        DWORD type;
        std::vector<BYTE> bytes;
        UINT expected;  // with default 7
    };
    // Size decides and type does not: 0x34 0x12 gives 0x1234, while eight bytes, or the five of
    // "1234" with its zero, give the default 7. An empty value does exist, so it reads 0 and not
    // 7.
    const Row rows[] = {
        {"short values leave the upper bytes zero", REG_BINARY, Bytes({0x34, 0x12}), 0x1234u},
        {"an empty value reads 0", REG_BINARY, {}, 0u},
        {"four bytes of any type", REG_BINARY, Bytes({1, 2, 3, 4}), 0x04030201u},
        {"longer than 4 bytes counts as missing", REG_QWORD, Bytes({1, 0, 0, 0, 0, 0, 0, 0}), 7u},
        {"a long text counts as missing", REG_SZ, Bytes({'1', '2', '3', '4', 0}), 7u},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Store("Int", row.type, row.bytes.data(), static_cast<DWORD>(row.bytes.size()));
        EXPECT_EQ(m_app.GetProfileInt(kSection, "Int", 7), row.expected);
    }
    // The default travels as an unsigned number and is cast back, so a negative one must survive
    // the round trip.
    EXPECT_EQ(static_cast<int>(m_app.GetProfileInt(kSection, "Absent", -9)), -9);
    EXPECT_EQ(m_app.GetProfileInt("NoSuchSection", "Int", 3), 3u);
}

TEST_F(Profile, StringsAreStoredWithTheirTerminatingZero)
{
    ASSERT_TRUE(m_app.WriteProfileString(kSection, "Text", "Zanthic"));
    DWORD type = 0;
    std::vector<BYTE> data;
    ASSERT_TRUE(Query("Text", type, data));
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(data, Bytes({'Z', 'a', 'n', 't', 'h', 'i', 'c', 0}));
    EXPECT_EQ(m_app.GetProfileString(kSection, "Text", "x"), "Zanthic");

    // An empty text is still a value, so the default "x" must not replace it.
    ASSERT_TRUE(m_app.WriteProfileString(kSection, "Empty", ""));
    EXPECT_EQ(m_app.GetProfileString(kSection, "Empty", "x"), "");

    // No value: the default, an empty text for none.
    EXPECT_EQ(m_app.GetProfileString(kSection, "Absent", "fallback"), "fallback");
    EXPECT_EQ(m_app.GetProfileString(kSection, "Absent"), "");

    // A null text removes the value.
    ASSERT_TRUE(m_app.WriteProfileString(kSection, "Text", nullptr));
    EXPECT_FALSE(Query("Text", type, data));
}

TEST_F(Profile, StringsEndAtTheStoredBytes)
{
    // No terminator, an inner zero, a long text.
    Store("Raw", REG_BINARY, "abc", 3);
    // Just three bytes are stored, so the reader has to stop by size; looking for a zero would run
    // past the data.
    EXPECT_EQ(m_app.GetProfileString(kSection, "Raw"), "abc");
    // Five bytes leave out the literal's own terminator but include the inner zero, where reading
    // stops after "ab".
    Store("Raw", REG_BINARY, "ab\0cd", 5);
    EXPECT_EQ(m_app.GetProfileString(kSection, "Raw"), "ab");
    const std::string big(100000, 'q');
    ASSERT_TRUE(m_app.WriteProfileString(kSection, "Big", big.c_str()));
    EXPECT_EQ(m_app.GetProfileString(kSection, "Big"), big);
}

TEST_F(Profile, BinaryBlocksComeBackWithTheirLength)
{
    const BYTE block[] = {0, 1, 2, 0xFF, 0, 0x80};
    ASSERT_TRUE(m_app.WriteProfileBinary(kSection, "Block", block, sizeof block));
    DWORD type = 0;
    std::vector<BYTE> data;
    ASSERT_TRUE(Query("Block", type, data));
    EXPECT_EQ(type, static_cast<DWORD>(REG_BINARY));
    EXPECT_EQ(data, std::vector<BYTE>(block, block + sizeof block));

    // Old contents, which the read must replace and not append to.
    std::vector<BYTE> read = {9, 9, 9};
    ASSERT_TRUE(m_app.GetProfileBinary(kSection, "Block", read));
    EXPECT_EQ(read, data);

    // Size 0 stores a value that exists: its read succeeds with no bytes, whereas the absent value
    // below returns false.
    ASSERT_TRUE(m_app.WriteProfileBinary(kSection, "Empty", block, 0));
    EXPECT_TRUE(m_app.GetProfileBinary(kSection, "Empty", read));
    EXPECT_TRUE(read.empty());

    std::vector<BYTE> large(70000);
    // 7 is odd, so i * 7 passes through all 256 byte values before it repeats, and bytes out of
    // place show up.
    for (size_t i = 0; i < large.size(); ++i)
        large[i] = static_cast<BYTE>(i * 7);
    ASSERT_TRUE(m_app.WriteProfileBinary(kSection, "Large", large.data(), static_cast<UINT>(large.size())));
    EXPECT_TRUE(m_app.GetProfileBinary(kSection, "Large", read));
    EXPECT_EQ(read, large);

    // A failed read must empty the vector too, or a caller that ignores the result would use stale
    // bytes.
    read = {1};
    EXPECT_FALSE(m_app.GetProfileBinary(kSection, "Absent", read));
    EXPECT_TRUE(read.empty());
}

// Without a registry key the profile has no store: reads give the defaults
// and writes fail without touching the registry.
TEST(ProfileWithoutKey, ReadsDefaultsAndWritesNothing)
{
    CWinApp app("WinAppTestNoKey");
    EXPECT_EQ(app.GetSectionKeyPath("S"), "");
    EXPECT_FALSE(app.WriteProfileInt("S", "Int", 1));
    EXPECT_FALSE(app.WriteProfileString("S", "Text", "t"));
    EXPECT_FALSE(app.WriteProfileBinary("S", "Bin", "b", 1));
    EXPECT_EQ(app.GetProfileInt("S", "Int", 4), 4u);
    EXPECT_EQ(app.GetProfileString("S", "Text", "d"), "d");
    std::vector<BYTE> data;
    EXPECT_FALSE(app.GetProfileBinary("S", "Bin", data));
}

TEST(WinAppNames, TitleAndRegistryKeyComeFromTheStringTable)
{
    CWinApp app;
    EXPECT_EQ(app.m_strAppName, "Zanthic Screen Saver");
    EXPECT_EQ(app.m_strProfileName, "Zanthic Screen Saver");
    EXPECT_EQ(AfxGetApp(), &app);
    app.SetRegistryKey(105);
    EXPECT_EQ(app.GetSectionKeyPath("Settings2"), "Software\\Brindlewick\\Zanthic Screen Saver\\Settings2");
    // A number with no string behind it gives an empty text.
    EXPECT_EQ(AfxLoadString(65000), "");
}

namespace {
struct Recorder : CCommandLineInfo {
    struct Call {
        std::string param;
        bool flag, last;
        bool operator==(const Call&) const = default;
    };
    std::vector<Call> calls;
    // The text is copied, so the list stays valid after the walk; the base is not called and its
    // own parsing stays out of the test.
    void ParseParam(const char* p, bool flag, bool last) override { calls.push_back({p, flag, last}); }
};
}  // namespace

TEST(ParseCommandLine, StripsOneSwitchCharacterAndCallsOncePerArgument)
{
    Recorder r;
    CWinApp::ParseCommandLine(r, {"/p", "-c:5", "1234", "--x", "//y", "/", "", "s"});
    // One leading character goes at most: "--x" leaves "-x" and "/" leaves an empty switch, while
    // "" is an empty argument that is no switch. Only the eighth entry is marked last.
    const std::vector<Recorder::Call> expected = {
        {"p", true, false},  {"c:5", true, false}, {"1234", false, false}, {"-x", true, false},
        {"/y", true, false}, {"", true, false},    {"", false, false},     {"s", false, true},
    };
    EXPECT_EQ(r.calls, expected);

    Recorder none;
    CWinApp::ParseCommandLine(none, {});
    EXPECT_TRUE(none.calls.empty());
}

namespace {
class ScriptedApp : public CWinApp {
public:
    explicit ScriptedApp(bool start) : CWinApp("WinAppTestScripted"), m_bStart(start) {}
    BOOL InitInstance() override
    {
        m_log += "init ";
        // The quit request waits in the thread's queue, so the loop ends as soon as it looks and
        // 37 becomes the exit code. It is posted only on a successful start, because without a
        // loop it would be left over for a later test.
        if (m_bStart)
            ::PostQuitMessage(37);
        return m_bStart;
    }
    int ExitInstance() override
    {
        m_log += "exit ";
        return CWinApp::ExitInstance();
    }
    bool m_bStart;
    std::string m_log;
};
}  // namespace

TEST(AfxWinMain, EndsWithExitInstanceWhenInitInstanceFails)
{
    ScriptedApp app(false);
    // A failed start gives 0 as well, so the log is what shows that ExitInstance still ran, once
    // and after InitInstance.
    EXPECT_EQ(AfxWinMain(), 0);
    EXPECT_EQ(app.m_log, "init exit ");
}

TEST(AfxWinMain, RunsTheLoopUntilQuitAndReturnsItsCode)
{
    ScriptedApp app(true);
    EXPECT_EQ(AfxWinMain(), 37);
    EXPECT_EQ(app.m_log, "init exit ");
}
