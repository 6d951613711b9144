#include "support/DialogScript.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

#include "framework/Wnd.h"

namespace {
// The timer callback carries no pointer to an object, so Tick finds its script here.
DialogScript* s_pActive = nullptr;

bool IsDialogClass(HWND hWnd)
{
    char cls[32] = "";
    ::GetClassNameA(hWnd, cls, sizeof cls);
    return std::string(cls) == "#32770";
}

// Where the keyboard is, for a failure message.
std::string DescribeFocus()
{
    HWND focus = ::GetFocus();
    char text[256] = "";
    ::GetWindowTextA(focus, text, sizeof text);
    return std::string(" (focus: id ") + std::to_string(focus ? ::GetDlgCtrlID(focus) : 0) + " \"" + text + "\")";
}

// Builds the lParam of a key message: repeat count 1, the scan code from bit 16, and on release
// bits 30 and 31 for a key that was down and is going up. Scan code 0x1C gives 0x001C0001 down and
// 0xC01C0001 up.
LPARAM KeyData(UINT vk, bool up)
{
    UINT scan = ::MapVirtualKeyA(vk, MAPVK_VK_TO_VSC);
    LPARAM l = 1 | (static_cast<LPARAM>(scan & 0xFF) << 16);
    if (up)
        l |= (1u << 30) | (1u << 31);
    return l;
}
}  // namespace

DialogScript::DialogScript() = default;

DialogScript::~DialogScript() { Stop(); }

DialogScript& DialogScript::Do(std::function<void()> action)
{
    // The step reports done on its first run, so its timeout of 0 is never compared.
    m_steps.push_back({[action] {
                           action();
                           return true;
                       },
                       "", 0});
    return *this;
}

DialogScript& DialogScript::WaitFor(std::string what, std::function<bool()> done, DWORD timeoutMs)
{
    m_steps.push_back({std::move(done), std::move(what), timeoutMs});
    return *this;
}

DialogScript& DialogScript::Pause(DWORD ms)
{
    // Zero marks a step not polled yet. The value lives behind a shared pointer because it must
    // survive from one tick to the next and be shared by copies of the function.
    auto started = std::make_shared<DWORD>(0);
    m_steps.push_back({[started, ms] {
                           if (!*started)
                               *started = ::GetTickCount() | 1;
                           return ::GetTickCount() - *started >= ms;
                       },
                       "pause", ms + 5000});
    return *this;
}

void DialogScript::Start()
{
    Stop();
    s_pActive = this;
    m_next = 0;
    m_stepStarted = ::GetTickCount();
    m_timer = ::SetTimer(TickWindow(), 1, 15, nullptr);
}

void DialogScript::Stop()
{
    if (m_timer)
        ::KillTimer(TickWindow(), m_timer);
    m_timer = 0;
    if (s_pActive == this)
        s_pActive = nullptr;
}

LRESULT CALLBACK DialogScript::TickProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_TIMER)
        return ::DefWindowProcA(hWnd, message, wParam, lParam);
    if (s_pActive)
        s_pActive->OnTick();
    return 0;
}

HWND DialogScript::TickWindow()
{
    static HWND hWnd = [] {
        WNDCLASSA wc{};
        wc.lpfnWndProc = &DialogScript::TickProc;
        wc.hInstance = ::GetModuleHandleA(nullptr);
        wc.lpszClassName = "DialogScriptTick";
        ::RegisterClassA(&wc);
        return ::CreateWindowExA(0, wc.lpszClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance,
                                 nullptr);
    }();
    return hWnd;
}

void DialogScript::OnTick()
{
    // A step that pumps messages itself must not run the next one inside it.
    if (m_bInside)
        return;
    m_bInside = true;
    if (m_bAborting) {
        CloseEverything();
    } else if (m_next < m_steps.size()) {
        // This reference into m_steps is held while the step runs, so a step must not add steps: a
        // growing vector would move them.
        Step& step = m_steps[m_next];
        if (step.run()) {
            ++m_next;
            // The clock restarts here, so each timeout covers its own step and not the whole
            // script.
            m_stepStarted = ::GetTickCount();
        } else if (::GetTickCount() - m_stepStarted > step.timeoutMs) {
            ADD_FAILURE() << "timed out waiting for: " << step.what << DescribeFocus();
            m_bAborting = true;
        }
    }
    m_bInside = false;
    // An aborting script keeps its timer, since closing nested dialogs takes several ticks;
    // CloseEverything stops it at the end.
    if (m_next >= m_steps.size() && !m_bAborting)
        Stop();
}

void DialogScript::CloseEverything()
{
    // A modal window disables its owner, so only the innermost dialog is enabled and gets the
    // cancel. Its owner is enabled again once it closes and is cancelled on a later tick.
    std::vector<HWND> open = ThreadDialogs();
    if (open.empty()) {
        Stop();
        return;
    }
    // The innermost first: a message box or chooser before its owner.
    for (HWND h : open)
        if (::IsWindowEnabled(h))
            ::PostMessageA(h, WM_COMMAND, IDCANCEL, 0);
}

namespace {
BOOL CALLBACK CollectDialog(HWND h, LPARAM l)
{
    if (::IsWindowVisible(h) && IsDialogClass(h))
        reinterpret_cast<std::vector<HWND>*>(l)->push_back(h);
    return TRUE;
}

struct CaptionSearch {
    const char* caption;
    HWND found;
};

BOOL CALLBACK MatchCaption(HWND h, LPARAM l)
{
    auto* s = reinterpret_cast<CaptionSearch*>(l);
    if (::IsWindowVisible(h) && TextOf(h) == s->caption) {
        s->found = h;
        return FALSE;
    }
    return TRUE;
}
}  // namespace

std::vector<HWND> ThreadDialogs()
{
    std::vector<HWND> found;
    ::EnumThreadWindows(::GetCurrentThreadId(), CollectDialog, reinterpret_cast<LPARAM>(&found));
    return found;
}

HWND FindOwnedDialog(HWND owner, const char* caption)
{
    for (HWND h : ThreadDialogs())
        if (::GetWindow(h, GW_OWNER) == owner && (!caption || TextOf(h) == caption))
            return h;
    return nullptr;
}

HWND FindThreadWindow(const char* caption)
{
    CaptionSearch search{caption, nullptr};
    ::EnumThreadWindows(::GetCurrentThreadId(), MatchCaption, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::string TextOf(HWND hWnd)
{
    char text[1024] = "";
    ::GetWindowTextA(hWnd, text, sizeof text);
    return text;
}

std::string MessageBoxText(HWND box)
{
    // Both the system and Wine give the text static the id 0xFFFF.
    return TextOf(::GetDlgItem(box, 0xFFFF));
}

void PostKey(HWND hWnd, UINT vk)
{
    ::PostMessageA(hWnd, WM_KEYDOWN, vk, KeyData(vk, false));
    ::PostMessageA(hWnd, WM_KEYUP, vk, KeyData(vk, true));
}

void PostTyping(HWND hWnd, const std::string& text)
{
    for (char c : text) {
        SHORT scan = ::VkKeyScanA(c);
        UINT vk = LOBYTE(scan);
        // VkKeyScanA gives -1 when no key makes the character, and its high byte holds the shift
        // keys needed. Posted keys do not change the shift state that translation reads, so a
        // capital letter typed with Shift goes as WM_CHAR.
        if (scan == -1 || HIBYTE(scan) != 0) {
            // Not a plain key of the layout: its character only.
            ::PostMessageA(hWnd, WM_CHAR, static_cast<BYTE>(c), 1);
            continue;
        }
        // No WM_CHAR is posted here, because the receiving loop's TranslateMessage makes it from
        // the key press; posting both would type the character twice.
        PostKey(hWnd, vk);
    }
}

void PostClick(HWND button) { ::PostMessageA(button, BM_CLICK, 0, 0); }

void PostMouseClick(HWND hWnd, POINT pt)
{
    LPARAM at = MAKELPARAM(pt.x, pt.y);
    ::PostMessageA(hWnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
    ::PostMessageA(hWnd, WM_LBUTTONUP, 0, at);
}
