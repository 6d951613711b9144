#pragma once
#include <windows.h>

#include <memory>
#include <vector>

#include "framework/Object.h"
#include "windows/DisplayMonitor.h"

// Every monitor, in the order the system enumerates them, as of the moment
// the list was built.
class CDisplayMonitorList : public CObject {
public:
    using EnumMonitorsFn = BOOL(WINAPI*)(HDC, LPCRECT, MONITORENUMPROC, LPARAM);

    // The system's monitors: one slot per GetSystemMetrics(SM_CMONITORS).
    CDisplayMonitorList();
    // nCount slots filled by pfnEnum (the system's EnumDisplayMonitors in
    // production; tests hand in layouts Wine cannot show). Slots left unfilled
    // stay null; monitors beyond nCount are dropped so that the list always
    // has exactly the counted size.
    CDisplayMonitorList(int nCount, EnumMonitorsFn pfnEnum);
    CDisplayMonitorList(const CDisplayMonitorList&) = delete;
    CDisplayMonitorList& operator=(const CDisplayMonitorList&) = delete;

    int GetCount() const { return static_cast<int>(m_monitors.size()); }
    // The monitor in slot nIndex; handle-less for an empty slot and for an
    // index outside the list (the count can change between two reads).
    CDisplayMonitor GetMonitor(int nIndex) const;

    std::vector<std::unique_ptr<CDisplayMonitor>> m_monitors;

private:
    void Build(int nCount, EnumMonitorsFn pfnEnum);
};
