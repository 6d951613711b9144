// Another program asking the saver to close: posts WM_CLOSE to the window
// whose handle (decimal) is the first argument. Exit code 0 when posted.
#include <windows.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc < 2)
        return 2;
    HWND hWnd = reinterpret_cast<HWND>(static_cast<INT_PTR>(std::strtoll(argv[1], nullptr, 10)));
    return ::PostMessageA(hWnd, WM_CLOSE, 0, 0) ? 0 : 1;
}
