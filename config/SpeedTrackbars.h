#pragma once
#include <windows.h>

class CClockSettings;

// The speeds' trackbars: their ranges, the stored speeds shown, and a
// released position taken into the record.
class CSpeedTrackbars {
public:
    static void Show(HWND hDlg, const CClockSettings& settings);
    // The trackbar of that id left at that position; false when it is none of them.
    static bool Released(int id, int pos, CClockSettings& settings);
};
