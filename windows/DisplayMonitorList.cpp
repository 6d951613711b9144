/*
 * Sizes the list from a count first, then lets the enumeration callback fill the slots in order,
 * so a differing number of reported monitors never changes the size.
 */
#include "windows/DisplayMonitorList.h"

namespace {

struct EnumContext {
    std::vector<std::unique_ptr<CDisplayMonitor>>* pMonitors;
    size_t nNext;
};

BOOL CALLBACK AddMonitor(HMONITOR hMonitor, HDC, LPRECT, LPARAM lParam)
{
    auto* pContext = reinterpret_cast<EnumContext*>(lParam);
    auto& monitors = *pContext->pMonitors;
    if (pContext->nNext >= monitors.size())
        return FALSE;  // more than were counted: no slot left, stop here
    monitors[pContext->nNext++] = std::make_unique<CDisplayMonitor>(hMonitor);
    return TRUE;
}

}  // namespace

CDisplayMonitorList::CDisplayMonitorList() { Build(::GetSystemMetrics(SM_CMONITORS), &::EnumDisplayMonitors); }

CDisplayMonitorList::CDisplayMonitorList(int nCount, EnumMonitorsFn pfnEnum) { Build(nCount, pfnEnum); }

void CDisplayMonitorList::Build(int nCount, EnumMonitorsFn pfnEnum)
{
    m_monitors.resize(nCount > 0 ? static_cast<size_t>(nCount) : 0);
    if (!pfnEnum || m_monitors.empty())
        return;
    // The context lives on the stack: pfnEnum must make its callbacks before it returns, as
    // EnumDisplayMonitors does.
    EnumContext context{&m_monitors, 0};
    pfnEnum(nullptr, nullptr, &AddMonitor, reinterpret_cast<LPARAM>(&context));
}

CDisplayMonitor CDisplayMonitorList::GetMonitor(int nIndex) const
{
    // With two slots and one monitor reported, index 1 is in range but null, hence the last test
    // before the dereference.
    if (nIndex < 0 || nIndex >= GetCount() || !m_monitors[static_cast<size_t>(nIndex)])
        return CDisplayMonitor(nullptr);
    return CDisplayMonitor(m_monitors[static_cast<size_t>(nIndex)]->m_hMonitor);
}
