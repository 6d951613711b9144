// Sends real input through SendInput, which reaches the foreground window of
// the Wine desktop reliably (keys from xdotool do not always).
//   send_input key <virtual-key>      press and release one key
//   send_input move <dx> <dy>         relative mouse motion
//   send_input click                  left button down and up
//   send_input text <hex>...          UTF-16 units typed as the system's Unicode key events
#include <windows.h>

#include <cstdlib>
#include <cstring>

int main(int argc, char** argv)
{
    if (argc < 2)
        return 2;
    INPUT in[2]{};
    UINT n = 0;
    if (!std::strcmp(argv[1], "key") && argc > 2) {
        WORD vk = static_cast<WORD>(std::strtol(argv[2], nullptr, 0));
        in[0].type = in[1].type = INPUT_KEYBOARD;
        in[0].ki.wVk = in[1].ki.wVk = vk;
        in[1].ki.dwFlags = KEYEVENTF_KEYUP;
        n = 2;
    } else if (!std::strcmp(argv[1], "move") && argc > 3) {
        in[0].type = INPUT_MOUSE;
        in[0].mi.dx = std::atoi(argv[2]);
        in[0].mi.dy = std::atoi(argv[3]);
        in[0].mi.dwFlags = MOUSEEVENTF_MOVE;
        n = 1;
    } else if (!std::strcmp(argv[1], "click")) {
        in[0].type = in[1].type = INPUT_MOUSE;
        in[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
        in[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
        n = 2;
    } else if (!std::strcmp(argv[1], "text") && argc > 2) {
        for (int i = 2; i < argc; ++i) {
            INPUT unit[2]{};
            unit[0].type = unit[1].type = INPUT_KEYBOARD;
            unit[0].ki.wScan = unit[1].ki.wScan = static_cast<WORD>(std::strtol(argv[i], nullptr, 16));
            unit[0].ki.dwFlags = KEYEVENTF_UNICODE;
            unit[1].ki.dwFlags = KEYEVENTF_UNICODE | KEYEVENTF_KEYUP;
            if (SendInput(2, unit, sizeof(INPUT)) != 2)
                return 1;
        }
        return 0;
    } else {
        return 2;
    }
    return SendInput(n, in, sizeof(INPUT)) == n ? 0 : 1;
}
