#include "web/WebClock.h"

#include <algorithm>
#include <cmath>

#include "base/Numeric.h"
#include "base/Platform.h"
#include "framework/Dpi.h"
#include "settings/ClockSettings.h"

namespace {
UINT DpiOf(double dDpr)
{
    return static_cast<UINT>(std::lround(96.0 * (std::isfinite(dDpr) && dDpr > 0.25 && dDpr < 16 ? dDpr : 1.0)));
}
}  // namespace

CWebClock::CWebClock(const CClockSettings& settings, int cx, int cy, double dDpr) : m_settings(settings)
{
    // Each page its own wandering, as each run of the saver.
    Platform().Srand(static_cast<unsigned>(Platform().Time()));
    m_pView = std::make_unique<CClockView>(settings, DpiOf(dDpr), Platform().GetTickCount());
    Resize(cx, cy, dDpr);
    GetFace().SetTarget(CPoint(m_size.cx / 2, m_size.cy / 2));
    StartWander();
}

void CWebClock::UseDpr(double dDpr)
{
    const UINT nDpi = DpiOf(dDpr);
    LOGFONTA lf{};
    if (m_settings.GetStoredLogFont(&lf) != sizeof lf) {
        lf = LOGFONTA{};
        lf.lfHeight = 16;
    }
    // The stored height is meant at 96 DPI.
    m_canvas.SetFont(lf, std::abs(ScaleToDpi(lf.lfHeight == 0 ? 16 : lf.lfHeight, nDpi)));
    if (GetFace().GetDpi() != nDpi)
        GetFace().SetDpi(nDpi);
}

void CWebClock::Resize(int cx, int cy, double dDpr)
{
    m_canvas.Resize(cx, cy);
    m_size = m_canvas.GetSize();
    UseDpr(dDpr);
    m_bAll = true;
}

void CWebClock::StartWander()
{
    // As the saver: a new resting place every 30 s to 5 min.
    m_dwWanderAt =
        Platform().GetTickCount() + static_cast<DWORD>(TruncateToInt(RandomSpan(Platform().Rand(), 270001, 30000)));
}

void CWebClock::PointerAt(CPoint pt)
{
    GetFace().SetTarget(pt);
    StartWander();
}

void CWebClock::PointerLeft()
{
    GetFace().SetTarget(CPoint(m_size.cx / 2, m_size.cy / 2));
    StartWander();
}

int CWebClock::Frame()
{
    CClockFace& face = GetFace();
    const DWORD now = Platform().GetTickCount();
    if (static_cast<int32_t>(now - m_dwWanderAt) >= 0) {
        // Twice the radius from the edges, or the centre of a window too small for that.
        const int inset = TruncateToInt(2.0 * face.GetRadius());
        const int w = m_size.cx - 2 * inset;
        const int h = m_size.cy - 2 * inset;
        face.SetTarget(w < 0 || h < 0 ? CPoint(m_size.cx / 2, m_size.cy / 2)
                                      : CPoint(inset + TruncateToInt(RandomSpan(Platform().Rand(), w, 0)),
                                               inset + TruncateToInt(RandomSpan(Platform().Rand(), h, 0))));
        StartWander();
    }
    const CRect all(0, 0, m_size.cx, m_size.cy);
    CDamage damage;
    if (m_bAll)
        damage.Add(all);
    m_bAll = false;
    m_pView->Frame(&m_canvas, now, all, &damage);
    for (size_t i = 0; i < damage.GetCount(); ++i) {
        m_canvas.Begin(damage[i]);
        m_pView->Paint(&m_canvas);
        m_canvas.End();
    }
    if (!damage.IsEmpty())
        ++m_nPaints;
    // Through the frames that change nothing, to the next that does (its
    // next second at rest) or the wandering; the page brings the frame
    // forward when the pointer moves.
    const unsigned frames = m_pView->FramesToNextChange();
    if (frames <= 1)
        return kFrameMs;
    m_pView->Rest();
    const int32_t wander = static_cast<int32_t>(m_dwWanderAt - now);
    return std::max(kFrameMs, std::min<int>(static_cast<int>(frames * kFrameMs), wander));
}

void CWebClock::Resume(DWORD dwHiddenMs)
{
    // The steps nobody saw, taken at once; the beat starts anew from here.
    m_pView->Resume(Platform().GetTickCount());
    GetFace().CatchUp(dwHiddenMs / kFrameMs, GetFace().GetTarget());
    m_bAll = true;
}
