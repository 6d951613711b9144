#include "windows/DisplayMonitorList.h"

#include "base/Platform.h"

namespace {

struct EnumContext {
    std::vector<std::unique_ptr<CDisplayMonitor>>* pMonitors;
    size_t nNext;
};

BOOL AddMonitor(HMONITOR hMonitor, void* pData)
{
    auto* pContext = static_cast<EnumContext*>(pData);
    auto& monitors = *pContext->pMonitors;
    if (pContext->nNext >= monitors.size())
        return FALSE;  // more than were counted: no slot left, stop here
    monitors[pContext->nNext++] = std::make_unique<CDisplayMonitor>(hMonitor);
    return TRUE;
}

}  // namespace

CDisplayMonitorList::CDisplayMonitorList()
{
    const int nCount = Platform().MonitorCount();
    m_monitors.resize(nCount > 0 ? static_cast<size_t>(nCount) : 0);
    if (m_monitors.empty())
        return;
    EnumContext context{&m_monitors, 0};
    Platform().EnumMonitors(&AddMonitor, &context);
}

CDisplayMonitor CDisplayMonitorList::GetMonitor(int nIndex) const
{
    // With two slots and one monitor reported, index 1 is in range but null, hence the last test
    // before the dereference.
    if (nIndex < 0 || nIndex >= GetCount() || !m_monitors[static_cast<size_t>(nIndex)])
        return CDisplayMonitor(nullptr);
    return CDisplayMonitor(m_monitors[static_cast<size_t>(nIndex)]->m_hMonitor);
}
