#pragma once
#include <windows.h>

#include <memory>
#include <vector>

#include "base/Object.h"
#include "windows/DisplayMonitor.h"

// Every monitor, in the order the system enumerates them, as of the moment
// the list was built (through the platform seam).
class CDisplayMonitorList : public CObject {
public:
    // One slot per monitor the system counts, filled in the order it
    // enumerates them. Slots left unfilled stay null; monitors beyond the
    // count are dropped so that the list always has exactly the counted size.
    CDisplayMonitorList();
    CDisplayMonitorList(const CDisplayMonitorList&) = delete;
    CDisplayMonitorList& operator=(const CDisplayMonitorList&) = delete;

    int GetCount() const { return static_cast<int>(m_monitors.size()); }
    // The monitor in slot nIndex; handle-less for an empty slot and for an
    // index outside the list (the count can change between two reads).
    CDisplayMonitor GetMonitor(int nIndex) const;

    std::vector<std::unique_ptr<CDisplayMonitor>> m_monitors;
};
