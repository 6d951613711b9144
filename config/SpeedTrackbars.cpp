#include "config/SpeedTrackbars.h"

#include <commctrl.h>

#include <cmath>

#include "base/Numeric.h"
#include "res/resource.h"
#include "settings/ClockSettings.h"

namespace {
// A speed's trackbar: its range, and a speed of one position per divisor
// (the rotation's negative: the dialog turns the clock counter-clockwise, and
// its trackbar shows a stored speed of either sense by its size).
struct SpeedTrackbar {
    int id;
    int minPos;
    int maxPos;
    double CClockSettings::*speed;
    double divisor;
    bool bMagnitude;

    // The nearest position, since a speed stored from a position need not
    // scale back to it exactly (0.0006 x 5000 is just below 3).
    int PositionOf(double value) const
    {
        const double scaled = value * divisor;
        return TruncateToInt(std::round(bMagnitude ? std::fabs(scaled) : scaled));
    }
    double SpeedOf(int pos) const { return pos / divisor; }
};

constexpr SpeedTrackbar kSpeedTrackbars[] = {
    {IDC_TRACKING_SPEED, 1, 10, &CClockSettings::m_dTrackingSpeed, 10.0, false},
    {IDC_ROTATION_SPEED, 0, 15, &CClockSettings::m_dRotationSpeed, -5000.0, true},
};
}  // namespace

void CSpeedTrackbars::Show(HWND hDlg, const CClockSettings& settings)
{
    for (const SpeedTrackbar& bar : kSpeedTrackbars) {
        ::SendDlgItemMessageA(hDlg, bar.id, TBM_SETRANGEMIN, FALSE, bar.minPos);
        ::SendDlgItemMessageA(hDlg, bar.id, TBM_SETRANGEMAX, FALSE, bar.maxPos);
        ::SendDlgItemMessageA(hDlg, bar.id, TBM_SETPOS, TRUE, bar.PositionOf(settings.*bar.speed));
    }
}

bool CSpeedTrackbars::Released(int id, int pos, CClockSettings& settings)
{
    for (const SpeedTrackbar& bar : kSpeedTrackbars) {
        if (bar.id != id)
            continue;
        settings.*bar.speed = bar.SpeedOf(pos);
        return true;
    }
    return false;
}
