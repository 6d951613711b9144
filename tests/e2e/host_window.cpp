// A stand-in for the system's preview host: a visible top-level window whose
// handle (decimal) is written to the file named by the first argument. It
// runs until its window is destroyed (WM_CLOSE from `xdotool` or a script)
// or for the number of seconds in the second argument.
#include <windows.h>

#include <cstdio>
#include <cstdlib>

static LRESULT CALLBACK HostProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(hWnd, msg, wParam, lParam);
}

int main(int argc, char** argv)
{
    if (argc < 2)
        return 2;
    int seconds = argc > 2 ? std::atoi(argv[2]) : 60;
    int width = argc > 3 ? std::atoi(argv[3]) : 320;
    int height = argc > 4 ? std::atoi(argv[4]) : 240;
    WNDCLASSA wc{};
    wc.lpfnWndProc = HostProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    wc.lpszClassName = "ZanthicPreviewHost";
    RegisterClassA(&wc);
    RECT rc{0, 0, width, height};
    AdjustWindowRect(&rc, WS_OVERLAPPEDWINDOW, FALSE);
    HWND hWnd = CreateWindowExA(0, wc.lpszClassName, "Preview host", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, 0,
                                rc.right - rc.left, rc.bottom - rc.top, nullptr, nullptr, wc.hInstance, nullptr);
    if (!hWnd)
        return 3;
    ShowWindow(hWnd, SW_SHOWNORMAL);
    UpdateWindow(hWnd);
    if (FILE* f = std::fopen(argv[1], "w")) {
        std::fprintf(f, "%lld\n", static_cast<long long>(reinterpret_cast<INT_PTR>(hWnd)));
        std::fclose(f);
    }
    SetTimer(hWnd, 1, static_cast<UINT>(seconds) * 1000u, nullptr);
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        if (msg.message == WM_TIMER && msg.hwnd == hWnd)
            DestroyWindow(hWnd);
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return 0;
}
