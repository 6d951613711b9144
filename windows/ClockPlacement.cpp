#include "windows/ClockPlacement.h"

#include <algorithm>
#include <cstdint>
#include <memory>

#include "base/Numeric.h"
#include "base/Platform.h"
#include "clock/ClockFace.h"
#include "framework/Wnd.h"
#include "windows/DisplayMonitor.h"
#include "windows/DisplayMonitorList.h"

namespace ClockPlacement {

POINT RandomPointIn(const CRect& rc, double dRadius)
{
    // Shrunk by twice the radius on every side (saturating: the radius comes
    // from a stored font and may be anything).
    int64_t inset = TruncateToInt(2.0 * dRadius);
    int64_t left = SaturateToInt(rc.left + inset);
    int64_t top = SaturateToInt(rc.top + inset);
    int64_t right = SaturateToInt(rc.right - inset);
    int64_t bottom = SaturateToInt(rc.bottom - inset);

    int r1 = Platform().Rand();
    int r2 = Platform().Rand();
    POINT pt;
    pt.x = TruncateToInt(RandomSpan(r1, static_cast<double>(right - left + 1), static_cast<double>(left)));
    pt.y = TruncateToInt(RandomSpan(r2, static_cast<double>(bottom - top + 1), static_cast<double>(top)));
    return pt;
}

POINT RandomPointOnAMonitor(const CWnd& owner, double dRadius)
{
    auto monitors = std::make_unique<CDisplayMonitorList>();
    int n = monitors ? monitors->GetCount() : 0;
    int index = std::clamp(TruncateToInt(RandomSpan(Platform().Rand(), n, 0)), 0, n > 0 ? n - 1 : 0);
    CRect rc;
    if (monitors)
        monitors->GetMonitor(index).GetMonitorRect(&rc);
    owner.ScreenToClient(&rc);

    return RandomPointIn(rc, dRadius);
}

void Nudge(CClockFace& face)
{
    int r1 = Platform().Rand();
    int r2 = Platform().Rand();
    CPoint pt = face.GetTarget();
    pt.x = SaturatingAdd(pt.x, TruncateToInt(RandomSpan(r1, 21, -10)));
    pt.y = SaturatingAdd(pt.y, TruncateToInt(RandomSpan(r2, 21, -10)));
    face.SetTarget(pt);
}

CRect MoveWithCorner(CClockFace& face, int dx, int dy)
{
    CRect ink;
    face.GetInkRect(&ink);
    if (!ink.IsRectEmpty())
        ::OffsetRect(&ink, dx, dy);
    if (dx || dy)
        face.MoveBy(dx, dy);
    return ink;
}

void KeepOn(CClockFace& face, CRect ink, const CRect& monitor)
{
    // Where the glyphs are and where they are going.
    const CPoint target = face.GetTarget();
    CRect aim(target.x, target.y, target.x + 1, target.y + 1);
    ::UnionRect(&ink, &ink, &aim);
    CRect inside;
    if (::IntersectRect(&inside, &ink, &monitor) && inside == ink)
        return;
    int inset = TruncateToInt(2.0 * face.GetRadius());
    CRect range = monitor;
    ::InflateRect(&range, -inset, -inset);
    if (range.left > range.right || range.top > range.bottom)
        face.SetTarget(monitor.CenterPoint());
    else
        face.SetTarget(CPoint(std::clamp<int>(target.x, range.left, range.right),
                              std::clamp<int>(target.y, range.top, range.bottom)));
}

void KeepOnNearestMonitor(CClockFace& face, CRect ink, const CWnd& owner)
{
    // A clock wholly on one monitor stays; one that a removed or smaller
    // monitor left partly or wholly outside goes to the nearest point of the
    // nearest monitor, kept from its edges as the wandering is.
    CPoint target = face.GetTarget();
    owner.ClientToScreen(&target);
    CRect monitor;
    CDisplayMonitor(::MonitorFromPoint(target, MONITOR_DEFAULTTONEAREST)).GetMonitorRect(&monitor);
    owner.ScreenToClient(&monitor);
    KeepOn(face, ink, monitor);
}

}  // namespace ClockPlacement
