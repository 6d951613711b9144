#include "windows/FrameBudget.h"

#include <algorithm>

namespace {

double ElapsedMs(const LARGE_INTEGER& start)
{
    LARGE_INTEGER now{}, frequency{};
    if (!::QueryPerformanceCounter(&now) || !::QueryPerformanceFrequency(&frequency) || frequency.QuadPart <= 0)
        return 0;
    return static_cast<double>(now.QuadPart - start.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

// Longer than this the clock would look stopped; a frame that costly is
// bounded by the drawing's own limits instead.
constexpr double kLongestWaitMs = 2000;

}  // namespace

bool CFrameBudget::Defers(DWORD dwNow) const { return m_dwWait != 0 && dwNow - m_dwEnd < m_dwWait; }

void CFrameBudget::Begin() { ::QueryPerformanceCounter(&m_liStart); }

void CFrameBudget::End(DWORD dwNow, bool bOutlined)
{
    if (!bOutlined) {
        m_dwWait = 0;
        return;
    }
    const double cost = std::max(ElapsedMs(m_liStart), 0.0);
    m_dwEnd = dwNow;
    m_dwWait = static_cast<DWORD>(std::min(cost * (1 / kShare - 1), kLongestWaitMs));
}
