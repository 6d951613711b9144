#include "ControlsFixture.h"

#include <ostream>

#include "framework/WinApp.h"
#include "support/ChildProcess.h"
#include "support/WineSetting.h"

std::ostream& operator<<(std::ostream& os, const Notice& n)
{
    // Indexed by the distance from CPN_SELCHANGE, so the five codes must stay consecutive and in
    // this order.
    static const char* names[] = {"SELCHANGE", "DROPDOWN", "CLOSEUP", "SELENDOK", "SELENDCANCEL"};
    const char* name =
        n.message >= CPN_SELCHANGE && n.message <= CPN_SELENDCANCEL ? names[n.message - CPN_SELCHANGE] : "?";
    char buf[64];
    std::snprintf(buf, sizeof buf, "{%s, 0x%08lX, %ld}", name, static_cast<unsigned long>(n.colour),
                  static_cast<long>(n.id));
    return os << buf;
}

RecordingParent::RecordingParent(CWnd* pParent)
{
    // One class serves both forms: with a parent the window is a child in the picker's place,
    // without one a top-level window that can own a palette.
    const char* cls = AfxRegisterWndClass(0, ::LoadCursor(nullptr, IDC_ARROW), ::GetSysColorBrush(COLOR_BTNFACE));
    if (pParent)
        CreateEx(0, cls, "Recording picker", WS_CHILD | WS_VISIBLE, 10, 10, 60, 22, pParent->m_hWnd,
                 reinterpret_cast<HMENU>(1018));
    else
        CreateEx(0, cls, "Recording parent", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 100, 100, 300, 120, nullptr,
                 nullptr);
}

LRESULT RecordingParent::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The notices are answered here and go no further; other messages take the normal way through
    // CWnd.
    if (message >= CPN_SELCHANGE && message <= CPN_SELENDCANCEL) {
        notices.push_back({message, static_cast<COLORREF>(wParam), lParam});
        return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

BOOL RecordingParent::OnCommand(WPARAM wParam, LPARAM)
{
    commands.push_back(wParam);
    // FALSE reports the command as not handled: it is recorded without being consumed.
    return FALSE;
}

PickerOnParent::PickerOnParent(int width, int height)
{
    HWND button =
        ::CreateWindowExA(0, "BUTTON", "Colour", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 10, 10, width,
                          height, parent.m_hWnd, reinterpret_cast<HMENU>(kId), ::GetModuleHandleA(nullptr), nullptr);
    // Placed 10 pixels below the picker (10 + height + 10), as a second tab stop the focus can go
    // to.
    other =
        ::CreateWindowExA(0, "BUTTON", "Other", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 10, 20 + height, 60,
                          22, parent.m_hWnd, reinterpret_cast<HMENU>(2000), ::GetModuleHandleA(nullptr), nullptr);
    picker.SubclassWindow(button);
    ::SendMessageA(button, WM_SETFONT, reinterpret_cast<WPARAM>(::GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    ::SetForegroundWindow(parent.m_hWnd);
    ::SetFocus(button);
    PumpMessages(50, DialogLoop{});
}

PickerOnParent::~PickerOnParent()
{
    // A palette left open goes with its owner.
    if (HWND popup = OpenPopup())
        ::DestroyWindow(popup);
    // Wine keeps tracking a window it was asked to watch for the mouse
    // leaving even after it is gone, and then misses the next one's leave:
    // let the pointer leave first.
    if (picker.m_bMouseOver) {
        RECT rc;
        ::GetWindowRect(parent.m_hWnd, &rc);
        MoveMouseTo(POINT{rc.right + 50, rc.bottom + 50});
        PumpMessages(2000, DialogLoop{}, [this] { return !picker.m_bMouseOver; });
    }
    parent.DestroyWindow();
}

int PopupProbe::s_nDeleted = 0;

namespace {
int CALLBACK AddFace(const LOGFONTA* found, const TEXTMETRICA*, DWORD, LPARAM list)
{
    reinterpret_cast<std::vector<std::string>*>(list)->push_back(found->lfFaceName);
    // A nonzero result keeps the enumeration going.
    return 1;
}
}  // namespace

PopupProbe::PopupProbe(COLORREF crColour, CWnd* pPicker, const char* szDefault, const char* szCustom,
                       const char* szSection, int nTextHeight)
    : CColourPopupWnd(crColour, pPicker, szDefault, szCustom, szSection)
{
    if (nTextHeight <= 0)
        return;
    // A font whose texts measure nTextHeight high: not every face has that
    // size (a bitmap face has only a few), so every family is tried.
    LOGFONTA lf{};
    m_painter.Font().GetLogFont(&lf);
    HDC dc = ::GetDC(nullptr);
    std::vector<std::string> faces = {lf.lfFaceName};
    LOGFONTA query{};
    query.lfCharSet = DEFAULT_CHARSET;
    ::EnumFontFamiliesExA(dc, &query, &AddFace, reinterpret_cast<LPARAM>(&faces), 0);
    bool found = false;
    for (size_t i = 0; i < faces.size() && !found; ++i) {
        lstrcpynA(lf.lfFaceName, faces[i].c_str(), LF_FACESIZE);
        for (int h = -nTextHeight - 2; h <= nTextHeight + 2 && !found; ++h) {
            lf.lfHeight = h;
            CFont font;
            font.CreateFontIndirect(&lf);
            HGDIOBJ old = ::SelectObject(dc, font);
            SIZE size{}, other{};
            ::GetTextExtentPoint32A(dc, "More Colors...", 14, &size);
            ::GetTextExtentPoint32A(dc, "Automatic", 9, &other);
            ::SelectObject(dc, old);
            if (size.cy == nTextHeight && other.cy == nTextHeight) {
                m_painter.Font().DeleteObject();
                m_painter.Font().CreateFontIndirect(&lf);
                found = true;
            }
        }
    }
    ::ReleaseDC(nullptr, dc);
}

// The palette is found through the mouse capture, so one that has released the mouse is not
// reported.
HWND OpenPopup()
{
    HWND h = ::GetCapture();
    return h && dynamic_cast<CColourPopupWnd*>(CWnd::FromHandlePermanent(h)) ? h : nullptr;
}

void MoveMouseTo(POINT screen)
{
    ::SetCursorPos(screen.x, screen.y);
    INPUT in{};
    in.type = INPUT_MOUSE;
    // Absolute input runs from 0 to 65535 across the screen: at a width of 1024, x = 1023 gives
    // 65535 and x = 512 gives 32799.
    in.mi.dx = screen.x * 65535 / (::GetSystemMetrics(SM_CXSCREEN) - 1);
    in.mi.dy = screen.y * 65535 / (::GetSystemMetrics(SM_CYSCREEN) - 1);
    in.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    ::SendInput(1, &in, sizeof in);
    PumpMessages(30, DialogLoop{});
}

void ClickAt(POINT screen)
{
    MoveMouseTo(screen);
    INPUT in[2]{};
    in[0].type = in[1].type = INPUT_MOUSE;
    in[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    in[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    ::SendInput(2, in, sizeof in[0]);
}

namespace {
// Lives on the constructor's stack, so the thread must not touch it after setting the event.
struct OtherStart {
    HANDLE ready;
    HWND* hWnd;
};
DWORD WINAPI OtherThread(void* p)
{
    auto* start = static_cast<OtherStart*>(p);
    HWND h = ::CreateWindowExA(0, "STATIC", "Other application", WS_POPUP | WS_VISIBLE, 600, 500, 80, 40, nullptr,
                               nullptr, ::GetModuleHandleA(nullptr), nullptr);
    *start->hWnd = h;
    ::SetEvent(start->ready);
    MSG msg;
    while (::GetMessageA(&msg, nullptr, 0, 0) > 0) {
        ::DispatchMessageA(&msg);
    }
    ::DestroyWindow(h);
    return 0;
}
}  // namespace

OtherApplication::OtherApplication()
{
    // The wait below holds the constructor until m_hWnd is filled in, or for five seconds at most.
    OtherStart start{::CreateEventA(nullptr, TRUE, FALSE, nullptr), &m_hWnd};
    m_thread = ::CreateThread(nullptr, 0, OtherThread, &start, 0, &m_threadId);
    ::WaitForSingleObject(start.ready, 5000);
    ::CloseHandle(start.ready);
}

// WM_QUIT makes GetMessage return 0 and ends the loop; the wait gives the thread time to destroy
// its window before the handle is closed.
OtherApplication::~OtherApplication()
{
    ::PostThreadMessageA(m_threadId, WM_QUIT, 0, 0);
    ::WaitForSingleObject(m_thread, 5000);
    ::CloseHandle(m_thread);
}

void OtherApplication::Activate()
{
    // The foreground may be handed over only by its holder: this thread.
    ::SetForegroundWindow(m_hWnd);
}

namespace {
// Without a window manager Wine waits two seconds for every top-level window
// it unmaps: the program runs itself once more with its windows unmanaged.
const bool s_bUnmanaged = RestartUnmanaged();
}  // namespace
