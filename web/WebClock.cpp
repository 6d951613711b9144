#include "web/WebClock.h"

#include <algorithm>
#include <cmath>

#include "framework/Dpi.h"
#include "framework/Numeric.h"
#include "framework/Platform.h"
#include "settings/ClockSettings.h"

namespace {
// The random choices are made for rand()'s range on Windows (0 to 32767);
// the POSIX rand() reaches far beyond it.
int Rand15() { return Platform().Rand() & 0x7FFF; }

UINT DpiOf(double dDpr)
{
    return static_cast<UINT>(std::lround(96.0 * (std::isfinite(dDpr) && dDpr > 0.25 && dDpr < 16 ? dDpr : 1.0)));
}
}  // namespace

CWebClock::CWebClock(const CClockSettings& settings, int cx, int cy, double dDpr) : m_settings(settings)
{
    // Each page its own wandering, as each run of the saver.
    Platform().Srand(static_cast<unsigned>(Platform().Time()));
    m_pFace = std::make_unique<CClockFace>(settings, DpiOf(dDpr));
    Resize(cx, cy, dDpr);
    m_pFace->SetTarget(CPoint(m_size.cx / 2, m_size.cy / 2));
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
    if (m_pFace->GetDpi() != nDpi)
        m_pFace->SetDpi(nDpi);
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
    m_dwWanderAt = Platform().GetTickCount() + static_cast<DWORD>(TruncateToInt(RandomSpan(Rand15(), 270001, 30000)));
}

void CWebClock::PointerAt(CPoint pt)
{
    m_pFace->SetTarget(pt);
    StartWander();
}

void CWebClock::PointerLeft()
{
    m_pFace->SetTarget(CPoint(m_size.cx / 2, m_size.cy / 2));
    StartWander();
}

int CWebClock::Frame()
{
    if (static_cast<int32_t>(Platform().GetTickCount() - m_dwWanderAt) >= 0) {
        // Twice the radius from the edges, or the centre of a window too small for that.
        const int inset = TruncateToInt(2.0 * m_pFace->GetRadius());
        const int w = m_size.cx - 2 * inset;
        const int h = m_size.cy - 2 * inset;
        m_pFace->SetTarget(w < 0 || h < 0 ? CPoint(m_size.cx / 2, m_size.cy / 2)
                                          : CPoint(inset + TruncateToInt(RandomSpan(Rand15(), w, 0)),
                                                   inset + TruncateToInt(RandomSpan(Rand15(), h, 0))));
        StartWander();
    }
    if (!m_pFace->IsStepPending())
        m_pFace->Step(&m_canvas);
    CRect area;
    const bool changed = m_pFace->TakeChangedRect(&area);
    if (m_bAll)
        area = CRect(0, 0, m_size.cx, m_size.cy);
    if (changed || m_bAll) {
        m_canvas.Begin(area);
        m_pFace->Paint(&m_canvas);
        m_canvas.End();
        ++m_nPaints;
    } else {
        m_pFace->DropStep();
    }
    m_bAll = false;
    // A clock at rest waits for its next second (or its wandering); the
    // page brings the frame forward when the pointer moves.
    const unsigned rest = m_pFace->GetNextChangeDue();
    if (!m_pFace->HoldsStill((rest + kFrameMs - 1) / kFrameMs))
        return kFrameMs;
    const int32_t wander = static_cast<int32_t>(m_dwWanderAt - Platform().GetTickCount());
    return std::max(kFrameMs, std::min<int>(static_cast<int>(rest), wander));
}

void CWebClock::Resume(DWORD dwHiddenMs)
{
    m_pFace->CatchUp(dwHiddenMs / kFrameMs, m_pFace->GetTarget());
    m_bAll = true;
}
