#include "app/InputSignal.h"

namespace {

using RegisterRawInputDevicesFn = BOOL(WINAPI*)(PCRAWINPUTDEVICE, UINT, UINT);

const char kClassName[] = "ZanthicInputSignal";
constexpr USHORT kGenericDesktop = 0x01;  // usage page
constexpr USHORT kMouse = 0x02;
constexpr USHORT kKeyboard = 0x06;

RegisterRawInputDevicesFn RegisterDevices()
{
    return reinterpret_cast<RegisterRawInputDevicesFn>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleA("user32.dll"), "RegisterRawInputDevices")));
}

// Both devices to hwndTarget with the given flags (none to give them back).
bool Register(RegisterRawInputDevicesFn fn, DWORD flags, HWND hwndTarget)
{
    RAWINPUTDEVICE devices[2] = {{kGenericDesktop, kMouse, flags, hwndTarget},
                                 {kGenericDesktop, kKeyboard, flags, hwndTarget}};
    return fn(devices, 2, sizeof devices[0]) != FALSE;
}

}  // namespace

bool CInputSignal::Start()
{
    auto fn = RegisterDevices();
    if (m_hWnd || !fn)
        return false;
    HINSTANCE hInstance = ::GetModuleHandleA(nullptr);
    WNDCLASSA wc{};
    wc.lpfnWndProc = ::DefWindowProcA;  // frees each WM_INPUT's data
    wc.hInstance = hInstance;
    wc.lpszClassName = kClassName;
    ::RegisterClassA(&wc);
    m_hWnd = ::CreateWindowExA(0, kClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, hInstance, nullptr);
    if (!m_hWnd)
        return false;
    // Input sink: the input goes on reaching the window while another of
    // the process's windows (the saver's) has the focus.
    m_bRegistered = Register(fn, RIDEV_INPUTSINK, m_hWnd);
    if (!m_bRegistered)
        Stop();
    return m_bRegistered;
}

void CInputSignal::Stop()
{
    if (m_bRegistered)
        Register(RegisterDevices(), RIDEV_REMOVE, nullptr);
    m_bRegistered = false;
    if (m_hWnd)
        ::DestroyWindow(m_hWnd);
    m_hWnd = nullptr;
}

void CInputSignal::Drain()
{
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        ::DispatchMessageA(&msg);
}
