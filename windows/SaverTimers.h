#pragma once
#include <windows.h>

#include <algorithm>
#include <array>

#include "notify/MapiNotifier.h"
#include "windows/ClockWnd.h"
#include "windows/VisibilityWatch.h"

// The ids of every timer on the full-screen window's handle: the clock's,
// those of the classes the window hands its jobs to, and the MAPI poll's
// (run on it with a procedure of its own), which must never meet.
struct SaverTimers {
    enum : UINT_PTR {
        kWander = 2,
        kStart = 3,
        kMouse = 4,
        kBlink = 5,
        kShutdown = 9,
        kNudge = 10,
        kNudgeStart = 11,
        kNudgeStop = 12,
    };
    static constexpr UINT_PTR kAll[] = {CClockWnd::kAnimationTimer,
                                        CMapiNotifier::kPollTimer,
                                        kWander,
                                        kStart,
                                        kMouse,
                                        kBlink,
                                        kShutdown,
                                        kNudge,
                                        kNudgeStart,
                                        kNudgeStop,
                                        CVisibilityWatch::kSessionLookTimer};
    static_assert([] {
        auto ids = std::to_array(kAll);
        std::ranges::sort(ids);
        return std::ranges::adjacent_find(ids) == ids.end();
    }());
};
