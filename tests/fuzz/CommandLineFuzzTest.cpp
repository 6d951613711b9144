// Command lines as anyone may start the saver with: switches in every form,
// numbers of any size, stray bytes. Each case runs the real start-up and
// dispatch with the launchers observed, against the switch rules; a preview
// launch then runs the real preview launcher, which must attach only to a
// live window of another program (a stand-in host started here) and draw
// there, and must create nothing for the desktop, a window of its own
// process or a dead handle.

#include <windows.h>
// ...which the system headers below need first.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "app/SaverApp.h"
#include "app/SaverCommandLineInfo.h"
#include "framework/Wnd.h"
#include "fuzz/FuzzRandom.h"
#include "fuzz/FuzzRun.h"
#include "windows/ClockWnd.h"

namespace {

enum class Mode { None, Saver, Preview, Configure, Password };

struct Expected {
    bool run = false, preview = false, configure = false, password = false;
    std::int32_t parent = 0;
};

// The switch rules, written out again on their own.
std::int32_t Atoi32(const std::string& s, size_t i)
{
    while (i < s.size() && std::string(" \t\n\v\f\r").find(s[i]) != std::string::npos)
        ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        negative = s[i++] == '-';
    std::uint64_t v = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i)
        v = (v * 10 + static_cast<std::uint64_t>(s[i] - '0')) & 0xFFFFFFFFull;
    if (negative)
        v = (0x100000000ull - v) & 0xFFFFFFFFull;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
}

Expected Model(const std::vector<std::string>& args)
{
    Expected e;
    for (std::string a : args) {
        if (!a.empty() && (a[0] == '-' || a[0] == '/'))
            a.erase(0, 1);
        const char c = a.empty() ? '\0' : a[0];
        const size_t colon = a.find(':');
        const std::int32_t afterColon = colon == std::string::npos ? 0 : Atoi32(a, colon + 1);
        if (a == "s" || a == "S") {
            e.run = true;
        } else if (c == 'p' || c == 'P') {
            e.preview = true;
            e.parent = afterColon;
        } else if (c == 'c' || c == 'C') {
            e.configure = true;
            e.parent = afterColon;
        } else if (c == 'a' || c == 'A') {
            e.password = true;
            e.parent = afterColon;
        } else if (std::int32_t n = Atoi32(a, 0); n != 0) {
            e.parent = n;
        }
    }
    return e;
}

HWND AsHandle(std::int32_t n) { return reinterpret_cast<HWND>(static_cast<INT_PTR>(n)); }

// The real start-up; each launcher records its call, and the preview one
// also runs for real.
class ObservedApp : public CSaverApp {
public:
    std::vector<std::string> m_args;
    std::vector<std::pair<Mode, HWND>> m_calls;

protected:
    std::vector<std::string> GetCommandLineArgs() const override { return m_args; }
    void RunSaver() override { m_calls.emplace_back(Mode::Saver, nullptr); }
    void RunPreview(HWND h) override
    {
        m_calls.emplace_back(Mode::Preview, h);
        CSaverApp::RunPreview(h);
    }
    void RunConfigure(HWND h) override { m_calls.emplace_back(Mode::Configure, h); }
    void RunChangePassword(HWND h) override { m_calls.emplace_back(Mode::Password, h); }
};

// A stand-in for the system's preview host, in a process of its own.
class ForeignHost {
public:
    ForeignHost()
    {
        char dir[MAX_PATH];
        ::GetTempPathA(MAX_PATH, dir);
        m_file = std::string(dir) + "zanthic-fuzz-host-" + std::to_string(::GetCurrentProcessId()) + ".txt";
        ::DeleteFileA(m_file.c_str());
        std::string cmd = std::string("\"") + HOST_WINDOW_PATH + "\" \"" + m_file + "\" 600 200 150";
        STARTUPINFOA si{};
        si.cb = sizeof si;
        if (!::CreateProcessA(nullptr, cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &m_pi))
            return;
        for (int i = 0; i < 300 && !m_hWnd; ++i) {
            ::Sleep(50);
            std::ifstream in(m_file);
            long long h = 0;
            if (in >> h)
                m_hWnd = reinterpret_cast<HWND>(static_cast<INT_PTR>(h));
        }
    }
    ~ForeignHost()
    {
        if (m_pi.hProcess) {
            ::TerminateProcess(m_pi.hProcess, 0);
            ::WaitForSingleObject(m_pi.hProcess, 5000);
            ::CloseHandle(m_pi.hProcess);
            ::CloseHandle(m_pi.hThread);
        }
        ::DeleteFileA(m_file.c_str());
    }
    HWND m_hWnd = nullptr;

private:
    std::string m_file;
    PROCESS_INFORMATION m_pi{};
};

class CommandLineFuzz : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_host.m_hWnd && ::IsWindow(m_host.m_hWnd)) << "the stand-in host did not start";
        WNDCLASSA wc{};
        wc.lpfnWndProc = ::DefWindowProcA;
        wc.hInstance = ::GetModuleHandleA(nullptr);
        wc.lpszClassName = "CommandLineFuzzOwn";
        ::RegisterClassA(&wc);
        m_own = ::CreateWindowExA(0, wc.lpszClassName, "own", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, wc.hInstance,
                                  nullptr);
        HWND dead = ::CreateWindowExA(0, wc.lpszClassName, "dead", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                      wc.hInstance, nullptr);
        ::DestroyWindow(dead);
        m_dead = dead;
    }
    void TearDown() override { ::DestroyWindow(m_own); }

    // A window number in one of the forms a command line may carry it.
    std::string Number(FuzzRandom& rng)
    {
        std::int64_t n;
        switch (rng.Below(4)) {
            case 0:
            case 3:
                n = static_cast<std::int64_t>(reinterpret_cast<INT_PTR>(
                    rng.Pick<HWND>({m_host.m_hWnd, m_host.m_hWnd, m_own, m_dead, ::GetDesktopWindow(), nullptr})));
                break;
            case 1: n = rng.Pick<std::int64_t>({0, 1, -1, 65535, 65536, INT32_MAX, INT32_MIN, 4294967295ll}); break;
            default: n = static_cast<std::int64_t>(rng.Next()) >> rng.Below(64); break;
        }
        // The same 32 bits written as an unsigned, a wrapped or a negative number.
        switch (rng.Below(5)) {
            case 0: n = static_cast<std::int64_t>(static_cast<std::uint32_t>(n)); break;
            case 1:
                n = static_cast<std::int64_t>(static_cast<std::uint32_t>(n)) +
                    (std::int64_t{1} << 32) * rng.Between(1, 3);
                break;
            case 2: n = static_cast<std::int64_t>(static_cast<std::uint32_t>(n)) - (std::int64_t{1} << 32); break;
            default: break;
        }
        std::string s = std::to_string(n);
        if (rng.OneIn(6))
            s = rng.Pick<const char*>({" ", "\t", "  +", "+", "00"}) + s;
        if (rng.OneIn(6))
            s += rng.Pick<const char*>({"x", " 5", ":7", "0000000000000000000000", "e3", "\xff"});
        if (rng.OneIn(30))
            s = std::string(rng.Between(20, 400), '9');
        return s;
    }

    std::string Argument(FuzzRandom& rng)
    {
        if (rng.OneIn(8))
            return rng.Text(rng.OneIn(10) ? rng.Below(5000) : rng.Below(40));
        if (rng.OneIn(5))
            return Number(rng);
        std::string a = rng.Pick<const char*>({"", "", "-", "/", "//", "-/", "--"});
        a += rng.Pick<const char*>(
            {"s", "S", "p", "P", "c", "C", "a", "A", "save", "preview", "config", "x", "", "s ", "sS", "\xe9"});
        if (rng.OneIn(2))
            a += std::string(rng.Pick<const char*>({":", "::", ": ", ":-", ":+"})) + Number(rng);
        return a;
    }

    // After the real preview launcher: a window exactly for a live foreign
    // host, filling its client area and drawing there.
    void CheckPreview(ObservedApp& app, HWND h)
    {
        DWORD pid = 0;
        const bool live = h && ::IsWindow(h) && ::GetWindowThreadProcessId(h, &pid);
        // Roots (the desktop, the message-only root) have no parent and host nothing.
        const bool canHost = live && ::GetAncestor(h, GA_PARENT) && pid != ::GetCurrentProcessId();
        EXPECT_EQ(app.m_pMainWnd != nullptr, canHost) << "handle " << h;
        if (!app.m_pMainWnd)
            return;
        HWND child = app.m_pMainWnd->m_hWnd;
        // A handle may name the window by its low word alone; the parent is
        // that window under its full handle (a child window of another
        // program, such as a dialog's preview area, as well as a top-level one).
        EXPECT_TRUE(::IsChild(h, child) && !::IsChild(h, ::GetParent(child)))
            << "parent " << ::GetParent(child) << " for " << h;
        RECT host{}, rc{};
        ::GetClientRect(h, &host);
        ::GetClientRect(child, &rc);
        EXPECT_EQ(rc.right, host.right);
        EXPECT_EQ(rc.bottom, host.bottom);
        for (int frame = 0; frame < 3; ++frame) {
            ::SendMessageA(child, WM_TIMER, CClockWnd::kAnimationTimer, 0);
            ::RedrawWindow(child, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        }
        ::DestroyWindow(child);
        app.m_pMainWnd = nullptr;
    }

    ForeignHost m_host;
    HWND m_own = nullptr;
    HWND m_dead = nullptr;
};

}  // namespace

TEST_F(CommandLineFuzz, AnyArgumentsParseDispatchAndPreviewSafely)
{
    const FuzzPlan plan = PlanFuzzRun(2000);
    long previews = 0, attached = 0;
    RunFuzzCases("command line", plan, 20000, [&](std::uint64_t n) {
        const int partsBefore = testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
        FuzzRandom rng(plan.seed, n);
        std::vector<std::string> args;
        for (auto k = rng.Below(7); k > 0; --k)
            args.push_back(Argument(rng));

        const Expected e = Model(args);
        CSaverCommandLineInfo info;
        CWinApp::ParseCommandLine(info, args);
        EXPECT_EQ(info.m_bRunSaver, e.run);
        EXPECT_EQ(info.m_bPreview, e.preview);
        EXPECT_EQ(info.m_bConfigure, e.configure);
        EXPECT_EQ(info.m_bChangePassword, e.password);
        EXPECT_EQ(info.m_hParentWnd, e.parent);

        ObservedApp app;
        app.m_args = args;
        app.InitInstance();
        const Mode mode = e.run         ? Mode::Saver
                          : e.preview   ? Mode::Preview
                          : e.configure ? Mode::Configure
                          : e.password  ? Mode::Password
                                        : Mode::None;
        if (mode == Mode::None) {
            EXPECT_TRUE(app.m_calls.empty());
        } else {
            EXPECT_EQ(app.m_calls.size(), 1u);
        }
        if (mode != Mode::None && app.m_calls.size() == 1) {
            EXPECT_EQ(static_cast<int>(app.m_calls[0].first), static_cast<int>(mode));
            EXPECT_EQ(app.m_calls[0].second, mode == Mode::Saver ? nullptr : AsHandle(e.parent));
            if (mode == Mode::Preview) {
                ++previews;
                attached += app.m_pMainWnd != nullptr;
                CheckPreview(app, AsHandle(e.parent));
            }
        }
        app.m_pMainWnd = nullptr;
        app.ExitInstance();
        if (testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count() > partsBefore) {
            std::string all;
            for (const auto& a : args)
                all += " [" + a + "]";
            ADD_FAILURE() << "failing case: ZANTHIC_FUZZ_SEED=" << plan.seed << " ZANTHIC_FUZZ_CASE=" << n
                          << " args:" << all;
        }
    });
    std::printf("fuzz-summary command line: %llu cases, %ld previews, %ld attached to the foreign host\n",
                static_cast<unsigned long long>(plan.count), previews, attached);
}
